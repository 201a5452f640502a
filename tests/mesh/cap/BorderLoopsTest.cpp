#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <set>

#include "mesh/KXMesh.h"
#include "mesh/cut/KXCap.h"
#include "tests/support/Support.h"

namespace Kalvex {
namespace {

using namespace KalvexTest;

constexpr float kTolerance = 1e-3f;

// A flat sheet of n x n unit squares in z = 0 with the squares (i, j) of `holes` left out.
KXMesh sheet(int n, const std::set<std::pair<int, int>>& holes) {
    ShapeData d;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            d.addPoint(KXPoint3(float(i), float(j), 0.0f));
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            if (holes.count({i, j}))
                continue;
            const int a = j * (n + 1) + i;
            d.addQuad(a, a + 1, a + n + 2, a + n + 1, 1);
        }
    }
    return toKXMesh(d);
}

std::vector<std::size_t> contourSizes(const KXCap& cap) {
    std::vector<std::size_t> sizes;
    for (const KXContour& c : cap.contours)
        sizes.push_back(c.size());
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

// Two holes meeting at one vertex stay two loops: the walk turns round at the junction.
TEST(BorderLoops, FigureEightGivesTwoLoops) {
    KXMesh mesh = sheet(4, {{1, 1}, {2, 2}});
    KXCap cap;
    ASSERT_TRUE(mesh.getPlaneBorderLoops(KXPoint3(0, 0, 1), 0.0f, kTolerance, cap, 0, 0));
    EXPECT_EQ(contourSizes(cap), (std::vector<std::size_t>{4, 4, 16}));
    ASSERT_EQ(cap.polygons.size(), 1u);
    EXPECT_EQ(cap.polygons[0].size(), 3u) << "the sheet's rim with both holes";
}

// Open chains are joined where their ends meet within the tolerance; where no end is near
// enough they are still joined to the nearest end, so that the opening gets a cap at all.
TEST(BorderLoops, BrokenChainsAreClosed) {
    struct Case {
        const char* what;
        float gap;  // from the last point back to the first, in tolerances
        std::vector<std::pair<int, int>> edges;
    } cases[] = {
        {"ends half a tolerance apart", 0.5f, {{0, 1}, {1, 2}, {2, 3}}},
        {"ends two tolerances apart", 2.0f, {{0, 1}, {1, 2}, {2, 3}}},
        {"two pieces far apart", 0.5f, {{0, 1}, {2, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KXMesh mesh(kMeshFaces);
        mesh.addVertex(0, 0, 0);
        mesh.addVertex(1, 0, 0);
        mesh.addVertex(1, 1, 0);
        mesh.addVertex(0, c.gap * kTolerance, 0);
        mesh.getVertEdges().assign(4, {});
        for (auto [a, b] : c.edges) {
            KXEdge e(a, b);
            e.face0 = 0;
            mesh.getVertEdges()[a].push_back(mesh.getNumEdges());
            mesh.getVertEdges()[b].push_back(mesh.getNumEdges());
            mesh.getEdges().push_back(e);
        }
        KXCap cap;
        ASSERT_TRUE(mesh.getPlaneBorderLoops(KXPoint3(0, 0, 1), 0.0f, kTolerance, cap, 0, 0));
        EXPECT_EQ(contourSizes(cap), (std::vector<std::size_t>{4}));
    }
}

TEST(BorderLoops, CollectGroupsLoopsByPlane) {
    // Both holes of the sheet and its rim lie in one plane, whichever way each was walked.
    KXMesh flat = sheet(5, {{1, 1}, {3, 3}});
    std::list<KXCapPlane> planes;
    ASSERT_TRUE(flat.collectBorderLoops(planes, 0, kTolerance));
    ASSERT_EQ(planes.size(), 1u);
    EXPECT_EQ(contourSizes(planes.front().cap), (std::vector<std::size_t>{4, 4, 20}));
    EXPECT_NEAR(std::fabs(planes.front().normal.z), 1.0f, 1e-6f);

    planes.clear();
    KXMesh closed = nestedPipes();
    EXPECT_FALSE(closed.collectBorderLoops(planes, 0, kTolerance)) << "a closed mesh has none";
}

}  // namespace
}  // namespace Kalvex
