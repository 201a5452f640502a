#pragma once

#include <array>
#include <vector>

// Triangulation of a flat outline with holes, for the icon's letters.
namespace bomb {

struct Point2 {
    float x, y;
};

struct OutlineTriangle {
    std::array<int, 3> v;
    // Edge k runs from v[k] to v[k + 1]; it shows when it lies on one of the loops.
    std::array<bool, 3> visible;
};

// loops[0] is the outer boundary, the others its holes, each a closed loop without repeated
// points. Vertex indexes count through the loops in order. A polygon of n points with h holes
// gives n + 2h - 2 triangles, counter-clockwise.
std::vector<OutlineTriangle> TriangulateOutline(const std::vector<std::vector<Point2>>& loops);

}  // namespace bomb
