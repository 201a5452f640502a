/*
 * Saves a scene whose modifier holds a parameter block in an older layout, loads it again and
 * checks that the block comes back as version 2 with its values kept. oldLayout supplies the two
 * old descriptors, and the test swaps a block built on one of them into reference 0 before saving.
 * The checks read the modifier found in the loaded scene, not the one that was saved.
 */
#include "host/scene/ClassDesc.h"
#include "tests/plugins/cracks/CrackFixtures.h"
#include "tests/plugins/cracks/CracksFixture.h"

namespace {

// The block layouts of versions 0 and 1, registered with the real class so that a scene can be
// saved with them: ids 0 to 14, and 15 from version 1 on, in their old types.
ParamBlockDesc2& oldLayout(ClassDesc2* classDesc, int version) {
    auto param = [](ParamID id, int type, int flags) {
        ParamDef p;
        p.id = id, p.type = type, p.flags = flags;
        return p;
    };
    auto defs = [&](int count) {
        constexpr int kFloat = TYPE_FLOAT, kBool = TYPE_BOOL, kInt = TYPE_INT;
        // The index is the parameter id, so the order of this table is the layout itself; a count
        // above 16 would read past its end. Floats are made animatable, the others get no flags.
        const int types[16] = {kFloat, kFloat, kFloat, kBool,  kBool, kInt, kFloat, kBool,
                               kFloat, kBool,  kFloat, kFloat, kBool, kInt, kBool,  kBool};
        std::vector<ParamDef> out;
        out.reserve(count);
        for (int i = 0; i < count; ++i)
            out.push_back(
                param(static_cast<ParamID>(i), types[i], types[i] == kFloat ? P_ANIMATABLE : 0));
        return out;
    };
    // Neither builds blocks nor rollouts of its own: no automatic flags.
    auto info = [&](int v) {
        ParamBlockDesc2::BlockInfo s;
        s.id = 0, s.name = L"params", s.classDesc = classDesc, s.version = v;
        return s;
    };
    // Both descriptors are built on the first call, for the classDesc passed then, and stay alive
    // until the program ends, so a block can keep pointing at its descriptor. Later calls just
    // pick one by version.
    static ParamBlockDesc2 v0(info(0), defs(15));
    static ParamBlockDesc2 v1(info(1), defs(16));
    return version == 0 ? v0 : v1;
}

}  // namespace

TEST_F(CracksTest, BlocksOfVersionsZeroAndOneConvertOnLoad) {
    auto* classDesc = dynamic_cast<ClassDesc2*>(cd);
    ASSERT_NE(classDesc, nullptr);
    for (int version : {0, 1}) {
        app().ResetScene();
        INode* node = nullptr;
        Modifier* mod = applyTo(CrackTest::grid(), &node);
        auto* old = new IParamBlock2(&oldLayout(classDesc, version), nullptr);
        old->SetValue(kRadius, 0, 2.5f);
        old->SetValue(kProbability, 0, 40.0f);
        old->SetValue(kUseThreshold, 0, 0);
        old->SetValue(kSeed, 0, 11);
        old->SetValue(kStackSelection, 0, 1);
        old->SetValue(kFilterAngle, 0, 0.5f);
        old->SetValue(kWeld, 0, 1);
        old->SetValue(kFaceArea, 0, 0.3f);
        old->SetValue(kUseFaceArea, 0, 1);
        old->SetValue(kFrame, 0, 13);
        old->SetValue(kDetachByElement, 0, 1);
        if (version == 1)
            old->SetValue(kHideEdges, 0, 1);
        // Takes the place of the modifier's own block, so that the save below writes the old
        // layout and the load has something to convert.
        mod->ReplaceReference(0, old);
        ASSERT_TRUE(app().LoadScene(app().SaveScene())) << "version " << version;
        Modifier* again = stack(app().Nodes()[0])->GetModifier(0);
        IParamBlock2* pb = block(again);
        ASSERT_NE(pb, nullptr);
        EXPECT_EQ(pb->GetDesc()->Version(), 2);
        EXPECT_FLOAT_EQ(pb->GetFloat(kRadius), 2.5f);
        EXPECT_FLOAT_EQ(pb->GetFloat(kProbability), 40.0f);
        EXPECT_FLOAT_EQ(pb->GetFloat(kThreshold), 0.0f);  // saved as it was set: 0
        EXPECT_EQ(pb->GetInt(kUseThreshold), 0);
        EXPECT_EQ(pb->GetInt(kSeed), 11);
        EXPECT_EQ(pb->GetInt(kStackSelection), 1);
        EXPECT_FLOAT_EQ(pb->GetFloat(kFilterAngle), 0.5f);
        EXPECT_EQ(pb->GetInt(kWeld), 1);
        EXPECT_FLOAT_EQ(pb->GetFloat(kFaceArea), 0.3f);
        EXPECT_EQ(pb->GetInt(kUseFaceArea), 1);
        EXPECT_EQ(pb->GetInt(kFrame), 13);
        EXPECT_EQ(pb->GetInt(kDetachByElement), 1);
        // Version 0 had no hideEdges: the default stays.
        EXPECT_EQ(pb->GetInt(kHideEdges), version == 1 ? 1 : 0) << "version " << version;
    }
}
