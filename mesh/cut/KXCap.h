#pragma once

#include <cstddef>
#include <vector>

#include "mesh/geometry/KXMatrix4.h"
#include "mesh/geometry/KXPoint2.h"
#include "mesh/geometry/KXPoint3.h"

namespace Kalvex {

// One corner of a border loop: the mesh vertex and its coordinates in the plane frame.
struct KXContourPoint {
    int vertex = -1;
    float x = 0.0f;
    float y = 0.0f;

    KXContourPoint() = default;
    explicit KXContourPoint(int v) : vertex(v) {}
    KXPoint2 pos() const { return {x, y}; }
};

// A closed loop: the last point joins the first, none is repeated at the end.
using KXContour = std::vector<KXContourPoint>;

// An outer contour followed by its holes, as indices into the contours of the owning cap.
// After nesting the outer contour runs counter-clockwise in the plane frame, every hole clockwise.
struct KXCapPolygon {
    const std::vector<KXContour>* contours = nullptr;
    std::vector<unsigned> indices;

    KXCapPolygon(const std::vector<KXContour>& all, unsigned outer)
        : contours(&all), indices{outer} {}

    std::size_t size() const { return indices.size(); }
    // The contour at a position of this polygon: 0 is the outer one, then the holes in order.
    const KXContour& contour(std::size_t position) const {
        return contours->at(indices.at(position));
    }
};

// The border loops of one plane: projected into a frame of the plane and grouped into polygons.
// Polygons point at the contour vector, so a cap stays where it was built.
struct KXCap {
    struct SplineDataSortStruct {
        int contour = 0;
        int depth = 0;  // number of other contours found inside this one

        bool operator<(const SplineDataSortStruct& o) const { return depth > o.depth; }
    };

    KXMatrix4 transform;  // plane frame to mesh space
    std::vector<KXContour> contours;
    std::vector<KXCapPolygon> polygons;
    // Per contour, when known from the faces along it: the way the cap must run in the plane
    // frame (kCapRunsCounterClockwise, kCapRunsClockwise), else kCapRunsEither.
    std::vector<signed char> windings;

    KXCap() = default;
    KXCap(const KXCap&) = delete;
    KXCap& operator=(const KXCap&) = delete;

    // Groups the projected contours into outer contours with their holes; true when at least one
    // polygon was made. Known windings decide which contours are holes; the nesting depth decides
    // for the others.
    bool findNesting();
};

inline constexpr signed char kCapRunsClockwise = -1;
inline constexpr signed char kCapRunsEither = 0;
inline constexpr signed char kCapRunsCounterClockwise = 1;

// A plane of border loops found by collectBorderLoops: the points p with normal . p = d.
struct KXCapPlane {
    float d = 0.0f;
    KXPoint3 normal;
    KXCap cap;

    KXCapPlane(float offset, const KXPoint3& n) : d(offset), normal(n) {}
};

// A corner of the polygon handed to the ear-clipping triangulation.
struct KXCapVertex {
    KXPoint2 p;
    float score = 0.0f;
    int vertex = -1;
    int prev = -1;
    int next = -1;

    KXCapVertex() = default;
    KXCapVertex(const KXPoint2& pos, int meshVertex) : p(pos), vertex(meshVertex) {}
};

// Where a point lies against a directed segment a -> b. The sides are named as seen with the y axis
// pointing down: Right when b - a turns counter-clockwise onto point - a.
enum class KXSegmentSide { Right, Left, Behind, Beyond, Origin, Destination, Between };

// Where a point lies against a closed contour.
enum KXContainment : int { kPointInside = 0, kPointOutside = 1, kPointOnBoundary = 2 };

KXSegmentSide classifyPoint(const KXPoint2& point, const KXPoint2& a, const KXPoint2& b);
int pointInPolygon(const KXContour& contour, const KXPoint2& point);
bool isClockwise(const KXContour& contour);

}  // namespace Kalvex
