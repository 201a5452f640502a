#pragma once

#include <initializer_list>

#include "host/poly/MNMesh.h"
#include "plugins/cracks/CrackGenerator.h"
#include "tests/support/HostShapes.h"

// Poly meshes and settings for the crack tests.
namespace CrackTest {

// A triangle mesh with every face selected.
inline Mesh selectedAll(const KalvexTest::ShapeData& d) {
    Mesh m = KalvexTest::toHostMesh(d);
    m.faceSel.SetAll();
    return m;
}

inline MNMesh polyOf(const Mesh& m) {
    MNMesh mm;
    mm.SetFromTri(m);
    mm.MakePolyMesh();
    return mm;
}

// Two unit boxes side by side along x, sharing the face at x = 1.
inline Mesh twoBoxes() {
    KalvexTest::ShapeData d = KalvexTest::boxData({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    d.append(KalvexTest::boxData({1.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 1.0f}));
    return selectedAll(d);
}

// A 4 x 4 grid of unit quads in the plane z = 0 around the origin, each its own polygon.
inline Mesh grid() {
    KalvexTest::ShapeData d;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            d.addPoint({float(x - 2), float(y - 2), 0.0f});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            d.addQuad(5 * y + x, 5 * y + x + 1, 5 * y + x + 6, 5 * y + x + 5, 1);
    return selectedAll(d);
}

// Faces that share no vertices, each given by its corners; all selected.
inline MNMesh looseFaces(std::initializer_list<std::initializer_list<Point3>> faces) {
    MNMesh mm;
    for (auto& corners : faces) {
        MNFace f;
        f.SetDeg(static_cast<int>(corners.size()));
        int j = 0;
        for (const Point3& p : corners) {
            MNVert v;
            v.p = p;
            f.vtx[j] = mm.numv();
            f.visedg.Set(j++);
            mm.v.push_back(v);
        }
        f.SetFlag(MN_SEL);
        mm.f.push_back(f);
    }
    mm.FillInMesh();
    return mm;
}

// Face sides drawn as visible: each visible edge of a closed mesh counts twice.
inline int visibleSides(const Mesh& mesh) {
    int n = 0;
    for (const Face& f : mesh.faces)
        for (int k = 0; k < 3; ++k)
            n += f.getEdgeVis(k);
    return n;
}

inline cracks::CrackResult run(MNMesh& mm, const cracks::CrackSettings& s) {
    cracks::FaceCache cache;
    cache.Fill(mm);
    return cracks::GenerateCracks(mm, s, cache);
}

// The settings the modifier reads from a new block: overlap search, back to back, threshold
// 0.01, no filter (radius 0), probability 100.
inline cracks::CrackSettings defaults() {
    cracks::CrackSettings s;
    s.thresholdSq = 0.01f * 0.01f;
    return s;
}

inline void placeCentre(cracks::CrackSettings& s, const Point3& p) {
    s.centre = TransMatrix(p);
    s.centreInverse = Inverse(s.centre);
}

}  // namespace CrackTest
