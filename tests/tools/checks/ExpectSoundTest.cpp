#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "tests/support/Checks.h"
#include "tests/support/Shapes.h"

using namespace Kalvex;

namespace {

// The shared awkward shapes are sound, each part a piece and a cavity part of its box.
TEST(ExpectSound, PassesTheSharedShapes) {
    const KXMesh shapes[] = {KalvexTest::cube(),     KalvexTest::hollowBox(),
                             KalvexTest::torus(),    KalvexTest::nestedPipes(),
                             KalvexTest::thinPane(), KalvexTest::scatteredIslands()};
    for (const KXMesh& mesh : shapes)
        KalvexTest::expectSound(mesh, KalvexTest::meshVolume(mesh));
}

TEST(ExpectSound, FailsAMeshWithAFaceGoneAndNamesTheCause) {
    KXMesh mesh = KalvexTest::cube();
    mesh.getFaces().back().flags |= kFaceDeleted;
    EXPECT_NONFATAL_FAILURE(KalvexTest::expectSound(mesh), "open or non-manifold edges");
}

}  // namespace
