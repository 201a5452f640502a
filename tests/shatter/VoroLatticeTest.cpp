/*
 * Checks that a lattice of Voronoi cells fills its box without gaps or overlaps, mostly by summing
 * cell volumes rather than by comparing single vertices. Each test loads points into a lattice,
 * calls buildCells with an input box and then reads back the cells or the box the lattice settled
 * on. The expected sum is the volume of that box plus a small pad on every side. Other tests
 * compare ids, neighbours, random state and exact vertices across copies and thread counts.
 */
#include "shatter/lattice/VoroLattice.h"

#include "mesh/parallel/KXParallel.h"
#include "shatter/KXRandom.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

using namespace Kalvex;
using namespace Kalvex::Shatter;

namespace {

// Sets the points in input order, so point i belongs to cell i; the caller still has to run
// buildCells.
VoroLattice latticeOf(const std::vector<KXPoint3>& points) {
    VoroLattice lattice;
    lattice.resizePoints(static_cast<int>(points.size()));
    for (int i = 0; i < static_cast<int>(points.size()); ++i)
        lattice.setPoint(i, points[static_cast<std::size_t>(i)]);
    return lattice;
}

// Volume of a cell from its fanned sides, each triangle with the seed (the origin of the
// cell's vertices) as apex.
double cellVolume(const VoroCell& cell) {
    double volume = 0.0;
    const auto& v = cell.getVertices();
    for (const VoroFace& f : cell.getVoroFaces()) {
        // A side with n vertices gives n - 2 triangles: a quad runs k = 1 and 2. Writing k + 1 <
        // size avoids the unsigned wrap that size - 1 would have on an empty side.
        for (std::size_t k = 1; k + 1 < f.vertices.size(); ++k) {
            const KXPoint3 &a = v[static_cast<std::size_t>(f.vertices[0])],
                           &b = v[static_cast<std::size_t>(f.vertices[k])],
                           &c = v[static_cast<std::size_t>(f.vertices[k + 1])];
            // The triple product is six times the signed volume of the tetrahedron. Its absolute
            // value makes the sum independent of the winding of a side, which holds as long as the
            // seed lies within the convex cell.
            volume += std::fabs(static_cast<double>((a ^ b).x * c.x + (a ^ b).y * c.y +
                                                    (a ^ b).z * c.z)) /
                      6.0;
        }
    }
    return volume;
}

double totalVolume(const VoroLattice& lattice) {
    double sum = 0.0;
    for (const VoroCell& c : lattice.getCells())
        sum += cellVolume(c);
    return sum;
}

const KXBBox kUnitBox(KXPoint3(0.0f), KXPoint3(1.0f));

}  // namespace

TEST(VoroLatticeTest, TwoPointsShareOneFace) {
    VoroLattice lattice = latticeOf({{0.25f, 0.5f, 0.5f}, {0.75f, 0.5f, 0.5f}});
    lattice.buildCells(kUnitBox);
    ASSERT_EQ(lattice.getNumCells(), 2);
    for (int i = 0; i < 2; ++i) {
        const VoroCell& cell = lattice.getCells()[static_cast<std::size_t>(i)];
        EXPECT_EQ(cell.getId(), i);
        int towardsOther = 0;
        for (int side = 0; side < cell.getNumSides(); ++side) {
            ShatterElement* n = cell.getNeighbour(side);
            if (n) {
                ++towardsOther;
                EXPECT_EQ(n->getId(), 1 - i);
                EXPECT_NEAR(cell.faceNormal(side).x, i == 0 ? 1.0f : -1.0f, 1e-6f);
            }
        }
        EXPECT_EQ(towardsOther, 1);
        // Five box walls and the shared plane at x = 0.5.
        EXPECT_EQ(cell.getNumSides(), 6);
    }
    // The padded box holds 1.0002 cubed, about 1.0006, which still lies within the tolerance.
    EXPECT_NEAR(totalVolume(lattice), 1.0, 1e-3);
}

TEST(VoroLatticeTest, AwkwardPointSetsAllKeepTheirVolume) {
    struct Case {
        const char* name;
        std::vector<KXPoint3> points;
        KXBBox input;
        std::vector<int> empty;  // cells that must stay empty
    };
    const float nan = std::nanf("");
    // Of two equal points the first keeps the cell, so index 2 is empty and index 0 is not. A
    // point with a NaN coordinate gets no geometry either, yet both keep their slot and id.
    const std::vector<Case> cases = {
        {"equal points",
         {{0.5f, 0.5f, 0.5f}, {0.2f, 0.2f, 0.2f}, {0.5f, 0.5f, 0.5f}},
         kUnitBox,
         {2}},
        {"on the upper walls",
         {{1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 0.5f, 0.5f}},
         kUnitBox,
         {}},
        {"flat container",
         {{0.1f, 0.2f, 0.0f}, {0.8f, 0.3f, 0.0f}, {0.4f, 0.9f, 0.0f}},
         KXBBox(KXPoint3(0.0f), KXPoint3(1.0f, 1.0f, 0.0f)),
         {}},
        {"collinear and flat",
         {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}},
         KXBBox(),
         {}},
        {"one point, no box", {{3.0f, 4.0f, 5.0f}}, KXBBox(), {}},
        {"not finite", {{0.5f, 0.5f, 0.5f}, {nan, 0.0f, 0.0f}}, kUnitBox, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VoroLattice lattice = latticeOf(c.points);
        lattice.buildCells(c.input);
        ASSERT_EQ(lattice.getNumCells(), static_cast<int>(c.points.size()));
        for (int i = 0; i < lattice.getNumCells(); ++i) {
            const bool mustBeEmpty = std::find(c.empty.begin(), c.empty.end(), i) != c.empty.end();
            EXPECT_EQ(lattice.getCells()[static_cast<std::size_t>(i)].hasGeometry(), !mustBeEmpty)
                << "cell " << i;
            EXPECT_EQ(lattice.getCells()[static_cast<std::size_t>(i)].getId(), i);
        }
        // The kept cells fill the container: the box padded by a hair of its largest side.
        const KXBBox& box = lattice.getBox();
        const double largest = std::max({box.width(0), box.width(1), box.width(2)});
        // The floor of 1e-4 keeps a box without extent from having no volume. The flat container
        // has sides 1, 1 and 0, hence 1.0002 * 1.0002 * 0.0002, about 0.0002.
        const double pad = std::max(largest * 1e-4, 1e-4);
        double expected = 1.0;
        for (int k = 0; k < 3; ++k)
            expected *= static_cast<double>(box.width(k)) + 2.0 * pad;
        // The absolute term leaves room for tiny volumes: a single point without a box expects
        // only 0.0002 cubed, or 8e-12.
        EXPECT_NEAR(totalVolume(lattice), expected, expected * 1e-3 + 1e-9);
    }
}

TEST(VoroLatticeTest, RegularGridIsComputedWhole) {
    // Cospherical points everywhere: the hardest case for the cell computation.
    std::vector<KXPoint3> points;
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j)
            for (int k = 0; k < 12; ++k)
                points.emplace_back(i / 11.0f, j / 11.0f, k / 11.0f);
    VoroLattice lattice = latticeOf(points);
    lattice.buildCells(kUnitBox);
    for (const VoroCell& c : lattice.getCells())
        ASSERT_TRUE(c.hasGeometry());
    EXPECT_NEAR(totalVolume(lattice), 1.0002 * 1.0002 * 1.0002, 1e-3);
}

TEST(VoroLatticeTest, NoPointsLeaveCellsAndAFarPointWidensTheBox) {
    VoroLattice lattice = latticeOf({{0.5f, 0.5f, 0.5f}});
    lattice.buildCells(kUnitBox);
    lattice.clearPoints();
    lattice.buildCells(kUnitBox);
    EXPECT_EQ(lattice.getNumCells(), 1);

    VoroLattice far = latticeOf({{0.5f, 0.5f, 0.5f}, {10.0f, 0.5f, 0.5f}});
    far.buildCells(kUnitBox);
    EXPECT_EQ(far.getBox().pmax.x, 10.0f);
}

TEST(VoroLatticeTest, CopyIsBoundToItselfAndDrawsOnAsTheSource) {
    VoroLattice source = latticeOf({{0.25f, 0.5f, 0.5f}, {0.75f, 0.5f, 0.5f}});
    source.buildCells(kUnitBox);
    source.setSeed(17);
    // One draw before the copy moves the generator past its seed, so a copy that took over only
    // the seed would repeat the first number and fail below.
    source.randomSeed31();
    VoroLattice copy(source);
    // Cells refer back to their lattice, so copying has to rebind them; otherwise they would still
    // point at the source.
    EXPECT_EQ(copy.getCells()[0].getLattice(), &copy);
    EXPECT_EQ(copy.getCells()[0].getNeighbour(5) == nullptr,
              source.getCells()[0].getNeighbour(5) == nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(copy.randomSeed31(), source.randomSeed31());
}

TEST(VoroLatticeTest, SeededSweepOfAwkwardPointSetsKeepsTheVolume) {
    // Points snapped to a coarse grid (many equal), on the box walls, and flat boxes.
    KXRandomEngine g(11);
    for (int run = 0; run < 60; ++run) {
        const bool flat = run % 3 == 0;
        const int n = 1 + static_cast<int>(randomInt(g, 300, 0));
        std::vector<KXPoint3> points;
        for (int i = 0; i < n; ++i) {
            // Rounding a value between 0 and 4 and dividing by 4 leaves five positions per axis,
            // thus at most 125 distinct points, or 25 in a flat run. A larger n forces duplicates.
            KXPoint3 p(std::round(randomFloat(g, 4.0f, 0.0f)) / 4.0f,
                       std::round(randomFloat(g, 4.0f, 0.0f)) / 4.0f,
                       flat ? 0.0f : std::round(randomFloat(g, 4.0f, 0.0f)) / 4.0f);
            points.push_back(p);
        }
        VoroLattice lattice = latticeOf(points);
        lattice.buildCells(KXBBox(KXPoint3(0.0f), KXPoint3(1.0f, 1.0f, flat ? 0.0f : 1.0f)));
        const KXBBox& box = lattice.getBox();
        const double largest = std::max({box.width(0), box.width(1), box.width(2)});
        const double pad = std::max(largest * 1e-4, 1e-4);
        double expected = 1.0;
        for (int k = 0; k < 3; ++k)
            expected *= static_cast<double>(box.width(k)) + 2.0 * pad;
        ASSERT_NEAR(totalVolume(lattice), expected, expected * 1e-3) << "run " << run;
    }
}

TEST(VoroLatticeTest, SameCellsOnAnyNumberOfThreads) {
    KXRandomEngine g(5);
    std::vector<KXPoint3> points;
    points.reserve(3000);
    for (int i = 0; i < 3000; ++i)
        points.emplace_back(randomFloat(g, 1, -1), randomFloat(g, 1, -1), randomFloat(g, 1, -1));
    auto build = [&] {
        VoroLattice lattice = latticeOf(points);
        lattice.buildCells(KXBBox(KXPoint3(-1.0f), KXPoint3(1.0f)));
        return lattice;
    };
    const VoroLattice parallel = build();
    // With the scheduler terminated, the second build has to do without its worker threads. It is
    // started again before the comparisons, because a failing ASSERT leaves the test at once and
    // later tests would then run without it.
    g_taskScheduler.terminate();
    const VoroLattice serial = build();
    g_taskScheduler.initialize();
    for (int i = 0; i < serial.getNumCells(); ++i) {
        const VoroCell &a = serial.getCells()[static_cast<std::size_t>(i)],
                       &b = parallel.getCells()[static_cast<std::size_t>(i)];
        // The comparison is exact, with no tolerance: neither vertices nor their order may depend
        // on how the work was split.
        ASSERT_EQ(a.getVertices(), b.getVertices()) << i;
        ASSERT_EQ(a.getNumSides(), b.getNumSides()) << i;
        for (int s = 0; s < a.getNumSides(); ++s)
            ASSERT_EQ(a.getVoroFaces()[static_cast<std::size_t>(s)].vertices,
                      b.getVoroFaces()[static_cast<std::size_t>(s)].vertices);
    }
}
