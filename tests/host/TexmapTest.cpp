/*
 * Samples a bitmap texture at chosen UVW points and checks tiling, orientation and the mono value.
 * The shading context is a stub that returns one fixed coordinate as its position and its UVW on
 * every map channel, with fixed directions and zero derivatives, so the sampled colour depends on
 * that point and the image.
 */
#include <gtest/gtest.h>

#include "host/scene/ShadeContext.h"
#include "host/scene/Texmap.h"

namespace {

// A sample that is nothing but its UVW coordinates.
class UVWOnly : public ShadeContext {
public:
    // The point is fixed for the object's life; a test makes one context per sample.
    explicit UVWOnly(Point3 uvw) : uvw_(uvw) {}
    BOOL InMtlEditor() override { return TRUE; }
    LightDesc* Light(int) override { return nullptr; }
    TimeValue CurTime() override { return 0; }
    int FaceNumber() override { return 0; }
    Point3 Normal() override { return Point3::ZAxis; }
    Point3 GNormal() override { return Point3::ZAxis; }
    Point3 V() override { return -Point3::ZAxis; }
    void SetView(Point3) override {}
    Point3 ReflectVector() override { return Point3::ZAxis; }
    Point3 RefractVector(float) override { return Point3::ZAxis; }
    Point3 CamPos() override { return Point3::Origin; }
    Point3 P() override { return uvw_; }
    Point3 DP() override { return Point3::Origin; }
    Point3 PObj() override { return uvw_; }
    Point3 DPObj() override { return Point3::Origin; }
    Box3 ObjectBox() override { return Box3(Point3::Origin, Point3(1.0f, 1.0f, 1.0f)); }
    Point3 PObjRelBox() override { return uvw_; }
    Point3 DPObjRelBox() override { return Point3::Origin; }
    void ScreenUV(Point2& uv, Point2& duv) override { uv = Point2(), duv = Point2(); }
    IPoint2 ScreenCoord() override { return IPoint2(); }
    Point3 UVW(int) override { return uvw_; }
    Point3 DUVW(int) override { return Point3::Origin; }
    void DPdUVW(Point3 dP[3], int) override { dP[0] = dP[1] = dP[2] = Point3::Origin; }
    void GetBGColor(Color&, Color&, BOOL) override {}
    Point3 PointTo(const Point3& p, RefFrame) override { return p; }
    Point3 PointFrom(const Point3& p, RefFrame) override { return p; }
    Point3 VectorTo(const Point3& p, RefFrame) override { return p; }
    Point3 VectorFrom(const Point3& p, RefFrame) override { return p; }

private:
    Point3 uvw_;
};

}  // namespace

TEST(BitmapTex, SamplesTheImageTiledOverUVW) {
    // Rows from the top: red, green / blue, white.
    ImageData image{2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}};
    auto* map = new BitmapTex(L"four.png", image);
    // Tiling keeps the fractional part: U 1.75 becomes 0.75 and V -0.25 becomes 0.75. V runs
    // upwards while the rows are stored from the top, so this is the right pixel of the first row,
    // green; (0.25, 0.25) is the left pixel of the second row, blue.
    UVWOnly bottomLeft(Point3(0.25f, 0.25f, 0.0f)), topRight(Point3(1.75f, -0.25f, 0.0f));
    EXPECT_EQ(map->EvalColor(bottomLeft), AColor(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(map->EvalColor(topRight), AColor(0.0f, 1.0f, 0.0f));
    // The mono value is the mean of the channels: (0 + 0 + 1) / 3.
    EXPECT_FLOAT_EQ(map->EvalMono(bottomLeft), 1.0f / 3.0f);
    // No reference holds the map, so the test deletes it.
    map->DeleteThis();
}
