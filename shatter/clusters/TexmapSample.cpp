/*
 * Evaluates a texture map at a bare point by handing it a stand-alone shading context whose
 * answers all derive from that point or from constants.
 */
#include "shatter/clusters/TexmapSample.h"

namespace Kalvex {

TetSC::TetSC(const Point3& point, TimeValue t)
    : uvw_(point),
      p_(point),
      screenX_(static_cast<int>(point.x)),
      screenY_(static_cast<int>(point.y)),
      time_(t) {
    ResetOutput();
}

Box3 TetSC::ObjectBox() {
    return Box3(Point3(0.0f, 0.0f, 0.0f), Point3(boxSize_, boxSize_, boxSize_));
}

Point3 TetSC::PObjRelBox() {
    const Box3 box = ObjectBox();
    const Point3 q = PObj();
    // Stretches the box to -1..1 on each axis: 0.25 in the unit box gives 0.25 * 2 / 1 - 1 = -0.5.
    return Point3((q.x - box.pmin.x) * 2.0f / (box.pmax.x - box.pmin.x) - 1.0f,
                  (q.y - box.pmin.y) * 2.0f / (box.pmax.y - box.pmin.y) - 1.0f,
                  (q.z - box.pmin.z) * 2.0f / (box.pmax.z - box.pmin.z) - 1.0f);
}

void TetSC::ScreenUV(Point2& uv, Point2& duv) {
    uv = Point2(p_.x, p_.y);
    duv = Point2(0.001f, 0.001f);
}

IPoint2 TetSC::ScreenCoord() {
    IPoint2 c;
    c.x = screenX_;
    c.y = screenY_;
    return c;
}

void TetSC::DPdUVW(Point3 dP[3], int) {
    for (int k = 0; k < 3; ++k)
        dP[k] = Point3(0.0f, 0.0f, 0.0f);
}

float evalTexmapMonoAt(Texmap*& map, TimeValue t, KXPoint3 point) {
    // Each call has its own context on the stack, so parallel callers share no sample state.
    TetSC context(point, t);
    return map->EvalMono(context);
}

}  // namespace Kalvex
