#pragma once

#include <string>
#include <vector>

#include "host/geom/Color.h"
#include "host/geom/Point3.h"
#include "host/scene/Reference.h"

class ShadeContext;

// A texture map: evaluated at a shading point.
class HOST_API Texmap : public ReferenceTarget {
public:
    SClass_ID SuperClassID() override { return TEXMAP_CLASS_ID; }
    virtual float EvalMono(ShadeContext& sc) = 0;
    virtual AColor EvalColor(ShadeContext& sc);
    virtual void Update(TimeValue, Interval&) {}
    // The time around t over which the map stays as it is at t.
    virtual Interval Validity(TimeValue) { return FOREVER; }
    // Readies what the map reads for time t; non-zero when it can be evaluated.
    virtual int LoadMapFiles(TimeValue) { return 1; }
};

// An image held in memory: rows from the top, pixels 0x00RRGGBB.
struct ImageData {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

// A parameter block's bitmap value: the file it came from and the image read from it.
class HOST_API PBBitmap {
public:
    PBBitmap() = default;
    PBBitmap(std::wstring fileName, ImageData image)
        : name(std::move(fileName)), bm(std::move(image)) {}
    std::wstring name;
    ImageData bm;
};

// The host's bitmap texture: an image laid over UVW channel 1, tiled, sampled at the nearest
// pixel. Its mono value is the mean of the channels.
inline constexpr Class_ID BMTEX_CLASS_ID{0x240, 0};

class HOST_API BitmapTex : public Texmap {
public:
    BitmapTex() = default;
    BitmapTex(std::wstring fileName, ImageData image)
        : name_(std::move(fileName)), image_(std::move(image)) {}
    ~BitmapTex() override;

    const std::wstring& GetMapName() const { return name_; }
    const ImageData& Image() const { return image_; }
    float EvalMono(ShadeContext& sc) override;
    AColor EvalColor(ShadeContext& sc) override;
    // Ready once it holds an image.
    int LoadMapFiles(TimeValue) override { return image_.width > 0 && image_.height > 0; }
    Class_ID ClassID() override { return BMTEX_CLASS_ID; }
    void GetClassName(MSTR& s) override { s = L"Bitmap"; }
    ReferenceTarget* Clone(RemapDir& remap) override;
    IOResult Save(ISave* isave) override;
    IOResult Load(ILoad* iload) override;

private:
    uint32_t sample(ShadeContext& sc) const;
    std::wstring name_;
    ImageData image_;
};
