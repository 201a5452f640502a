#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/HostApi.h"
#include "host/geom/Interval.h"
#include "host/win32/WinTypes.h"

// A pixel of 16 bits a channel.
struct BMM_Color_64 {
    uint16_t r = 0, g = 0, b = 0, a = 0;
};

// Bitmap types; the 32-bit true colour type is the one the trace asks for.
inline constexpr int BMM_NO_TYPE = 0;
inline constexpr int BMM_TRUE_32 = 6;
inline constexpr int BMM_TRUE_64 = 7;

// Results of loading.
inline constexpr int BMMRES_SUCCESS = 0;
inline constexpr int BMMRES_FILENOTFOUND = 2;
inline constexpr int BMMRES_INVALIDFORMAT = 5;
inline constexpr int BMMRES_MEMORYERROR = 6;

// What a bitmap is or should be: its size, type and file.
class HOST_API BitmapInfo {
public:
    BitmapInfo() = default;
    explicit BitmapInfo(std::wstring path) : path_(std::move(path)) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Type() const { return type_; }
    void SetWidth(int w) { width_ = w; }
    void SetHeight(int h) { height_ = h; }
    void SetType(int t) { type_ = t; }
    const MCHAR* Name() const { return path_.c_str(); }
    const std::wstring& GetPathEx() const { return path_; }
    void SetName(const MCHAR* path) { path_ = path ? path : L""; }

private:
    int width_ = 0, height_ = 0, type_ = BMM_NO_TYPE;
    std::wstring path_;
};

// Told when the file behind a bitmap changed.
class HOST_API BitmapNotify {
public:
    virtual ~BitmapNotify();
    virtual int Changed(ULONG flags) = 0;
};

// Where Display puts its window; 5 centres it.
inline constexpr int BMM_CENTER = 5;

// What a bitmap was asked to show; nothing is opened.
struct BitmapDisplayRequest {
    std::wstring file;  // the bitmap's file, empty for one made in memory
    std::wstring title;
    int position = 0;
    bool autonomous = false;
    bool saveButton = false;
};

// An image in memory, rows from the top.
class HOST_API Bitmap {
public:
    Bitmap(int width, int height, int type);
    virtual ~Bitmap();

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Type() const { return type_; }
    const BitmapInfo& Storage() const { return info_; }
    BitmapInfo& Storage() { return info_; }

    // Copies count pixels of row y from column x; 0 when they lie outside the image.
    int GetPixels(int x, int y, int count, BMM_Color_64* out) const;
    int PutPixels(int x, int y, int count, const BMM_Color_64* in);

    void SetNotify(BitmapNotify* notify) { notify_ = notify; }
    BitmapNotify* GetNotify() const { return notify_; }

    // Records the request; the last one is kept.
    void Display(const MCHAR* title, int position, bool autonomous, bool saveButton);
    const std::vector<BitmapDisplayRequest>& DisplayRequests() const { return displays_; }

    // Frees the bitmap through the manager's rules.
    void DeleteThis();

private:
    int width_, height_, type_;
    std::vector<BMM_Color_64> pixels_;
    BitmapInfo info_;
    BitmapNotify* notify_ = nullptr;
    std::vector<BitmapDisplayRequest> displays_;
};

class Texmap;

// Makes and loads bitmaps, and tells their notifiers when a file changed.
class HOST_API BitmapManager {
public:
    BitmapManager();
    ~BitmapManager();

    // An empty bitmap of the description's size and type, or null for a size of 0 or one too
    // large to hold.
    Bitmap* Create(BitmapInfo* info);
    // Reads the description's file (PNG, JPEG, BMP or TGA); null with the reason in status.
    Bitmap* Load(BitmapInfo* info, int* status = nullptr);
    // Every live bitmap read from the file is told it changed; returns how many were.
    int NotifyFileChanged(const std::wstring& path);

    int LiveBitmaps() const { return static_cast<int>(live_.size()); }
    // What every bitmap was asked to show, in order.
    const std::vector<BitmapDisplayRequest>& DisplayRequests() const { return displays_; }
    // The largest side a bitmap may have here.
    static constexpr int kMaxSide = 65535;

private:
    friend class Bitmap;
    void forget(Bitmap* bm);
    std::vector<Bitmap*> live_;
    std::vector<BitmapDisplayRequest> displays_;
};

HOST_API extern BitmapManager* TheManager;

// Renders a texture map into every pixel of a bitmap: pixel (x, y) samples map coordinates
// ((x + 0.5) / w, 1 - (y + 0.5) / h) and the point of the same place on a square of side
// scale3D centred on the origin at height z.
HOST_API void RenderTexmap(Texmap* map, Bitmap* bm, float scale3D, bool filter, bool display,
                           float z, TimeValue t, bool bake);
