#include <cfloat>
#include <cmath>
#include <vector>

#include "host/scene/HostApp.h"
#include "host/scene/Node.h"
#include "host/shape/SplineShape.h"
#include "shatter/input/NodeInput.h"

namespace Kalvex::Shatter {

namespace {

// Steps and lengths at or below float epsilon give no samples.
constexpr float kTinyLength = FLT_EPSILON;

// The shapes an object stands for: itself, or the ones it contains.
std::vector<ShapeObject*> shapesOf(ShapeObject* obj, TimeValue t) {
    int n = obj->NumberOfContainedShapes();
    if (n < 0)
        return {obj};
    std::vector<ShapeObject*> out;
    for (int i = 0; i < n; ++i)
        if (ShapeObject* s = obj->GetContainedShape(t, i))
            out.push_back(s);
    return out;
}

// ceil(x) as a count of at most cap; x is not negative. Compared in float before the cast, so
// that a huge or infinite x cannot overflow it.
int ceilCount(float x, int cap) {
    const float up = std::ceil(x);
    if (!(up < static_cast<float>(cap)))
        return cap;
    return static_cast<int>(up);
}

BezierShape curvesOf(ShapeObject* shape, TimeValue t) {
    BezierShape bez;
    if (shape->CanMakeBezier()) {
        shape->MakeBezier(t, bez);
    } else {
        PolyShape lines;
        shape->MakePolyShape(t, lines, PSHAPE_BUILTIN_STEPS, FALSE);
        bez = lines;
    }
    return bez;
}

// About n samples spread over the curves by their share of the length; each curve rounds its
// share up.
void sampleShape(const BezierShape& bez, const Matrix3& tm, float step, int limit,
                 std::vector<KXPoint3>& points) {
    std::vector<float> lengths;
    float total = 0.0f;
    for (int i = 0; i < bez.SplineCount(); ++i)
        total += lengths.emplace_back(bez.LengthOfCurve(i));
    // A shape without length gives nothing; neither does one whose length is not finite.
    if (!(total > kTinyLength) || !std::isfinite(total))
        return;
    const int n = ceilCount(total / step, limit);
    if (n < 0)
        return;
    for (int i = 0; i < bez.SplineCount(); ++i) {
        const int c =
            ceilCount(lengths[static_cast<size_t>(i)] / total * static_cast<float>(n), n + 1);
        const bool closed = bez.GetSpline(i)->Closed() != 0;
        // An open curve with a single sample takes its start.
        const float span = closed ? static_cast<float>(c) : static_cast<float>(c - 1);
        for (int k = 0; k < c; ++k) {
            const float u = span > 0.0f ? static_cast<float>(k) / span : 0.0f;
            const Point3 p = tm.PointTransform(bez.InterpCurve3D(i, u, PARAM_NORMALIZED));
            points.emplace_back(p.x, p.y, p.z);
        }
    }
}

}  // namespace

bool NodeInput::addSplinePoints(TimeValue t, float step, int limit,
                                std::vector<KXPoint3>& points) const {
    if (!(step > kTinyLength) || kind != kShape || !node)
        return false;
    Object* obj = node->EvalWorldState(GetCOREInterface()->GetTime()).obj;
    auto* shapeObj = obj && obj->IsShapeObject() ? dynamic_cast<ShapeObject*>(obj) : nullptr;
    if (!shapeObj)
        return false;
    for (ShapeObject* shape : shapesOf(shapeObj, t))
        sampleShape(curvesOf(shape, t), node->GetObjectTM(t), step, limit, points);
    return true;
}

}  // namespace Kalvex::Shatter
