/*
 * Builds each shared shape and checks that it is closed, has an edge on every side, encloses the
 * expected volume and splits into the expected number of elements.
 */
#include <cmath>
#include <functional>
#include <numbers>

#include <gtest/gtest.h>

#include "tests/support/Support.h"

using namespace Kalvex;
using namespace KalvexTest;

namespace {

// Sums n triangles with two sides r and the angle 2 * pi / n between them: r = 1 and n = 4 give 2.
// The pipes have flat sides, so a circle's area would be too large.
double ngonArea(double r, int n) {
    return 0.5 * n * r * r * std::sin(2.0 * std::numbers::pi / n);
}

struct ShapeCase {
    const char* name;
    std::function<KXMesh()> build;
    double volume;
    int elements;
};

}  // namespace

// The shared shapes are what every other mesh test trusts: closed, outward, with edges on every
// side, and as many elements as there are separate bodies.
TEST(Shapes, AreClosedWithTheirVolumeAndElements) {
    const double pipes =
        (ngonArea(3, 24) - ngonArea(2, 24)) + (ngonArea(1, 24) - ngonArea(0.5, 24));
    const ShapeCase cases[] = {
        {"cube", [] { return cube(1.0f); }, 1.0, 1},
        {"hollow box", [] { return hollowBox(); }, 8.0 - 1.0, 2},
        {"nested pipes", [] { return nestedPipes(24); }, pipes, 2},
        {"thin pane", [] { return thinPane(); }, 4.0 * 0.01, 1},
        {"islands", [] { return scatteredIslands(6); }, 6 * 0.25 * 0.25 * 0.25, 6},
        {"torus", [] { return torus(2.0f, 0.5f, 24, 12); }, -1.0, 1},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        KXMesh mesh = c.build();
        expectClosed(mesh);
        EXPECT_FALSE(mesh.hasOpenEdges());
        for (const KXFace& f : mesh.getFaces()) {
            for (int e : f.e)
                EXPECT_GE(e, 0);
        }
        // The torus has no exact figure and carries -1, so only the sign is checked, which still
        // catches faces turned inward.
        if (c.volume > 0)
            expectVolume(mesh, c.volume);
        else
            EXPECT_GT(meshVolume(mesh), 0.0);
        mesh.buildPolygons(true);
        mesh.buildElements(true);
        EXPECT_EQ(mesh.getNumElements(), c.elements);
    }
}
