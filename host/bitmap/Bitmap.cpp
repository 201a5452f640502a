/*
 * Holds images in memory and fills them from callers' rows, from image files or from a texture
 * map. Create and Load enter each new bitmap in the manager's live list, DeleteThis takes it out
 * again before freeing it, and NotifyFileChanged walks that list to find the notifiers to call.
 * Loading and rendering both build one row at a time and pass it to PutPixels, which checks the
 * bounds. All of this shares the one manager that TheManager points to.
 */
#include "host/bitmap/Bitmap.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <new>
#include <string>

#include "host/scene/ShadeContext.h"
#include "host/scene/Strings.h"
#include "host/scene/Texmap.h"

BitmapNotify::~BitmapNotify() = default;

namespace {

BitmapManager g_manager;

// The product has its own limit because two sides that each pass can still be too much together:
// 32768 x 32768 is 1073741824, one above half the largest int, and is refused, while 32768 x 32767
// passes. Widening to 64 bits first keeps the product from overflowing int.
bool sizeFits(int w, int h) {
    return w > 0 && h > 0 && w <= BitmapManager::kMaxSide && h <= BitmapManager::kMaxSide &&
           static_cast<uint64_t>(w) * static_cast<uint64_t>(h) <=
               std::numeric_limits<int>::max() / 2;
}

// A sample at one pixel of the rendered square: the point stands for every position the map
// may ask for, facing up.
class PixelContext : public ShadeContext {
public:
    // Set anew for each pixel before the map is evaluated; the position and coordinate queries
    // below answer from these two.
    Point3 uvw, p;
    TimeValue time = 0;
    BOOL InMtlEditor() override { return FALSE; }
    LightDesc* Light(int) override { return nullptr; }
    TimeValue CurTime() override { return time; }
    int FaceNumber() override { return 0; }
    Point3 Normal() override { return Point3::ZAxis; }
    Point3 GNormal() override { return Point3::ZAxis; }
    Point3 V() override { return -Point3::ZAxis; }
    void SetView(Point3) override {}
    Point3 ReflectVector() override { return Point3::ZAxis; }
    Point3 RefractVector(float) override { return -Point3::ZAxis; }
    Point3 CamPos() override { return p + Point3::ZAxis; }
    Point3 P() override { return p; }
    // The derivatives are zero here and below, so a map that filters by them sees a sample without
    // extent.
    Point3 DP() override { return Point3::Origin; }
    Point3 PObj() override { return p; }
    Point3 DPObj() override { return Point3::Origin; }
    Box3 ObjectBox() override { return Box3(); }
    Point3 PObjRelBox() override { return p; }
    Point3 DPObjRelBox() override { return Point3::Origin; }
    void ScreenUV(Point2& uv, Point2& duv) override {
        uv = Point2(uvw.x, uvw.y);
        duv = Point2(0.0f, 0.0f);
    }
    IPoint2 ScreenCoord() override { return IPoint2(0, 0); }
    Point3 UVW(int) override { return uvw; }
    Point3 DUVW(int) override { return Point3::Origin; }
    void DPdUVW(Point3 dP[3], int) override { dP[0] = dP[1] = dP[2] = Point3::Origin; }
    void GetBGColor(Color& bg, Color& transp, BOOL) override { bg = transp = Color(); }
    // Every reference frame is treated as the same one, so points and vectors pass through
    // unchanged.
    Point3 PointTo(const Point3& q, RefFrame) override { return q; }
    Point3 PointFrom(const Point3& q, RefFrame) override { return q; }
    Point3 VectorTo(const Point3& q, RefFrame) override { return q; }
    Point3 VectorFrom(const Point3& q, RefFrame) override { return q; }
};

// Clamping comes before scaling so that the result fits 16 bits: 1.7 gives 65535, and 0.5 gives
// 32767.5, which rounds up to 32768.
uint16_t toChannel(float v) {
    return static_cast<uint16_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 65535.0f));
}

}  // namespace

BitmapManager* TheManager = &g_manager;

// The size is not checked here; Create and Load do that with sizeFits beforehand. Pixels start
// with all four channels at 0, alpha included.
Bitmap::Bitmap(int width, int height, int type)
    : width_(width),
      height_(height),
      type_(type),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height)) {
    info_.SetWidth(width);
    info_.SetHeight(height);
    info_.SetType(type);
}

Bitmap::~Bitmap() = default;

int Bitmap::GetPixels(int x, int y, int count, BMM_Color_64* out) const {
    // A run that does not fit is refused whole, not clipped: at width 10, x = 8 with count 3
    // reaches 11, so out stays untouched. A count of 0 copies nothing and still returns 1.
    if (x < 0 || y < 0 || y >= height_ || count < 0 || x + count > width_)
        return 0;
    std::copy_n(pixels_.begin() + static_cast<ptrdiff_t>(y) * width_ + x, count, out);
    return 1;
}

int Bitmap::PutPixels(int x, int y, int count, const BMM_Color_64* in) {
    if (x < 0 || y < 0 || y >= height_ || count < 0 || x + count > width_)
        return 0;
    std::copy_n(in, count, pixels_.begin() + static_cast<ptrdiff_t>(y) * width_ + x);
    return 1;
}

void Bitmap::Display(const MCHAR* title, int position, bool autonomous, bool saveButton) {
    BitmapDisplayRequest request{info_.GetPathEx(), title ? title : L"", position, autonomous,
                                 saveButton};
    // Copied here first, since the next line moves the request away. The manager's copy stays
    // after this bitmap is freed.
    displays_.push_back(request);
    TheManager->displays_.push_back(std::move(request));
}

void Bitmap::DeleteThis() {
    // Leaving the live list first means NotifyFileChanged never finds a pointer to a freed bitmap
    // there.
    TheManager->forget(this);
    delete this;
}

BitmapManager::BitmapManager() = default;
BitmapManager::~BitmapManager() = default;

void BitmapManager::forget(Bitmap* bm) {
    live_.erase(std::remove(live_.begin(), live_.end(), bm), live_.end());
}

Bitmap* BitmapManager::Create(BitmapInfo* info) {
    if (!info || !sizeFits(info->Width(), info->Height()))
        return nullptr;
    auto* bm = new (std::nothrow) Bitmap(info->Width(), info->Height(), info->Type());
    if (bm)
        live_.push_back(bm);
    return bm;
}

Bitmap* BitmapManager::Load(BitmapInfo* info, int* status) {
    auto fail = [&](int why) -> Bitmap* {
        if (status)
            *status = why;
        return nullptr;
    };
    if (!info || info->GetPathEx().empty())
        return fail(BMMRES_FILENOTFOUND);
    // File names reach the file system as UTF-8.
    std::string path = NarrowText(info->GetPathEx());
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return fail(BMMRES_FILENOTFOUND);
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so the row loop can rely on four samples
    // a pixel; channels receives the file's own count and is not used.
    stbi_us* data = stbi_load_from_file_16(file, &w, &h, &channels, 4);
    std::fclose(file);
    if (!data)
        return fail(BMMRES_INVALIDFORMAT);
    // Frees the decoded samples on each return from here on, the failures included.
    std::unique_ptr<stbi_us, void (*)(void*)> owned(data, stbi_image_free);
    if (!sizeFits(w, h))
        return fail(BMMRES_MEMORYERROR);
    auto* bm = new (std::nothrow) Bitmap(w, h, BMM_TRUE_64);
    if (!bm)
        return fail(BMMRES_MEMORYERROR);
    std::vector<BMM_Color_64> row(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
        // The row starts y * w * 4 samples in: at width 100, row 2 starts at sample 800. The cast
        // comes first so that the product is not computed in int.
        const stbi_us* src = data + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x)
            row[x] = {src[4 * x], src[4 * x + 1], src[4 * x + 2], src[4 * x + 3]};
        bm->PutPixels(0, y, w, row.data());
    }
    // Copying the description brings the path along, which NotifyFileChanged compares later. Its
    // size and type are then replaced by those of the decoded image.
    bm->Storage() = *info;
    bm->Storage().SetWidth(w);
    bm->Storage().SetHeight(h);
    bm->Storage().SetType(BMM_TRUE_64);
    info->SetWidth(w);
    info->SetHeight(h);
    // Entered only once the pixels are complete, so a failed load leaves nothing in the list.
    live_.push_back(bm);
    if (status)
        *status = BMMRES_SUCCESS;
    return bm;
}

int BitmapManager::NotifyFileChanged(const std::wstring& path) {
    // A notifier may free bitmaps, so the list is copied first.
    std::vector<Bitmap*> targets;
    // Paths are compared as plain text, so another spelling of the same file does not match.
    for (Bitmap* bm : live_)
        if (bm->GetNotify() && bm->Storage().GetPathEx() == path)
            targets.push_back(bm);
    int told = 0;
    for (Bitmap* bm : targets) {
        // An earlier notifier in this loop may have freed this bitmap or removed its notifier. The
        // search compares pointers only and must come before GetNotify, which reads the bitmap.
        if (std::find(live_.begin(), live_.end(), bm) == live_.end() || !bm->GetNotify())
            continue;
        bm->GetNotify()->Changed(0);
        ++told;
    }
    return told;
}

void RenderTexmap(Texmap* map, Bitmap* bm, float scale3D, bool, bool, float z, TimeValue t, bool) {
    if (!map || !bm)
        return;
    int w = bm->Width(), h = bm->Height();
    std::vector<BMM_Color_64> row(static_cast<size_t>(w));
    PixelContext sc;
    sc.time = t;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Sampling at pixel centres keeps u and v off the edges: with 4 columns, x = 0 gives u
            // = 0.125. Rows run downwards while v runs upwards, so of 4 rows the top one has v =
            // 0.875.
            float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
            float v = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
            sc.uvw = Point3(u, v, 0.0f);
            sc.p = Point3((u - 0.5f) * scale3D, (v - 0.5f) * scale3D, z);
            AColor c = map->EvalColor(sc);
            row[x] = {toChannel(c.r), toChannel(c.g), toChannel(c.b), toChannel(c.a)};
        }
        bm->PutPixels(0, y, w, row.data());
    }
}
