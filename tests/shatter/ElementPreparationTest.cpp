/*
 * Classifies a whole tetrahedral lattice laid over a torus and checks the states against random
 * sample points. A point that lies in the mesh proves that its tetrahedron is not outside, and a
 * point off the mesh proves that it is not inside; crossing agrees with both. The classification
 * is then repeated with the task scheduler shut down, and the states must match one for one.
 */
#include <gtest/gtest.h>

#include "mesh/parallel/KXParallel.h"
#include "shatter/KXRandom.h"
#include "shatter/lattice/ElementPreparation.h"
#include "shatter/lattice/TetraGrid.h"
#include "tests/support/Support.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;

namespace {

// A jittered lattice of density cells over a torus, assembled as the fragment stage does.
Lattice latticeOver(const KXBBox& box) {
    // Only the size of the box is used, not its position, so the caller's mesh has to share the
    // lattice's centre. The factor 1.2 leaves a margin around the mesh.
    Lattice lattice;
    TetraGridSettings s;
    s.subtype = kTetraDensity;
    s.counts[0] = s.counts[1] = s.counts[2] = 5;
    s.width = box.size() * 1.2f;
    buildTetraGrid(lattice, s);
    lattice.allocateTetrahedra(lattice.getNumCellsForStats(), ElementLimit());
    int index = 0;
    for (auto& [x, plane] : lattice.grid)
        for (auto& [y, row] : plane)
            for (auto& [z, cell] : row)
                for (const auto& t : kDensityTetrahedra) {
                    // Corners are found in two steps: t[i] picks a slot in the grid cell, and that
                    // slot holds an index into lattice.vertices.
                    LatticeVertex* corners[4];
                    for (int i = 0; i < 4; ++i)
                        corners[i] = &lattice.vertices[static_cast<std::size_t>(
                            cell[static_cast<std::size_t>(t[i])])];
                    lattice.setupTetrahedron(corners, index++, 0);
                }
    return lattice;
}

bool contains(const Tetrahedron& t, const KXPoint3& p) {
    for (int side = 0; side < 4; ++side) {
        // Relies on normals that point outwards, and so on the corner order of the tetrahedron.
        // Only the sign matters, so the normal needs no unit length. A point exactly on a side
        // counts as contained.
        const KXPoint3 n = t.faceNormal(side), o = t.cornerPos(kTetraFaceVertices[side][0]);
        if (n.x * (p.x - o.x) + n.y * (p.y - o.y) + n.z * (p.z - o.z) > 0.0f)
            return false;
    }
    return true;
}

}  // namespace

TEST(ElementPreparationTest, NoElementHoldingInputIsDroppedAndNoneOutsideIsFilled) {
    KXMesh torus = KalvexTest::torus(2.0f, 0.5f, 32, 16);
    torus.calcBBox(true);
    torus.buildTriIndex(true);
    Lattice lattice = latticeOver(torus.getBBox());
    SurfaceProbe probe(torus, 1e-4f);
    KXMatrix4 toMesh;  // the torus is centred on the origin, as the lattice is
    const std::vector<int> states = classifyTetrahedra(lattice, probe, toMesh);

    KXRandomEngine g(2);
    const KXBBox box = torus.getBBox();
    int checked = 0;
    for (int i = 0; i < 800; ++i) {
        const KXPoint3 p(randomFloat(g, box.pmax.x, box.pmin.x),
                         randomFloat(g, box.pmax.y, box.pmin.y),
                         randomFloat(g, box.pmax.z, box.pmin.z));
        const bool inside = isPointInsideMesh(p, torus, 1e-4f);
        for (const Tetrahedron& t : lattice.tetrahedra) {
            if (!contains(t, p))
                continue;
            // States are looked up by tetrahedron id, not by position in the loop.
            const int state = states[static_cast<std::size_t>(t.getId())];
            ASSERT_NE(state, inside ? kStateOutside : kStateInside) << i;
            ++checked;
            // A point on a shared side lies in two tetrahedra; stopping at the first counts it
            // once.
            break;
        }
    }
    // Points that no tetrahedron contains are skipped, so without this floor of 95 percent of the
    // 800 samples the loop could pass having checked little or nothing.
    EXPECT_GT(checked, 760);

    g_taskScheduler.terminate();
    const std::vector<int> serial = classifyTetrahedra(lattice, probe, toMesh);
    // The scheduler is global, so it is started again before the comparison for whatever runs next
    // in this process.
    g_taskScheduler.initialize();
    EXPECT_EQ(serial, states);
}
