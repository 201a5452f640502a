/*
 * Checks how stored parameters turn into the settings of a cut: tolerances, clean-up switch and
 * inner material, read at one time and narrowed to the range where they hold.
 */
#include <gtest/gtest.h>

#include "shatter/api/KXParamIds.h"
#include "shatter/fragment/CutScale.h"
#include "shatter/fragment/CutSettings.h"
#include "shatter/params/ParamStore.h"

using namespace Kalvex::Shatter;

TEST(CutSettingsTest, ReadOnTheCallingThread) {
    ParamStore params;
    params.define(kParamAbsErr, 0.01f, FOREVER, 1);
    params.define(kParamRelativeError, 0.001f, FOREVER, 1);
    params.define(kParamMeshMaxPrecision, 0, FOREVER, 1);
    params.define(kParamMeshDeleteCollinear, 1, FOREVER, 1);
    params.define(kParamMeshMaterialId, 3, Interval(0, 100), 1);
    Interval material = FOREVER;
    CutSettings s = readCutSettings(params, 10, material, CutScale());
    EXPECT_EQ(s.distanceTolerance, 0.01f);
    EXPECT_EQ(s.flatnessTolerance, 0.001f);
    EXPECT_TRUE(s.finalCleanup);
    EXPECT_EQ(s.innerMaterial, 2);
    // The range goes in as FOREVER and comes back as the 0 to 100 over which the material
    // parameter was defined.
    EXPECT_EQ(material, Interval(0, 100));

    params.setParam(kParamMeshMaxPrecision, 0, 1, NEVER, 0);
    params.setParam(kParamMeshMaterialId, 0, 0, NEVER, 0);
    s = readCutSettings(params, 10, material, CutScale());
    // With the precision switch on, the stored 0.01 and 0.001 no longer count.
    EXPECT_EQ(s.distanceTolerance, kMaxPrecisionTolerance);
    EXPECT_EQ(s.flatnessTolerance, kMaxPrecisionTolerance);
    EXPECT_EQ(s.innerMaterial, 0);
}

TEST(CutSettingsTest, TheMaterialSettingCountsFromOne) {
    // Only positive settings lose one: 5 gives 4, while -2 passes through.
    const int cases[][2] = {{1, 0}, {0, 0}, {5, 4}, {-2, -2}};
    for (const auto& c : cases)
        EXPECT_EQ(innerMaterialFromSetting(c[0]), c[1]) << c[0];
}
