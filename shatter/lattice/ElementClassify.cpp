#include <cmath>
#include <list>
#include <vector>

#include "mesh/KXMesh.h"
#include "shatter/fragment/ElementPlanes.h"
#include "shatter/lattice/Tetrahedron.h"
#include "shatter/lattice/VoroCell.h"

// Where each element lies against the input before slicing. A test of segments between corners
// misses a spike, a small island or a cavity that no segment meets; here an element is cut
// whenever any input triangle touches it, and only an untouched element is judged by a single
// inside test, which then holds for all of it.

namespace Kalvex::Shatter {

namespace {

// The plane of a polygon by Newell's sum, which stays sound for polygons that are not quite
// flat; outward means away from the element's centre. Null normals give no plane.
void addPlane(ConvexRegion& region, const KXPoint3* corners, int count, const KXPoint3& centre) {
    KXPoint3 n(0.0f), mid(0.0f);
    for (int i = 0; i < count; ++i) {
        const KXPoint3& a = corners[i];
        const KXPoint3& b = corners[(i + 1) % count];
        n += KXPoint3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x),
                      (a.x - b.x) * (a.y + b.y));
        mid += a;
    }
    if (!n.normalize(0.0f))
        return;
    mid /= static_cast<float>(count);
    float offset = n.dot(mid);
    if (n.dot(centre) > offset) {
        n = -n;
        offset = -offset;
    }
    region.planes.push_back({n, offset});
}

// A point of an element for its single inside test: any point of an untouched element has the
// same answer, but the test's rays run in axis planes, and a seed or centre on the plane of a
// flat side of the mesh (a grid of seeds on the box of a CAD part) sends them along that side,
// where their hits count for nothing. Uneven weights of the corners, half and half with the
// given inner point, keep the point inside the convex element and off such planes.
KXPoint3 probePoint(const KXPoint3& inner, const std::vector<KXPoint3>& corners) {
    if (corners.empty())
        return inner;
    constexpr double kGolden = 0.6180339887498949;
    KXPoint3 sum(0.0f);
    double total = 0.0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const double w = 0.1 + std::fmod(static_cast<double>(i + 1) * kGolden, 1.0);
        sum += corners[i] * static_cast<float>(w);
        total += w;
    }
    return inner * 0.5f + sum * static_cast<float>(0.5 / total);
}

}  // namespace

bool LatticeVertex::testInside(const KXMesh& mesh, float tolerance) {
    flags |= kLatticeVertexTested;
    if (isPointInsideMesh(pos, mesh, tolerance))
        flags |= kLatticeVertexInside;
    else
        flags &= ~kLatticeVertexInside;
    return isInside();
}

int LatticeEdge::classify(const KXMesh& mesh, float tolerance) {
    if (from->isInside() != to->isInside()) {
        state = kStateCrossing;
    } else {
        KXPoint3 d = to->pos - from->pos;
        const float length = d.length();
        d.normalize(0.0f);
        std::list<KXRayHit> hits;
        mesh.intersectRay(KXRay{from->pos, d}, hits, tolerance, false);
        bool crossed = false;
        for (const KXRayHit& hit : hits)
            crossed = crossed || hit.t < length;
        state = crossed ? kStateCrossing : (from->isInside() ? kStateInside : kStateOutside);
    }
    flags |= kLatticeEdgeClassified;
    return state;
}

ConvexRegion Tetrahedron::meshRegion() const {
    ConvexRegion region;
    KXPoint3 centre(0.0f);
    for (int i = 0; i < 4; ++i) {
        region.box += cornerPos(i);
        centre += cornerPos(i) * 0.25f;
    }
    for (int side = 0; side < 4; ++side) {
        const KXPoint3 corners[3] = {cornerPos(kTetraFaceVertices[side][0]),
                                     cornerPos(kTetraFaceVertices[side][1]),
                                     cornerPos(kTetraFaceVertices[side][2])};
        addPlane(region, corners, 3, centre);
    }
    return region;
}

int Tetrahedron::classifyAgainstMesh(const SurfaceProbe& probe) const {
    if (probe.touches(meshRegion()))
        return kStateCrossing;
    KXPoint3 centre(0.0f);
    std::vector<KXPoint3> corners;
    for (int i = 0; i < 4; ++i) {
        centre += cornerPos(i) * 0.25f;
        corners.push_back(cornerPos(i));
    }
    return probe.isInside(probePoint(centre, corners)) ? kStateInside : kStateOutside;
}

ConvexRegion VoroCell::meshRegion(const KXMatrix4& latticeToMesh, float tolerance) const {
    ConvexRegion region;
    for (std::size_t i = 0; i < vertices_.size(); ++i)
        region.box += meshVertex(static_cast<int>(i), latticeToMesh);
    // The planes the cut will use, and only those: where seeds share a circle the cell has sides
    // of no width, whose corners give their plane any direction at all. Such a side is no cut
    // (the cell without it differs by less than the tolerance), and as a bound it could declare
    // the cell clear of surface that the cell without it holds.
    for (const CutPlane& plane : voroCellPlanes(*this, latticeToMesh, tolerance))
        region.planes.push_back({-plane.normal, -plane.offset});
    return region;
}

void VoroCell::classifyAgainstMesh(const SurfaceProbe& probe, const KXMatrix4& latticeToMesh) {
    if (vertices_.empty()) {
        markRemoved();
        return;
    }
    if (probe.touches(meshRegion(latticeToMesh, probe.tolerance()))) {
        setInside(true);
        return;
    }
    // The seed lies inside its own cell, away from a surface that does not touch the cell.
    std::vector<KXPoint3> corners(vertices_.size());
    for (std::size_t i = 0; i < corners.size(); ++i)
        corners[i] = meshVertex(static_cast<int>(i), latticeToMesh);
    if (!probe.isInside(probePoint(latticeToMesh.pointTransform(seedPoint()), corners)))
        markRemoved();
}

}  // namespace Kalvex::Shatter
