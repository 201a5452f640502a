/*
 * Tests loading, creating and watching bitmaps, rendering a texture map into one, and the
 * recording of display and shell requests. The file tests write small pictures with stb into a
 * temporary folder and read them back through TheManager. Bitmaps are released with DeleteThis.
 */
#include <stb/stb_image_write.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/bitmap/Bitmap.h"
#include "host/bitmap/ShellExecute.h"
#include "host/scene/ShadeContext.h"
#include "host/scene/Texmap.h"

namespace fs = std::filesystem;

namespace {

// A 3 x 2 picture: red, green, blue over white, black, grey.
const unsigned char kPixels[] = {255, 0,   0,   0, 255, 0, 0,   0,   255,
                                 255, 255, 255, 0, 0,   0, 128, 128, 128};

// The process ID in the folder name keeps test processes running at the same time apart; the
// folder and its contents are removed after each test.
class BitmapFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("kx_bitmap_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::wstring path(const char* name) { return (dir / name).wstring(); }
    std::string narrow(const char* name) { return (dir / name).string(); }

    fs::path dir;
};

class Notice : public BitmapNotify {
public:
    int calls = 0;
    int Changed(ULONG) override { return ++calls; }
};

// Grey equal to U, so a rendered pixel tells at which U it was sampled.
class Gradient : public Texmap {
public:
    float EvalMono(ShadeContext& sc) override { return sc.UVW().x; }
};

}  // namespace

TEST_F(BitmapFiles, ReadsEveryFormatWithItsColours) {
    // The arguments are 3 x 2 pixels with 3 channels; the PNG writer also takes the row length, 3
    // * 3 = 9 bytes.
    ASSERT_TRUE(stbi_write_png(narrow("a.png").c_str(), 3, 2, 3, kPixels, 9));
    ASSERT_TRUE(stbi_write_bmp(narrow("a.bmp").c_str(), 3, 2, 3, kPixels));
    ASSERT_TRUE(stbi_write_tga(narrow("a.tga").c_str(), 3, 2, 3, kPixels));
    ASSERT_TRUE(stbi_write_jpg(narrow("a.jpg").c_str(), 3, 2, 3, kPixels, 100));
    for (const char* name : {"a.png", "a.bmp", "a.tga", "a.jpg"}) {
        SCOPED_TRACE(name);
        BitmapInfo info(path(name));
        int status = -1;
        Bitmap* bm = TheManager->Load(&info, &status);
        ASSERT_NE(bm, nullptr);
        EXPECT_EQ(status, BMMRES_SUCCESS);
        EXPECT_EQ(info.Width(), 3);
        EXPECT_EQ(info.Height(), 2);
        BMM_Color_64 row[3];
        ASSERT_TRUE(bm->GetPixels(0, 0, 3, row));
        // JPEG blurs the colours a little.
        int slack = std::string(name) == "a.jpg" ? 0x2000 : 0;
        // A full channel of 255 widens to 65535 (255 * 257). The lossless formats must match
        // exactly; JPEG may be off by 0x2000, one eighth of the range.
        EXPECT_NEAR(row[0].r, 65535, slack);
        EXPECT_NEAR(row[1].g, 65535, slack);
        EXPECT_NEAR(row[2].b, 65535, slack);
        // Starting at column 1, three pixels would end past the width of 3. Row 2 is also out, as
        // the rows are 0 and 1.
        EXPECT_FALSE(bm->GetPixels(1, 0, 3, row));
        EXPECT_FALSE(bm->GetPixels(0, 2, 1, row));
        bm->DeleteThis();
    }
}

TEST_F(BitmapFiles, MissingAndCorruptFilesFail) {
    BitmapInfo missing(path("none.png"));
    int status = -1;
    EXPECT_EQ(TheManager->Load(&missing, &status), nullptr);
    EXPECT_EQ(status, BMMRES_FILENOTFOUND);
    // This file exists but cannot be decoded, so it has to give a different status from the
    // missing one.
    std::ofstream(narrow("bad.png")) << "\x89PNG not really";
    BitmapInfo bad(path("bad.png"));
    EXPECT_EQ(TheManager->Load(&bad, &status), nullptr);
    EXPECT_EQ(status, BMMRES_INVALIDFORMAT);
    BitmapInfo huge;
    // With a height of 1 the picture holds few pixels, so it is the width itself that is refused.
    huge.SetWidth(70000);
    huge.SetHeight(1);
    EXPECT_EQ(TheManager->Create(&huge), nullptr);
}

TEST_F(BitmapFiles, ChangeNoticeReachesLiveBitmapsOfTheFile) {
    ASSERT_TRUE(stbi_write_png(narrow("a.png").c_str(), 3, 2, 3, kPixels, 9));
    BitmapInfo info(path("a.png"));
    Bitmap* bm = TheManager->Load(&info);
    ASSERT_NE(bm, nullptr);
    Notice notice;
    // The result counts the bitmaps whose notify object was told; bm has none yet, so it is 0
    // although the file matches.
    EXPECT_EQ(TheManager->NotifyFileChanged(path("a.png")), 0);
    bm->SetNotify(&notice);
    EXPECT_EQ(TheManager->NotifyFileChanged(path("a.png")), 1);
    EXPECT_EQ(TheManager->NotifyFileChanged(path("b.png")), 0);
    EXPECT_EQ(notice.calls, 1);
    bm->DeleteThis();
    // A deleted bitmap must no longer be reached through its file name.
    EXPECT_EQ(TheManager->NotifyFileChanged(path("a.png")), 0);
}

TEST(Bitmap, RendersATextureMapAndRecordsWhatItWasAskedToShow) {
    BitmapInfo info;
    info.SetWidth(4);
    info.SetHeight(2);
    info.SetType(BMM_TRUE_32);
    Bitmap* bm = TheManager->Create(&info);
    ASSERT_NE(bm, nullptr);
    Gradient map;
    RenderTexmap(&map, bm, 6.0f, false, false, 0.0f, 0, false);
    BMM_Color_64 row[4];
    bm->GetPixels(0, 1, 4, row);
    // Pixels are sampled at their centres: U is (0 + 0.5) / 4 = 0.125 for the first and (3 + 0.5)
    // / 4 = 0.875 for the last.
    EXPECT_EQ(row[0].r, std::lround(0.125f * 65535.0f));
    EXPECT_EQ(row[3].g, std::lround(0.875f * 65535.0f));
    bm->Display(L"title", BMM_CENTER, false, true);
    ASSERT_EQ(bm->DisplayRequests().size(), 1u);
    EXPECT_EQ(bm->DisplayRequests()[0].title, L"title");
    bm->DeleteThis();

    // The list of requests outlives a single test, so it is emptied before counting.
    ClearShellRequests();
    ShellExecuteW(nullptr, L"open", L"explorer.exe", L"/select,\"x\"", nullptr, SW_SHOWDEFAULT);
    ASSERT_EQ(ShellRequests().size(), 1u);
    EXPECT_EQ(ShellRequests()[0].parameters, L"/select,\"x\"");
}
