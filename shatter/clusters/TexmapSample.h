#pragma once

#include "host/scene/ShadeContext.h"
#include "host/scene/Texmap.h"
#include "mesh/geometry/KXPoint3.h"

namespace Kalvex {

// A shading sample in which one point stands for every position a map may ask for: world and
// object position, UVW in every channel and screen position. All frames are the identity, the
// object box is the unit cube and the footprint a fixed 0.001.
class TetSC final : public ShadeContext {
public:
    TetSC(const Point3& point, TimeValue t);

    BOOL InMtlEditor() override { return TRUE; }
    int ProjType() override { return 1; }
    LightDesc* Light(int) override { return nullptr; }
    TimeValue CurTime() override { return time_; }
    int FaceNumber() override { return 0; }
    Point3 Normal() override { return normal_; }
    Point3 GNormal() override { return normal_; }
    Point3 V() override { return view_; }
    void SetView(Point3 v) override { view_ = v; }
    Point3 ReflectVector() override { return Point3(0.0f, 0.0f, 1.0f); }
    Point3 RefractVector(float) override { return Point3(0.0f, 0.0f, 1.0f); }
    Point3 CamPos() override { return Point3(0.0f, 0.0f, 0.0f); }
    Point3 P() override { return p_; }
    Point3 DP() override { return dp_; }
    using ShadeContext::DP;
    Point3 PObj() override { return p_; }
    Point3 DPObj() override { return dp_; }
    Box3 ObjectBox() override;
    Point3 PObjRelBox() override;
    Point3 DPObjRelBox() override { return Point3(0.0f, 0.0f, 0.0f); }
    void ScreenUV(Point2& uv, Point2& duv) override;
    IPoint2 ScreenCoord() override;
    Point3 UVW(int) override { return uvw_; }
    Point3 DUVW(int) override { return duvw_; }
    void DPdUVW(Point3 dP[3], int) override;
    void GetBGColor(Color&, Color&, BOOL) override {}
    Point3 PointTo(const Point3& p, RefFrame) override { return p; }
    Point3 PointFrom(const Point3& p, RefFrame) override { return p; }
    Point3 VectorTo(const Point3& p, RefFrame) override { return p; }
    Point3 VectorFrom(const Point3& p, RefFrame) override { return p; }

private:
    float boxSize_ = 1.0f;
    Point3 uvw_;
    Point3 duvw_{0.001f, 0.001f, 0.0f};
    Point3 normal_{0.0f, 0.0f, 1.0f};
    Point3 view_{0.0f, 0.0f, -1.0f};
    Point3 p_;
    Point3 dp_{0.001f, 0.001f, 0.001f};
    int screenX_;
    int screenY_;
    TimeValue time_;
};

// The map's mono value at the point, read as position and UVW. The map must be set.
float evalTexmapMonoAt(Texmap*& map, TimeValue t, KXPoint3 point);

}  // namespace Kalvex
