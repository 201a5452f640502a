#pragma once

#include <vector>

#include "mesh/geometry/KXBBox.h"

namespace Kalvex {
class KXMesh;
}

namespace Kalvex::Shatter {

// A plane n . x = d with a unit normal; the region it bounds lies where n . x <= d.
struct BoundingPlane {
    KXPoint3 normal;
    float offset = 0.0f;
};

// A convex element in mesh space: the planes of its sides, outward, and its box.
struct ConvexRegion {
    std::vector<BoundingPlane> planes;
    KXBBox box;
};

// The input surface prepared for many element tests at once: its triangles binned in a uniform
// grid, so that a test reads only the triangles near the element. Read-only after construction
// and safe to use from several workers. The mesh's triangle tree must be built for isInside.
class SurfaceProbe {
public:
    SurfaceProbe(const KXMesh& mesh, float tolerance);

    const KXMesh& mesh() const { return mesh_; }
    float tolerance() const { return tolerance_; }

    // Whether some triangle of the surface comes within the tolerance of the region: such an
    // element holds surface, however small the part of the surface it holds.
    bool touches(const ConvexRegion& region) const;
    // Inside by ray parity; meaningful for points away from the surface.
    bool isInside(const KXPoint3& p) const;

private:
    int binIndex(int x, int y, int z) const { return (z * cells_[1] + y) * cells_[0] + x; }
    void binRange(const KXBBox& box, int lo[3], int hi[3]) const;

    const KXMesh& mesh_;
    float tolerance_;
    KXBBox box_;
    KXPoint3 cellSize_;
    int cells_[3] = {1, 1, 1};
    // Faces per bin, in compressed rows: bin b holds faces_[start_[b] .. start_[b + 1]).
    std::vector<int> start_;
    std::vector<int> faces_;
};

// Whether the triangle, clipped by every plane pushed out by the tolerance, keeps any part.
bool triangleTouchesRegion(const KXPoint3 triangle[3], const ConvexRegion& region, float tolerance);

}  // namespace Kalvex::Shatter
