/*
 * Checks how an engine accepts an input mesh and prepares it for cutting. A mesh enters through
 * setMesh, which publishes its box size as a parameter, and preShatter then caps it, numbers its
 * faces and derives the absolute tolerance. The prepared state is kept in input.valid, so a later
 * call inside that interval does no work again. Unusable meshes are refused by return value in
 * preShatter and by exception in setMesh.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "shatter/KXShatter.h"
#include "shatter/api/KXExceptions.h"
#include "shatter/api/KXParamIds.h"
#include "shatter/fragment/KXShatterFaceData.h"
#include "tests/support/Support.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;

namespace {

struct EventLog {
    std::vector<std::pair<int, int>> events;
    // Static, so that it can be installed as a plain function pointer; the log it writes to comes
    // back through user.
    static bool record(int id, int event, void* user) {
        static_cast<EventLog*>(user)->events.emplace_back(id, event);
        return false;
    }
};

std::unique_ptr<KXShatter> engineWith(KXMesh input) {
    Mesh host = KalvexTest::hostCube();
    auto engine = std::make_unique<KXShatter>(host, kModeMesh);
    // Parameters come first because setMesh writes the box size into them, and the box has to be
    // calculated before the mesh is handed over because setMesh reads it.
    engine->initAllParams(true, false, false);
    input.calcBBox(true);
    engine->setMesh(std::move(input), false);
    return engine;
}

// A unit box without its top (z = 1) side.
KXMesh openBox() {
    KalvexTest::ShapeData d = KalvexTest::boxData(KXPoint3(0.0f), KXPoint3(1.0f));
    // A triangle goes if all three corners lie on the top; those of the upright sides touch it
    // with two at most and stay. The exact comparison works because the coordinate is the very
    // 1.0f passed in.
    std::erase_if(d.tris, [&](const KalvexTest::ShapeData::Tri& t) {
        return d.points[static_cast<std::size_t>(t.v[0])].z == 1.0f &&
               d.points[static_cast<std::size_t>(t.v[1])].z == 1.0f &&
               d.points[static_cast<std::size_t>(t.v[2])].z == 1.0f;
    });
    return KalvexTest::toKXMesh(d);
}

float absErr(KXShatter& e) {
    // A throwaway interval, so that reading the tolerance narrows nothing the tests compare.
    Interval local = FOREVER;
    return e.params.getFloat(kParamAbsErr, 0, local);
}

}  // namespace

TEST(InputStageTest, PreShatterCleansOncePerInputValidity) {
    auto engine = engineWith(KalvexTest::cube(2.0f));
    EventLog log;
    engine->params.setExternalHandler(&EventLog::record, &log);
    // This validity and the three seeds are markers: a refused call must leave the slice validity
    // alone, and a real preparation must wipe both.
    engine->fragment.sliceValid = FOREVER;
    engine->lattice.voronoi.resizePoints(3);

    // Time 0 lies outside 10..20, and NEVER contains no time at all, so both calls are turned down
    // before any work.
    Interval outside(10, 20);
    EXPECT_FALSE(engine->preShatter(0, outside));
    Interval never = NEVER;
    EXPECT_FALSE(engine->preShatter(0, never));
    EXPECT_EQ(engine->fragment.sliceValid, FOREVER);

    Interval valid(-10, 10);
    ASSERT_TRUE(engine->preShatter(0, valid));
    EXPECT_EQ(valid, Interval(-10, 10));
    EXPECT_TRUE(engine->fragment.sliceValid.Empty());
    EXPECT_EQ(engine->lattice.voronoi.getNumPoints(), 0);
    EXPECT_FLOAT_EQ(absErr(*engine), 2.0f * 0.001f);  // the shortest edge, a cube side
    EXPECT_EQ(log.events.back(), (std::pair<int, int>{kParamAbsErr, kParamEventValueSet}));
    // Preparation stores in each face its own index in the input mesh.
    for (int f = 0; f < engine->input.mesh.getNumFaces(); ++f) {
        KXShatterFaceData data;
        ASSERT_TRUE(engine->input.mesh.getFace(f).findFaceDataMap()->getFaceData(data));
        EXPECT_EQ(data.inputFace, f);
    }

    // Within the input validity nothing is done again.
    log.events.clear();
    // Time 3 is inside the -10..10 kept from the first call, so no parameter is written; the
    // stored validity still shrinks to the caller's narrower interval.
    Interval later(-5, 5);
    EXPECT_TRUE(engine->preShatter(3, later));
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(engine->input.valid, Interval(-5, 5));
}

TEST(InputStageTest, OpenInputIsCappedAndItsTreeRebuilt) {
    auto engine = engineWith(openBox());
    engine->input.mesh.buildTriIndex(true);  // a tree of the open mesh, stale once capped
    Interval valid = FOREVER;
    ASSERT_TRUE(engine->preShatter(0, valid));
    KalvexTest::expectClosed(engine->input.mesh);
    // The centre's rays leave through the new cap: only a tree that holds it sees them.
    EXPECT_TRUE(isPointInsideMesh(KXPoint3(0.5f), engine->input.mesh, 1e-4f));
    // The cap lies in the plane of the opening, so the box keeps its height.
    EXPECT_EQ(engine->input.mesh.getBBox().pmax.z, 1.0f);
}

TEST(InputStageTest, UnusableInputsAreRefused) {
    struct Case {
        const char* name;
        KXMesh mesh;
        bool cap;
    };
    // A single triangle, which cannot enclose a volume even with capping on.
    KalvexTest::ShapeData flat;
    flat.addPoint({0, 0, 0}), flat.addPoint({1, 0, 0}), flat.addPoint({0, 1, 0});
    flat.addTri(0, 1, 2, 1);
    KXMesh broken = KalvexTest::cube();
    broken.setVertex(3, KXPoint3(std::nanf(""), 0.0f, 0.0f));
    Case cases[] = {{"three faces", KalvexTest::toKXMesh(flat), true},
                    {"not finite", std::move(broken), true},
                    {"open, capping off", openBox(), false}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto engine = engineWith(std::move(c.mesh));
        // Capping stays on for the first two cases, so that their refusal cannot be put down to an
        // open border.
        engine->params.setParam(kParamMeshPreCap, 0, c.cap ? 1 : 0, NEVER, 0);
        Interval valid = FOREVER;
        EXPECT_FALSE(engine->preShatter(0, valid));
        // A refusal stores no validity, so the next call tries again, and the caller's interval is
        // left untouched.
        EXPECT_TRUE(engine->input.valid.Empty());
        EXPECT_EQ(valid, FOREVER);
    }
}

TEST(InputStageTest, SetMeshAnnouncesThePlacementAndRefusesNoSelection) {
    auto engine = engineWith(KalvexTest::cube(2.0f));
    KXPoint3 size;
    Interval valid = FOREVER;
    engine->params.getParam(kParamInputBoxSize, 0, size, valid, 0);
    EXPECT_EQ(size, KXPoint3(2.0f));

    // A default mesh has no box to place, which raises its own exception type.
    EXPECT_THROW(engine->setMesh(KXMesh(), false), InputMeshBoxException);
    engine->params.getParam(kParamInputBoxSize, 0, size, valid, 0);
    EXPECT_EQ(size, KXPoint3(0.0f));  // defined before the refusal

    KXMesh open = openBox();
    open.calcBBox(true);
    engine->params.setParam(kParamMeshPreCap, 0, 0, NEVER, 0);
    // With true the mesh is checked at once and an open one throws; engineWith passes false and
    // gets the same box accepted, leaving the refusal to preShatter.
    EXPECT_THROW(engine->setMesh(std::move(open), true), InputMeshException);

    KXMesh cube = KalvexTest::cube();
    cube.calcBBox(true);
    EXPECT_TRUE(engine->setMesh(std::move(cube), true));
    // On this path each face's smoothing value carries the face number.
    EXPECT_EQ(engine->input.mesh.getFace(5).smoothing, 5);
}
