#pragma once

#include <vector>

#include "host/HostApi.h"
#include "host/geom/Box3.h"
#include "host/geom/Point3.h"

// Knot and segment kinds.
inline constexpr int KTYPE_AUTO = 0;
inline constexpr int KTYPE_CORNER = 1;
inline constexpr int KTYPE_BEZIER = 2;
inline constexpr int KTYPE_BEZIER_CORNER = 3;
inline constexpr int LTYPE_CURVE = 0;
inline constexpr int LTYPE_LINE = 1;

// How a parameter along a whole curve is read: each segment an equal share, or by length.
inline constexpr int PARAM_SIMPLE = 0;
inline constexpr int PARAM_NORMALIZED = 1;

class PolyShape;

// A knot of a spline with its two handles.
class HOST_API SplineKnot {
public:
    SplineKnot() = default;
    SplineKnot(int type, int lineType, Point3 p, Point3 in, Point3 out)
        : type_(type), lineType_(lineType), p_(p), in_(in), out_(out) {}
    int Ktype() const { return type_; }
    int Ltype() const { return lineType_; }
    Point3 Knot() const { return p_; }
    Point3 InVec() const { return in_; }
    Point3 OutVec() const { return out_; }

private:
    int type_ = KTYPE_CORNER, lineType_ = LTYPE_LINE;
    Point3 p_, in_, out_;
};

// A Bezier spline: its knots and whether it closes on itself.
class HOST_API Spline3D {
public:
    Spline3D() = default;
    Spline3D(int knotType, int lineType) : knotType_(knotType), lineType_(lineType) {}

    // Inserts a knot before index where, or at the end for -1; returns its index.
    int AddKnot(const SplineKnot& k, int where = -1);
    int KnotCount() const { return static_cast<int>(knots_.size()); }
    const SplineKnot& GetKnot(int i) const { return knots_[i]; }
    void SetClosed(int closed = 1) {
        closed_ = closed != 0;
        lengthsValid_ = false;
    }
    int Closed() const { return closed_ ? 1 : 0; }
    int KnotType() const { return knotType_; }
    int LineType() const { return lineType_; }
    int Segments() const;
    // The curve points of every segment: knot, out handle, next in handle, next knot.
    void ComputeBezPoints();
    const std::vector<Point3>& BezPoints() const { return bez_; }
    // A point on segment seg at parameter u in 0..1.
    Point3 InterpBezier3D(int seg, float u) const;
    // The derivative of segment seg by its parameter.
    Point3 TangentBezier3D(int seg, float u) const;
    float SegmentLength(int seg) const;
    float SplineLength() const;
    // A point at u in 0..1 along the whole spline (its closing segment included); an empty
    // spline gives the origin, one of a single knot or no length that knot.
    Point3 InterpCurve3D(float u, int ptype = PARAM_SIMPLE) const;
    Box3 Bounds() const;

private:
    int knotType_ = KTYPE_CORNER, lineType_ = LTYPE_LINE;
    // The length from the start to the end of each segment, kept until a knot or the closure
    // changes, so that sampling many points along a long spline stays cheap. Filled on the
    // first const call that needs it: a spline is not shared between threads while measured.
    const std::vector<float>& lengthsToSegmentEnds() const;

    bool closed_ = false;
    std::vector<SplineKnot> knots_;
    mutable std::vector<float> lengthsToEnds_;
    mutable bool lengthsValid_ = false;
    std::vector<Point3> bez_;
};

// A set of splines.
class HOST_API BezierShape {
public:
    BezierShape() = default;
    BezierShape(const BezierShape& o);
    BezierShape& operator=(const BezierShape& o);
    // Each line becomes a spline of corner knots and straight segments.
    BezierShape& operator=(const PolyShape& o);
    ~BezierShape();

    // A new empty spline at the end of the shape.
    Spline3D* NewSpline(int knotType = KTYPE_CORNER, int lineType = LTYPE_LINE, int priority = 0);
    int SplineCount() const { return static_cast<int>(splines_.size()); }
    Spline3D* GetSpline(int i) { return splines_[i]; }
    const Spline3D* GetSpline(int i) const { return splines_[i]; }
    void UpdateSels() {}
    void InvalidateGeomCache() { bounds_valid_ = false; }
    Box3 GetBoundingBox();
    float LengthOfCurve(int poly) const { return splines_[poly]->SplineLength(); }
    Point3 InterpCurve3D(int poly, float param, int ptype = PARAM_SIMPLE) const {
        return splines_[poly]->InterpCurve3D(param, ptype);
    }

private:
    std::vector<Spline3D*> splines_;
    bool bounds_valid_ = false;
    Box3 bounds_;
};
