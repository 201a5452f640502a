#pragma once

#include <string>
#include <vector>

#include "host/geom/Point3.h"
#include "host/scene/Reference.h"

class ShadeContext;

// A texture map: evaluated at a shading point.
class HOST_API Texmap : public ReferenceTarget {
public:
    SClass_ID SuperClassID() override { return TEXMAP_CLASS_ID; }
    virtual float EvalMono(ShadeContext& sc) = 0;
    virtual Point3 EvalColor(ShadeContext& sc);
    virtual void Update(TimeValue, Interval&) {}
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
