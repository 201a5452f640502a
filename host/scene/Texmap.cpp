/*
 * Evaluates the bitmap texture and saves and loads its image. Both evaluations go through sample,
 * which picks one packed pixel from the context's UVW, and channel, which unpacks it. Save and
 * Load must agree on the order of the fields: name, width, height, pixels.
 */
#include "host/scene/Texmap.h"

#include <cmath>

#include "host/mesh/Mesh.h"
#include "host/scene/Chunks.h"
#include "host/scene/ShadeContext.h"

ShadeContext::~ShadeContext() = default;
BitmapTex::~BitmapTex() = default;

namespace {

constexpr USHORT kImageChunk = 0x0500;

// Takes the byte at the given shift and scales it to 0..1: shift 16 is red, 8 green, 0 blue, and a
// byte of 128 gives about 0.502.
float channel(uint32_t px, int shift) {
    return static_cast<float>((px >> shift) & 0xFF) / 255.0f;
}

}  // namespace

// A map that only knows its mono value shows it as grey.
AColor Texmap::EvalColor(ShadeContext& sc) {
    float v = EvalMono(sc);
    return AColor(v, v, v);
}

uint32_t BitmapTex::sample(ShadeContext& sc) const {
    // An empty image has no pixel to index, so it reads as black.
    if (image_.width <= 0 || image_.height <= 0)
        return 0;
    Point3 uvw = sc.UVW(MAP_UVW);
    // Tiled: only the fraction counts; v runs up the image, rows are stored from the top.
    float u = uvw.x - std::floor(uvw.x), v = uvw.y - std::floor(uvw.y);
    // The clamps matter at the edge: v = 0 gives y = height, one past the last row. In a 4 by 4
    // image, UVW (1.25, 0) gives x = 1 and y = 4, clamped to 3, hence pixel 13.
    int x = std::min(static_cast<int>(u * image_.width), image_.width - 1);
    int y = std::min(static_cast<int>((1.0f - v) * image_.height), image_.height - 1);
    return image_.pixels[static_cast<size_t>(y) * image_.width + x];
}

float BitmapTex::EvalMono(ShadeContext& sc) {
    uint32_t px = sample(sc);
    return (channel(px, 16) + channel(px, 8) + channel(px, 0)) / 3.0f;
}

AColor BitmapTex::EvalColor(ShadeContext& sc) {
    uint32_t px = sample(sc);
    return AColor(channel(px, 16), channel(px, 8), channel(px, 0));
}

ReferenceTarget* BitmapTex::Clone(RemapDir& remap) {
    // The copy gets its own name and pixels, so the two textures share no image data.
    auto* copy = new BitmapTex(name_, image_);
    BaseClone(this, copy, remap);
    return copy;
}

IOResult BitmapTex::Save(ISave* isave) {
    isave->BeginChunk(kImageChunk);
    isave->WriteWString(name_.c_str());
    isave->Write(&image_.width, sizeof image_.width, nullptr);
    isave->Write(&image_.height, sizeof image_.height, nullptr);
    isave->Write(image_.pixels.data(), static_cast<ULONG>(image_.pixels.size() * sizeof(uint32_t)),
                 nullptr);
    isave->EndChunk();
    return IO_OK;
}

IOResult BitmapTex::Load(ILoad* iload) {
    IOResult res;
    while ((res = iload->OpenChunk()) == IO_OK) {
        if (iload->CurChunkID() == kImageChunk) {
            int w = 0, h = 0;
            // The sizes are checked before the pixels are allocated, in 64 bits because 65536 by
            // 65536 would wrap to zero in 32.
            if (iload->ReadWStringChunk(name_) != IO_OK ||
                iload->Read(&w, sizeof w, nullptr) != IO_OK ||
                iload->Read(&h, sizeof h, nullptr) != IO_OK || w < 0 || h < 0 ||
                static_cast<uint64_t>(w) * h * sizeof(uint32_t) > iload->CurChunkLength())
                return IO_ERROR;
            image_.width = w, image_.height = h;
            image_.pixels.resize(static_cast<size_t>(w) * h);
            if (iload->Read(image_.pixels.data(),
                            static_cast<ULONG>(image_.pixels.size() * sizeof(uint32_t)),
                            nullptr) != IO_OK)
                return IO_ERROR;
        }
        iload->CloseChunk();
    }
    // Running out of chunks is the normal end. Without an image chunk the texture keeps what it
    // had and the load succeeds.
    return res == IO_ERROR ? IO_ERROR : IO_OK;
}
