/*
 * Writes a tiny image and a text file posing as one, then checks what ReadImageFile and the host's
 * bitmap loader make of them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/bitmap/ImageFile.h"
#include "host/scene/HostApp.h"

TEST(ImageFile, ReadsPixelsAndRefusesWhatIsNoImage) {
    auto dir = std::filesystem::temp_directory_path();
    // The process id keeps test runs going on at the same time from sharing files.
    auto good = dir / ("kalvex-image-" + std::to_string(getpid()) + ".ppm");
    auto bad = dir / ("kalvex-image-" + std::to_string(getpid()) + ".png");
    {
        std::ofstream out(good, std::ios::binary);
        // A binary PPM header: two pixels wide, one high, 255 as the largest value, followed by
        // three bytes per pixel. The enclosing block closes the streams, so the data is on disk
        // before it is read.
        out << "P6\n2 1\n255\n";
        const unsigned char px[] = {255, 0, 0, 0, 128, 255};
        out.write(reinterpret_cast<const char*>(px), sizeof px);
        std::ofstream(bad) << "not an image";
    }
    ImageData image;
    std::string error;
    ASSERT_TRUE(ReadImageFile(good.string(), image, &error)) << error;
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 1);
    EXPECT_EQ(image.pixels[0], 0xFF0000u);
    // Pixels are packed with red highest: 0, 128, 255 becomes 0x0080FF.
    EXPECT_EQ(image.pixels[1], 0x0080FFu);
    EXPECT_FALSE(ReadImageFile(bad.string(), image, &error));
    EXPECT_NE(error.find(bad.string()), std::string::npos);
    EXPECT_FALSE(ReadImageFile((dir / "kalvex-no-such.png").string(), image, &error));
    // The host keeps what it loaded for parameter blocks until the scene goes.
    PBBitmap* bm = HostApp::Get().LoadBitmapFile(good.string(), &error);
    ASSERT_NE(bm, nullptr);
    EXPECT_EQ(bm->bm.width, 2);
    HostApp::Get().ResetScene();
    std::filesystem::remove(good);
    std::filesystem::remove(bad);
}
