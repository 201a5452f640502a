#include "host/shape/SplineShape.h"

ShapeObject::~ShapeObject() = default;

namespace {

// Points inside each curved segment when the caller leaves the count to the shape.
constexpr int kBuiltinSteps = 6;

}  // namespace

void SplineShape::MakePolyShape(TimeValue, PolyShape& out, int steps, BOOL optimize) {
    if (steps < 0)
        steps = kBuiltinSteps;
    out.lines.clear();
    for (int i = 0; i < shape.SplineCount(); ++i) {
        const Spline3D* s = shape.GetSpline(i);
        PolyLine& line = out.NewLine();
        for (int seg = 0; seg < s->Segments(); ++seg) {
            bool straight = optimize && s->GetKnot(seg).Ltype() == LTYPE_LINE;
            int inner = straight ? 0 : steps;
            for (int k = 0; k <= inner; ++k)
                line.Append(s->InterpBezier3D(seg, static_cast<float>(k) / (inner + 1)));
        }
        if (s->Closed())
            line.Close();
        else if (s->KnotCount() > 0)
            line.Append(s->GetKnot(s->KnotCount() - 1).Knot());
    }
}

ReferenceTarget* SplineShape::Clone(RemapDir& remap) {
    auto* copy = new SplineShape();
    copy->shape = shape;
    BaseClone(this, copy, remap);
    return copy;
}
