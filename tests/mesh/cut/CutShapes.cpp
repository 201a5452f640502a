/*
 * Supplies the cut tests with planes, small meshes and measurements. The measurements skip faces
 * flagged as deleted, so a mesh can be examined before it is purged, and they work from faces and
 * positions without using edge records.
 */
#include "tests/mesh/cut/CutShapes.h"

#include "tests/support/Shapes.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Kalvex::cuttest {

// Only the normal is rescaled, so d must be the distance along the unit normal: (0, 0, 2) with 1
// gives the plane z = 1.
Plane plane(KXPoint3 n, float d) {
    n.normalize(0.0f);
    return {n, d};
}

KXMesh centredCube(float half) {
    return KalvexTest::toKXMesh(KalvexTest::boxData(KXPoint3(-half), KXPoint3(half)));
}

KXMesh octahedron() {
    const KXPoint3 points[] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    KXMesh mesh;
    for (const KXPoint3& p : points)
        mesh.addVertex(p);
    for (int i = 0; i < 4; ++i) {
        const int a = i, b = (i + 1) % 4;
        // The lower face runs along the ring side in reverse, so both triangles face outward.
        for (KXFace f : {KXFace(a, b, 4, 1), KXFace(b, a, kOctahedronBottom, 1)}) {
            f.flags = kFaceAllEdgesVisible;
            mesh.addFaces(1, f);
        }
    }
    mesh.buildEdges(true, false);
    return mesh;
}

// All three triangles share side 0-1, one more than an edge record holds. Splitting is off, so the
// last one keeps its vertices and has no edge there.
KXMesh makeFin() {
    const KXPoint3 points[] = {{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {-1, 0.5f, 0}, {-1, -0.5f, 0}};
    KXMesh mesh;
    for (const KXPoint3& p : points)
        mesh.getVerts().push_back(KXVertex(p));
    for (int tip = 2; tip < 5; ++tip) {
        KXFace f(0, 1, tip, 1);
        f.flags = kFaceAllEdgesVisible;
        mesh.getFaces().push_back(f);
    }
    mesh.buildEdges(true, false);
    return mesh;
}

bool isLive(const KXFace& f) {
    return !(f.flags & kFaceDeleted);
}

float liveArea(const KXMesh& mesh) {
    double sum = 0.0;
    for (const KXFace& f : mesh.getFaces()) {
        if (!isLive(f))
            continue;
        const KXPoint3 a = mesh.getVertPos(f.v[0]);
        sum += ((mesh.getVertPos(f.v[1]) - a) ^ (mesh.getVertPos(f.v[2]) - a)).length() * 0.5;
    }
    return static_cast<float>(sum);
}

// Adds signed tetrahedra from ref to each face. For a closed mesh ref cancels out; for one left
// open along a plane, a ref on that plane gives the volume as if it were capped.
float liveVolume(const KXMesh& mesh, const KXPoint3& ref) {
    double sum = 0.0;
    for (const KXFace& f : mesh.getFaces()) {
        if (!isLive(f))
            continue;
        const KXPoint3 a = mesh.getVertPos(f.v[0]) - ref, b = mesh.getVertPos(f.v[1]) - ref,
                       c = mesh.getVertPos(f.v[2]) - ref;
        const KXPoint3 bc = b ^ c;
        sum += (a.x * bc.x + a.y * bc.y + a.z * bc.z) / 6.0;
    }
    return static_cast<float>(sum);
}

KXPoint3 pointOn(const Plane& p) {
    return p.n * p.d;
}

// Sorting the two ids makes both directions count as one side. Sides used three times are not
// reported.
std::vector<std::array<int, 2>> openSides(const KXMesh& mesh) {
    std::map<std::array<int, 2>, int> uses;
    for (const KXFace& f : mesh.getFaces()) {
        if (!isLive(f))
            continue;
        for (int k = 0; k < 3; ++k) {
            const int a = f.v[k], b = f.v[(k + 1) % 3];
            ++uses[{std::min(a, b), std::max(a, b)}];
        }
    }
    std::vector<std::array<int, 2>> open;
    for (const auto& [side, count] : uses) {
        if (count == 1)
            open.push_back(side);
    }
    return open;
}

int countLiveFaces(const KXMesh& mesh) {
    return static_cast<int>(std::count_if(mesh.getFaces().begin(), mesh.getFaces().end(), isLive));
}

// Describes faces independently of vertex numbering and face order, so two meshes can be compared
// directly.
std::vector<std::array<float, 10>> faceSignature(const KXMesh& mesh) {
    std::vector<std::array<float, 10>> out;
    for (const KXFace& f : mesh.getFaces()) {
        if (!isLive(f))
            continue;
        KXPoint3 p[3];
        for (int k = 0; k < 3; ++k)
            p[k] = mesh.getVertPos(f.v[k]);
        auto less = [](const KXPoint3& a, const KXPoint3& b) {
            return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
        };
        // Starting at the smallest corner removes the choice of first corner but keeps the
        // winding.
        int s = less(p[1], p[0]) ? 1 : 0;
        s = less(p[2], p[s]) ? 2 : s;
        std::array<float, 10> sig{};
        unsigned sides = 0;
        for (int k = 0; k < 3; ++k) {
            const int c = (s + k) % 3;
            sig[k * 3] = p[c].x, sig[k * 3 + 1] = p[c].y, sig[k * 3 + 2] = p[c].z;
            const unsigned bits = kFaceEdgeVisible | kFaceEdgeSelected;
            // Side flags rotate with the corners: if corner 2 comes first, the bits of side 2 move
            // to side 0.
            sides |= ((f.flags >> c) & bits) << k;
        }
        sig[9] = static_cast<float>(sides);
        out.push_back(sig);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace Kalvex::cuttest
