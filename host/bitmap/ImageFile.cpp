/*
 * Decodes an image file to 8-bit RGB and packs each pixel into one integer, touching the caller's
 * image only after decoding has succeeded.
 */
#include "host/bitmap/ImageFile.h"

#include <stb_image.h>

#include <memory>

namespace {

constexpr int kRgb = 3;

}  // namespace

bool ReadImageFile(const std::string& path, ImageData& image, std::string* error) {
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data(
        stbi_load(path.c_str(), &w, &h, &channels, kRgb), stbi_image_free);
    if (!data || w <= 0 || h <= 0) {
        if (error) {
            const char* why = stbi_failure_reason();
            *error = "cannot read image " + path + (why ? std::string(": ") + why : "");
        }
        return false;
    }
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<size_t>(w) * h);
    const unsigned char* p = data.get();
    for (auto& px : image.pixels) {
        // Red goes to bits 16 to 23, green to 8 to 15 and blue lowest: 255, 128, 0 becomes
        // 0xFF8000.
        px = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
        p += kRgb;
    }
    return true;
}
