#include <cfloat>
#include <cstring>

#include "tests/plugins/shatter/ShatterFixture.h"

namespace {

struct ClampCase {
    const MCHAR* name;
    float given;
    float kept;
};

TEST_F(ShatterTest, TheAccessorClampsWrittenValuesToItsOwnRanges) {
    auto* mod = static_cast<KalvexShatter*>(cd->Create(FALSE));
    IParamBlock2* pb = mod->pblock;
    const ClampCase cases[] = {
        {L"clusters_seed", 0, 1},
        {L"clusters_seed", 150, 99},
        {L"damage_all_inner", 5, 1},
        {L"clusters_bias", 1.0f, 1.0f},  // its range ends at 0.99, its clamp at 1
        {L"abs_err", 0.0f, FLT_MIN},
        {L"voronoi_object_percentage", 150, 150},  // the accessor without a range
        {L"max_tet_amount", 10, 1000},
        {L"voronoi_rad_rays_twist", -500.0f, -180.0f},
    };
    for (const ClampCase& c : cases) {
        const ParamDef* def = pb->GetDesc()->FindParam(c.name);
        ASSERT_NE(def, nullptr) << c.name;
        if (IsFloatType(def->type)) {
            pb->SetValue(def->id, 0, c.given);
            EXPECT_EQ(pb->GetFloat(def->id), c.kept) << c.name;
        } else {
            pb->SetValue(def->id, 0, static_cast<int>(c.given));
            EXPECT_EQ(pb->GetInt(def->id), static_cast<int>(c.kept)) << c.name;
        }
    }
    mod->DeleteThis();
}

TEST_F(ShatterTest, ANewModifierHasTheBlockDefaultsAndNames) {
    auto* mod = static_cast<KalvexShatter*>(cd->Create(FALSE));
    IParamBlock2* pb = mod->pblock;
    EXPECT_EQ(pb->NumParams(), 131);
    EXPECT_EQ(pb->GetInt(kVoronoiUniNum), 200);
    EXPECT_EQ(pb->GetInt(kVoronoiIrrNum), 200);
    EXPECT_EQ(pb->GetFloat(kVoronoiRadRadius), 50.0f);
    EXPECT_STREQ(pb->GetStr(kExplodeSuffix), L"_s_");
    // Two parameters are called tesselate; by name the float is found.
    EXPECT_EQ(pb->GetDesc()->FindParam(L"tesselate")->id, kTesselateAmount);
    EXPECT_NE(pb->GetDesc()->FindParam(L"voronoi_rad_rings_streght"), nullptr);
    EXPECT_EQ(mod->GetParamBlockByID(1), nullptr);
    EXPECT_EQ(mod->GetParamBlock(5), pb);
    EXPECT_EQ(mod->SubNumToRefNum(0), -1);
    EXPECT_EQ(mod->SubNumToRefNum(6), 6);
    EXPECT_EQ(mod->GetReference(7), nullptr);
    EXPECT_EQ(mod->SubAnimName(3), MSTR(L"Damage Gizmo"));
    MSTR name;
    mod->GetClassName(name);
    EXPECT_EQ(name, MSTR(L"Kalvex Shatter"));
    mod->DeleteThis();
}

// The version chunk's bytes inside a saved scene: the id, the length of 6 + 8, the data.
const uint8_t kVersionChunkBytes[] = {0xE8, 0x03, 14, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0};

size_t findBytes(const std::vector<uint8_t>& data, const uint8_t* what, size_t n) {
    for (size_t i = 0; i + n <= data.size(); ++i)
        if (std::memcmp(&data[i], what, n) == 0)
            return i;
    return std::string::npos;
}

TEST_F(ShatterTest, SavingWritesVersionOnePointThreeAndOlderScenesGetTheirGizmosMoved) {
    INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(100.0f, 50.0f, 20.0f));
    applyTo(node);
    std::vector<uint8_t> saved = app().SaveScene();
    size_t at = findBytes(saved, kVersionChunkBytes, sizeof kVersionChunkBytes);
    ASSERT_NE(at, std::string::npos);

    // The same scene as a 1.3 modifier left it: loading moves nothing.
    ASSERT_TRUE(app().LoadScene(saved));
    INode* loaded = app().GetINodeByName(L"Box");
    auto* mod = static_cast<KalvexShatter*>(
        dynamic_cast<IDerivedObject*>(loaded->GetObjectRef())->GetModifier(0));
    EXPECT_EQ(mod->versionMinor, 3);
    loaded->EvalWorldState(0);
    EXPECT_EQ(gizmoValue(mod, kRefLatticeGizmo).GetTrans(), Point3(0.0f, 0.0f, 0.0f));

    // Without the chunk (its id changed, so it is skipped) the scene is 1.2: the gizmos move
    // back by the box centre on the first evaluation, the damage gizmo relative to its value.
    std::vector<uint8_t> old = saved;
    old[at] = 0xE9;
    ASSERT_TRUE(app().LoadScene(old));
    loaded = app().GetINodeByName(L"Box");
    mod = static_cast<KalvexShatter*>(
        dynamic_cast<IDerivedObject*>(loaded->GetObjectRef())->GetModifier(0));
    EXPECT_EQ(mod->versionMajor, 1);
    EXPECT_EQ(mod->versionMinor, 2);
    loaded->EvalWorldState(0);
    Point3 centre(-50.0f, -25.0f, -10.0f);
    EXPECT_EQ(gizmoValue(mod, kRefLatticeGizmo).GetTrans(), centre);
    EXPECT_EQ(gizmoValue(mod, kRefMapGizmo).GetTrans(), centre);
    Matrix3 damage = gizmoValue(mod, kRefDamageGizmo);
    EXPECT_EQ(damage.GetTrans(), centre);
    EXPECT_FLOAT_EQ(damage.GetRow(0).x, 105.0f);  // the fitted scale stays
    // A saved 1.2 modifier is written as 1.3.
    EXPECT_NE(findBytes(app().SaveScene(), kVersionChunkBytes, sizeof kVersionChunkBytes),
              std::string::npos);

    // A chunk that claims more than the modifier wrote fails the load rather than being skipped.
    std::vector<uint8_t> damaged = saved;
    damaged[at + 5] = 0x7F;
    EXPECT_FALSE(app().LoadScene(damaged));
}

}  // namespace
