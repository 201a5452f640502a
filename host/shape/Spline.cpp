/*
 * Builds and evaluates Bezier splines and manages the shapes that own them. A segment runs from
 * one knot to the next, and in a closed spline the last segment returns to the first knot. The
 * points from ComputeBezPoints and a shape's bounding box are stored results that some edits do
 * not refresh.
 */
#include "host/shape/Spline.h"

#include "host/shape/PolyShape.h"

// An index outside the current knots appends: with 3 knots, 1 inserts before the second, while -1
// or 3 adds at index 3. The curve points stay as they were until ComputeBezPoints runs again.
int Spline3D::AddKnot(const SplineKnot& k, int where) {
    lengthsValid_ = false;
    if (where < 0 || where >= KnotCount()) {
        knots_.push_back(k);
        return KnotCount() - 1;
    }
    knots_.insert(knots_.begin() + where, k);
    return where;
}

// Four knots make 3 segments when open and 4 when closed; fewer than two make none.
int Spline3D::Segments() const {
    int n = KnotCount();
    if (n < 2)
        return 0;
    return closed_ ? n : n - 1;
}

void Spline3D::ComputeBezPoints() {
    bez_.clear();
    for (int s = 0; s < Segments(); ++s) {
        const SplineKnot& a = knots_[s];
        // The remainder wraps the closing segment back to knot 0.
        const SplineKnot& b = knots_[(s + 1) % KnotCount()];
        bez_.insert(bez_.end(), {a.Knot(), a.OutVec(), b.InVec(), b.Knot()});
    }
}

// Needs seg below Segments(). The segment's first knot decides whether it is straight, in which
// case the handles are ignored. At u = 0.5 the curve weights are 0.125, 0.375, 0.375 and 0.125.
Point3 Spline3D::InterpBezier3D(int seg, float u) const {
    const SplineKnot& a = knots_[seg];
    const SplineKnot& b = knots_[(seg + 1) % KnotCount()];
    if (a.Ltype() == LTYPE_LINE)
        return a.Knot() + (b.Knot() - a.Knot()) * u;
    float v = 1.0f - u;
    return a.Knot() * (v * v * v) + a.OutVec() * (3.0f * v * v * u) +
           b.InVec() * (3.0f * v * u * u) + b.Knot() * (u * u * u);
}

Box3 Spline3D::Bounds() const {
    Box3 box;
    for (const SplineKnot& k : knots_)
        box += k.Knot();
    return box;
}

BezierShape::BezierShape(const BezierShape& o) {
    *this = o;
}

BezierShape& BezierShape::operator=(const BezierShape& o) {
    // Without this test, self-assignment would delete the splines before copying them.
    if (this == &o)
        return *this;
    for (Spline3D* s : splines_)
        delete s;
    splines_.clear();
    // Copies each spline, since both shapes delete their own. Pointers taken earlier from
    // GetSpline on this shape are no longer valid.
    for (const Spline3D* s : o.splines_)
        splines_.push_back(new Spline3D(*s));
    bounds_valid_ = false;
    return *this;
}

BezierShape& BezierShape::operator=(const PolyShape& o) {
    for (Spline3D* s : splines_)
        delete s;
    splines_.clear();
    for (const PolyLine& line : o.lines) {
        Spline3D* s = NewSpline(KTYPE_CORNER, LTYPE_LINE);
        // Both handles sit on the knot, which suits straight segments.
        for (const Point3& p : line.pts)
            s->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, p, p, p));
        s->SetClosed(line.IsClosed());
        s->ComputeBezPoints();
    }
    // Needed when o has no lines, because NewSpline is then never called to clear the flag.
    bounds_valid_ = false;
    return *this;
}

BezierShape::~BezierShape() {
    for (Spline3D* s : splines_)
        delete s;
}

// The shape keeps ownership. The pointer stays good as more splines are added, because the vector
// holds pointers rather than splines.
Spline3D* BezierShape::NewSpline(int knotType, int lineType, int) {
    splines_.push_back(new Spline3D(knotType, lineType));
    bounds_valid_ = false;
    return splines_.back();
}

// Recomputed only when the flag is down. Adding knots through a spline pointer does not lower it,
// so call InvalidateGeomCache after such an edit.
Box3 BezierShape::GetBoundingBox() {
    if (!bounds_valid_) {
        bounds_ = Box3();
        for (const Spline3D* s : splines_)
            bounds_ += s->Bounds();
        bounds_valid_ = true;
    }
    return bounds_;
}
