/*
 * Fills a parameter store through the default setters and reads it back, to pin down which ids
 * exist, under which type and with which values. The flags passed to the setters decide which
 * groups get defined and switched on, while the input frame supplies the numbers for the
 * placement, the size and the gizmo matrices.
 */
#include "shatter/params/ParamDefaults.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "shatter/api/KXParamIds.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;

namespace {

InputFrame frameOf(KXPoint3 lo, KXPoint3 hi) {
    return InputFrame{KXBBox(lo, hi), true};
}

// How many of the six typed maps hold the id.
int typesHolding(const ParamStore& s, int id) {
    // Each isDefined adds 0 or 1, so 1 means a single type owns the id, 0 that it was missed and 2
    // or more that several types define it.
    return s.isDefined<int>(id) + s.isDefined<float>(id) + s.isDefined<KXPoint3>(id) +
           s.isDefined<KXMatrix4>(id) + s.isDefined<NodeInput>(id) + s.isDefined<Texmap*>(id);
}

KXPoint3 diagonal(ParamStore& s, int id) {
    KXMatrix4 m;
    Interval valid = FOREVER;
    s.getParam(id, 0, m, valid, 0);
    return {m.at(0, 0), m.at(1, 1), m.at(2, 2)};
}

}  // namespace

TEST(ParamDefaultsTest, EveryIdIsDefinedOnceUnderOneType) {
    ParamStore s;
    initAllParams(s, frameOf(KXPoint3(0.0f), KXPoint3(1.0f)), true, false, false);
    // Both ends are included: 19 + 40 + 31 + 28 = 118 ids.
    const int ranges[][2] = {{1, 19}, {10001, 10040}, {20001, 20031}, {30001, 30028}};
    for (const auto& r : ranges)
        for (int id = r[0]; id <= r[1]; ++id)
            EXPECT_EQ(typesHolding(s, id), 1) << id;
    Interval valid = FOREVER;
    EXPECT_FLOAT_EQ(s.getFloat(kParamVoronoiIrrNoiseRoughness, 0, valid), 0.15f);
    EXPECT_EQ(s.getInt(kParamDamageNoiseReturnType, 0, valid), 2);
    EXPECT_EQ(s.getCount<KXPoint3>(kParamVoronoiCustomPoints), 0);
    EXPECT_EQ(s.getCount<NodeInput>(kParamVoronoiObjectObjList), 0);
    // Still unlimited after the reads above, so the values read carry no time limit.
    EXPECT_EQ(valid, FOREVER);
}

TEST(ParamDefaultsTest, NewEngineDefaultsLeaveDamageAndClustersUndefined) {
    ParamStore s;
    setDefaultParams(s, frameOf(KXPoint3(0.0f), KXPoint3(1.0f)), true, false, false);
    Interval valid = FOREVER;
    EXPECT_EQ(s.getInt(kParamDamageGo, 0, valid), 0);
    EXPECT_EQ(s.getInt(kParamFragmentType, 0, valid), 1);
    EXPECT_THROW(s.getFloat(kParamDamageRandom, 0, valid), std::out_of_range);

    setDefaultParams(s, frameOf(KXPoint3(0.0f), KXPoint3(1.0f)), true, true, true);
    EXPECT_EQ(s.getInt(kParamClustersGo, 0, valid), 0);
    EXPECT_FLOAT_EQ(s.getFloat(kParamDamageRandom, 0, valid), 0.0f);

    initAllParams(s, frameOf(KXPoint3(0.0f), KXPoint3(1.0f)), false, true, false);
    EXPECT_EQ(s.getInt(kParamDamageGo, 0, valid), 1);
    EXPECT_EQ(s.getInt(kParamFragmentGo, 0, valid), 0);
    EXPECT_EQ(s.getInt(kParamFragmentType, 0, valid), 0);
}

TEST(ParamDefaultsTest, InputBoxGivesPlacementAndGizmoScales) {
    struct Case {
        KXPoint3 size, gizmo;
    };
    // The gizmo grows by 5 % of the longest side on every axis: 10 adds 0.5, so 4 becomes 4.5; 2
    // adds 0.1, so 1 becomes 1.1.
    for (const Case& c :
         {Case{{10, 4, 2}, {10.5f, 4.5f, 2.5f}}, Case{{2, 2, 1}, {2.1f, 2.1f, 1.1f}}}) {
        ParamStore s;
        // Off the origin, so the placement has a shift to show: for size 10, 4, 2 the centre is
        // (6, 0, 4) and row 3 holds (-6, 0, -4).
        const KXPoint3 lo(1.0f, -2.0f, 3.0f);
        const InputFrame frame = frameOf(lo, lo + c.size);
        initAllParams(s, frame, true, false, false);
        for (int id : {kParamDamageGizmoTM, kParamClustersGizmoTM}) {
            KXPoint3 d = diagonal(s, id);
            EXPECT_FLOAT_EQ(d.x, c.gizmo.x);
            EXPECT_FLOAT_EQ(d.y, c.gizmo.y);
            EXPECT_FLOAT_EQ(d.z, c.gizmo.z);
        }
        KXPoint3 size;
        KXMatrix4 placement;
        Interval valid = FOREVER;
        s.getParam(kParamInputBoxSize, 0, size, valid, 0);
        s.getParam(kParamInputTM, 0, placement, valid, 0);
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(placement.getRow(3), -(lo + c.size * 0.5f));
    }

    // Without a box the placement is the identity and the size zero.
    ParamStore s;
    initFragmentParams(s, InputFrame{KXBBox(KXPoint3(0.0f), KXPoint3(1.0f)), false}, {});
    // Starts at 5 so that a read which wrote nothing would fail the check for zero.
    KXPoint3 size(5.0f);
    KXMatrix4 placement;
    Interval valid = FOREVER;
    s.getParam(kParamInputBoxSize, 0, size, valid, 0);
    s.getParam(kParamInputTM, 0, placement, valid, 0);
    EXPECT_EQ(size, KXPoint3(0.0f));
    EXPECT_TRUE(placement.isIdentity());
}
