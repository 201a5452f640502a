#pragma once

#include <array>
#include <string>
#include <vector>

#include "mesh/KXMesh.h"

// Closed test shapes and the geometric checks the cutting tests share. The checks read only the
// live records, so they work on meshes that still hold deleted ones.
namespace Kalvex::cuttest {

struct Plane {
    KXPoint3 n;
    float d;
    Plane flipped() const { return {-n, -d}; }
    float distance(const KXPoint3& p) const { return d - (n.x * p.x + n.y * p.y + n.z * p.z); }
};

Plane plane(KXPoint3 n, float d);  // normalises n

// A cube centred on the origin, corners at +-half.
KXMesh centredCube(float half = 1.0f);
// Tips on the axes at distance 1; the last vertex is the lower tip.
KXMesh octahedron();
constexpr int kOctahedronBottom = 5;
// Three faces on one edge, all sides visible: the third gets a side without an edge.
KXMesh makeFin();

bool isLive(const KXFace& f);
float liveArea(const KXMesh& mesh);
// Volume enclosed by the live faces together with any faces lying in a plane through ref.
float liveVolume(const KXMesh& mesh, const KXPoint3& ref);
KXPoint3 pointOn(const Plane& p);
// Sides used by one live face only, as vertex pairs.
std::vector<std::array<int, 2>> openSides(const KXMesh& mesh);
int countLiveFaces(const KXMesh& mesh);

// Every live face as its corner positions and side bits, rotated to start at its least corner and
// sorted: equal for two meshes that differ only in record order.
std::vector<std::array<float, 10>> faceSignature(const KXMesh& mesh);

}  // namespace Kalvex::cuttest
