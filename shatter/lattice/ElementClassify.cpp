#include <list>

#include "mesh/KXMesh.h"
#include "shatter/lattice/Tetrahedron.h"
#include "shatter/lattice/VoroCell.h"

// Where each element lies against the input before slicing. A test of segments between corners
// misses a spike, a small island or a cavity that no segment meets; here an element is cut
// whenever any input triangle touches it, and only an untouched element is judged by a single
// inside test, which then holds for all of it.

namespace Kalvex::Shatter {

namespace {

float dot(const KXPoint3& a, const KXPoint3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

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
    float offset = dot(n, mid);
    if (dot(n, centre) > offset) {
        n = -n;
        offset = -offset;
    }
    region.planes.push_back({n, offset});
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
    for (int i = 0; i < 4; ++i)
        centre += cornerPos(i) * 0.25f;
    return probe.isInside(centre) ? kStateInside : kStateOutside;
}

ConvexRegion VoroCell::meshRegion(const KXMatrix4& latticeToMesh) const {
    ConvexRegion region;
    std::vector<KXPoint3> points(vertices_.size());
    KXPoint3 centre(0.0f);
    for (std::size_t i = 0; i < points.size(); ++i) {
        points[i] = meshVertex(static_cast<int>(i), latticeToMesh);
        region.box += points[i];
        centre += points[i];
    }
    if (!points.empty())
        centre /= static_cast<float>(points.size());
    std::vector<KXPoint3> corners;
    for (const VoroFace& face : faces_) {
        corners.clear();
        for (int v : face.vertices)
            corners.push_back(points[static_cast<std::size_t>(v)]);
        if (corners.size() >= 3)
            addPlane(region, corners.data(), static_cast<int>(corners.size()), centre);
    }
    return region;
}

void VoroCell::classifyAgainstMesh(const SurfaceProbe& probe, const KXMatrix4& latticeToMesh) {
    if (vertices_.empty()) {
        markRemoved();
        return;
    }
    if (probe.touches(meshRegion(latticeToMesh))) {
        setInside(true);
        return;
    }
    // The seed lies inside its own cell, away from a surface that does not touch the cell.
    if (!probe.isInside(latticeToMesh.pointTransform(seedPoint())))
        markRemoved();
}

}  // namespace Kalvex::Shatter
