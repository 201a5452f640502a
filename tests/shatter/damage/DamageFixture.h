#pragma once

// Engines whose fragment stage is set up by hand: a box of unit cells, each cell one element
// that is its own closed fragment, so the damage stage can be run on its own. Shared by the
// damage tests and the damage benchmark.

#include <map>
#include <memory>
#include <tuple>

#include "host/mesh/Mesh.h"
#include "shatter/KXShatter.h"
#include "shatter/api/KXParamIds.h"
#include "shatter/fragment/FaceDataAccess.h"
#include "shatter/fragment/InsideTetrahedra.h"
#include "tests/shatter/TetraGrid.h"

namespace KalvexDamageTest {

using namespace Kalvex;
using namespace Kalvex::Shatter;

struct GridSize {
    int x = 4, y = 4, z = 4;
};

inline bool onGridShell(const KXPoint3& centre, const GridSize& g) {
    return centre.x < 1.0f || centre.y < 1.0f || centre.z < 1.0f || centre.x > g.x - 1.0f ||
           centre.y > g.y - 1.0f || centre.z > g.z - 1.0f;
}

// Elements on the shell of the grid are surface elements, the others interior ones; all are in
// the root cluster, and the fragment result holds for ever.
template <class T>
void finishFragments(KXShatter& engine, std::vector<T>& elements, const GridSize& g) {
    SliceElementLists& lists = engine.sliceLists;
    ClusterLevel& root = engine.clusters.root;
    root.clear();
    root.setKindAndMask(kClusterFragmentLevel, kClusterFragmentLevel);
    Cluster& all = root.addCluster();
    float largest = 0.0f;
    for (T& e : elements) {
        e.resetFlags();
        const bool surface = onGridShell(e.getCenter(), g);
        e.setInside(surface);
        (surface ? lists.surfaceIds : lists.innerIds).push_back(e.getId());
        all.addElement(&e);
        largest = std::max(largest, e.getVolume());
    }
    engine.fragment.maxElementVolume = largest;
    engine.fragment.sliceValid = FOREVER;
    engine.initAllParams(true, true, false);
    // No selection and no region absorbed until a test asks for one.
    engine.params.setParam(kParamDamageOptMinTets, 0, 0, FOREVER, 0);
    engine.params.setParam(kParamDamageBySize, 0, 0.0f, FOREVER, 0);
    // A gizmo that holds the whole grid, and the mesh where the lattice is.
    KXMatrix4 gizmo;
    gizmo.setScale(KXPoint3(1000.0f));
    engine.params.setParam(kParamDamageGizmoTM, 0, gizmo, FOREVER, 0);
    engine.params.setParam(kParamInputTM, 0, KXMatrix4(), FOREVER, 0);
}

inline std::unique_ptr<KXShatter> newEngine() {
    Mesh cube;
    cube.setNumVerts(8);
    cube.setNumFaces(12);
    const float p[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                           {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    const int f[12][3] = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                          {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
    for (int i = 0; i < 8; ++i)
        cube.setVert(i, Point3(p[i][0], p[i][1], p[i][2]));
    for (int i = 0; i < 12; ++i)
        cube.faces[i].setVerts(f[i][0], f[i][1], f[i][2]);
    return std::make_unique<KXShatter>(cube, kModeMesh);
}

// Cubes of five tetrahedra, corners shared by position, built in grid order.
inline std::unique_ptr<KXShatter> tetraEngine(const GridSize& g) {
    auto engine = newEngine();
    Lattice& lattice = engine->lattice;
    lattice.clearTetra();
    lattice.type = kLatticeTetra;
    KalvexTest::buildTetraGrid(lattice, g.x, g.y, g.z, kTetraCubes);
    std::vector<int> ids;
    for (const Tetrahedron& t : lattice.tetrahedra)
        ids.push_back(t.getId());
    KXMesh& mesh = engine->fragment.mesh;
    mesh = KXMesh();
    writeInsideTetrahedra(mesh, ids, lattice.tetrahedra, 1);
    mesh.addValidFlags(kMeshFaces);
    for (Tetrahedron& t : lattice.tetrahedra) {
        for (int side = 0; side < 4; ++side)
            t.addFace(side, 4 * t.getId() + side);
        t.updateBox(mesh);
    }
    finishFragments(*engine, lattice.tetrahedra, g);
    return engine;
}

// One Voronoi cell per unit cube, each its own closed polyhedron in the fragment mesh.
inline std::unique_ptr<KXShatter> voronoiEngine(const GridSize& g) {
    auto engine = newEngine();
    Lattice& lattice = engine->lattice;
    lattice.type = kLatticeVoronoi;
    VoroLattice& v = lattice.voronoi;
    v.resizePoints(g.x * g.y * g.z);
    int i = 0;
    for (int x = 0; x < g.x; ++x)
        for (int y = 0; y < g.y; ++y)
            for (int z = 0; z < g.z; ++z)
                v.setPoint(i++, KXPoint3(x + 0.5f, y + 0.5f, z + 0.5f));
    v.buildCells(KXBBox(KXPoint3(0.0f), KXPoint3(float(g.x), float(g.y), float(g.z))));
    KXMesh& mesh = engine->fragment.mesh;
    mesh = KXMesh();
    for (VoroCell& cell : v.getCells()) {
        KXMesh piece;
        cell.buildMesh(piece, 1, KXMatrix4(), false);
        const int base = mesh.getNumFaces();
        for (int f = 0; f < piece.getNumFaces(); ++f)
            cell.addFace(shatterData(piece.getFace(f)).cellSide, base + f);
        if (base == 0)
            mesh = piece;
        else
            mesh += piece;
        cell.updateBox(mesh);
    }
    finishFragments(*engine, v.getCells(), g);
    return engine;
}

}  // namespace KalvexDamageTest
