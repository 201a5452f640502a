#include <memory>

#include <gtest/gtest.h>

#include "shatter/KXShatter.h"
#include "shatter/api/KXExceptions.h"
#include "shatter/api/KXParamEvents.h"
#include "shatter/api/KXParamIds.h"
#include "tests/support/Support.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;

namespace {

// The modifier writes its block's absolute tolerance back over the one the input preparation
// derives from the shortest edge: the engine cuts with the user's setting, whatever the size.
struct BlockTolerance {
    ParamStore* params;
    static bool writeBack(int id, int event, void* user) {
        if (id != kParamAbsErr || event != kParamEventValueSet)
            return true;
        ParamStore& p = *static_cast<BlockTolerance*>(user)->params;
        p.setExternalHandler(nullptr, nullptr);
        p.setParam(kParamAbsErr, 0, 0.001f, FOREVER, 0);
        p.setExternalHandler(&writeBack, user);
        return true;
    }
};

struct Fracture {
    float side;
    float offset;   // of the box centre from the pivot, on every axis
    float stretch;  // percent, on every axis
    int cells;
};

std::unique_ptr<KXShatter> fractured(const Fracture& f, BlockTolerance& block) {
    Mesh host = KalvexTest::hostCube();
    auto engine = std::make_unique<KXShatter>(host, kModeMesh);
    engine->initAllParams(true, false, false);
    ParamStore& p = engine->params;
    p.setParam(kParamFragmentType, 0, f.cells > 0 ? kLatticeVoronoi : kLatticeTetra, FOREVER, 0);
    p.setParam(kParamVoronoiType, 0, kVoronoiIrregular, FOREVER, 0);
    p.setParam(kParamVoronoiIrrNum, 0, f.cells, FOREVER, 0);
    p.setParam(kParamFragmentStretching, 0, KXPoint3(f.stretch), FOREVER, 0);
    const KXPoint3 lo(f.offset - 0.5f * f.side), hi(f.offset + 0.5f * f.side);
    KXMesh box = KalvexTest::toKXMesh(KalvexTest::boxData(lo, hi));
    box.calcBBox(true);
    engine->setMesh(std::move(box), false);
    block.params = &p;
    p.setExternalHandler(&BlockTolerance::writeBack, &block);
    Interval valid = FOREVER;
    engine->modify(0, valid);
    return engine;
}

}  // namespace

// Every cell of a box holds a closed piece of it, and the pieces add up to the box: on a model
// far smaller than the tolerance the user set, under a strong stretch, and far from the pivot.
TEST(FragmentScaleTest, PiecesAddUpAtAnyScale) {
    const Fracture cases[] = {
        {1e-3f, 0.0f, 0.0f, 50},   // a thousandth of the tolerance's size per piece
        {1e-3f, 0.0f, 99.0f, 50},  // tiny and stretched: cells far below unit size
        {1.0f, 0.0f, 99.0f, 100},  // sides large on the mesh, small in the lattice
        {1e6f, 0.0f, 0.0f, 50},    // the tolerance far below the rounding
        {100.0f, 1e4f, 0.0f, 50},  // the rounding at the model near the tolerance
        {1e-3f, 0.0f, 0.0f, 0},    // tetrahedra narrower than the tolerance
    };
    for (const Fracture& f : cases) {
        SCOPED_TRACE(testing::Message()
                     << "side " << f.side << " offset " << f.offset << " stretch " << f.stretch);
        BlockTolerance block{};
        auto engine = fractured(f, block);
        const KXMesh& pieces = engine->fragment.mesh;
        if (f.cells > 0) {
            EXPECT_EQ(engine->fragment.numFragments, f.cells);
        }
        KalvexTest::expectClosed(pieces);
        const double side = f.side;
        KalvexTest::expectVolume(pieces, side * side * side, 1e-5);
    }
}

// Where the floats' spacing is too coarse for the model's size the cut is refused, with a
// message the modifier shows, rather than written as unsound pieces.
TEST(FragmentScaleTest, TooFarFromThePivotIsRefused) {
    BlockTolerance block{};
    try {
        fractured({100.0f, 1e7f, 0.0f, 50}, block);
        FAIL() << "the cut was not refused";
    } catch (const CancelFragmentException& e) {
        EXPECT_STREQ(e.what(), kMsgTooFarFromPivot);
    }
}
