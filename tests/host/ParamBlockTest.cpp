/*
 * Tests parameter blocks end to end: keyed values, undoable tables, node references, saving, and
 * conversion of an older layout. A small object class holds one block as reference 0, built by its
 * constructor from the current descriptor and reached through a class descriptor that the fixture
 * registers for loading. A second descriptor describes version 0 of the same block, and the
 * object's load hook registers the conversion between the two. The globals depend on each other,
 * so their order in the file matters.
 */
#include <gtest/gtest.h>

#include "host/params/IParamBlock2.h"
#include "host/params/ParamBlockConvert.h"
#include "host/scene/ClassDirectory.h"
#include "host/scene/Hold.h"
#include "host/scene/HostApp.h"

namespace {

// The values run from 0, so kTargets is 3 and kTargets + 7, used below for a failing read, is 10
// and names no parameter.
enum : ParamID { kSize, kCount, kPoints, kTargets };

constexpr Class_ID kOwnerClassID{0x7E57, 1};

// An object class of the test's own with one block: a float, an int, a point table and a node
// table.
class Owner : public Object {
public:
    // Reference 0. It is filled through SetReference, both when the constructor builds the block
    // and when a test replaces it.
    IParamBlock2* pb = nullptr;
    Owner();
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override { return pb; }
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int) override { return pb; }
    IParamBlock2* GetParamBlockByID(short id) override {
        return pb && pb->ID() == id ? pb : nullptr;
    }
    Class_ID ClassID() override { return kOwnerClassID; }
    SClass_ID SuperClassID() override { return HELPER_CLASS_ID; }
    IOResult Load(ILoad* iload) override;
    int changes = 0;

protected:
    void SetReference(int, RefTargetHandle t) override { pb = static_cast<IParamBlock2*>(t); }
    // The comparison adds 1 for a change message and 0 for others, so changes counts edits alone.
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage m,
                               BOOL) override {
        changes += m == REFMSG_CHANGE;
        return REF_SUCCEED;
    }
};

// Lets the scene loader make an Owner from its class ID. Each object made this way already has a
// block of the current layout from its constructor.
class OwnerClass : public ClassDesc2 {
public:
    int IsPublic() override { return 0; }
    void* Create(BOOL) override { return new Owner(); }
    const MCHAR* ClassName() override { return L"TestOwner"; }
    SClass_ID SuperClassID() override { return HELPER_CLASS_ID; }
    Class_ID ClassID() override { return kOwnerClassID; }
    const MCHAR* Category() override { return L""; }
};

OwnerClass g_class;

std::vector<ParamDef> defs() {
    ParamDef size;
    // The comma operators make this one statement of assignments. Size is the one parameter with
    // P_ANIMATABLE, hence the one that can hold keys.
    size.id = kSize, size.name = L"size", size.type = TYPE_WORLD, size.flags = P_ANIMATABLE;
    size.def = PB2Value::Float(10.0f);
    size.hasRange = true, size.low = PB2Value::Float(0.0f), size.high = PB2Value::Float(100.0f);
    ParamDef count;
    count.id = kCount, count.name = L"count", count.type = TYPE_INT, count.def = PB2Value::Int(3);
    ParamDef points;
    points.id = kPoints, points.name = L"points", points.type = TYPE_POINT3_TAB;
    ParamDef targets;
    targets.id = kTargets, targets.name = L"targets", targets.type = TYPE_INODE_TAB;
    return {size, count, points, targets};
}

// Must stay below g_class, whose address it takes: globals in one file are constructed in the
// order they are written.
ParamBlockDesc2 g_desc({.id = 0,
                        .name = L"params",
                        .classDesc = &g_class,
                        .flags = P_AUTO_CONSTRUCT,
                        .version = 1,
                        .refNo = 0,
                        .rollouts = {}},
                       defs());

// Defined down here because it needs g_class. The block described by g_desc is made here and
// stored in pb, so tests can use owner->pb at once.
Owner::Owner() {
    g_class.MakeAutoParamBlocks(this);
}

// The layout of version 0: size was a whole number and count a float.
ParamBlockDescID kVersion0[] = {{TYPE_INT, nullptr, FALSE, kSize},
                                {TYPE_FLOAT, nullptr, TRUE, kCount}};
// One older layout: the table above, its 2 entries, and version number 0.
ParamVersionDesc kOldVersions[] = {ParamVersionDesc(kVersion0, 2, 0)};

// Keeps the IDs of size and count but swaps their types against the current layout, and has
// neither of the tables. Conversion therefore has to match by ID and change the type of each
// value.
std::vector<ParamDef> version0Defs() {
    ParamDef size;
    size.id = kSize, size.name = L"size", size.type = TYPE_INT, size.def = PB2Value::Int(1);
    ParamDef count;
    count.id = kCount, count.name = L"count", count.type = TYPE_FLOAT;
    return {size, count};
}

// Registered after the current one, which therefore is the one loading finds.
ParamBlockDesc2 g_version0({.id = 0,
                            .name = L"params",
                            .classDesc = &g_class,
                            .flags = 0,
                            .version = 0,
                            .refNo = 0,
                            .rollouts = {}},
                           version0Defs());

// Conversion has to wait until the block itself has been read, so a callback is registered instead
// of converting here. It is given the 1 old layout, the current descriptor, this object and
// reference number 0, and is handed over to the loader.
IOResult Owner::Load(ILoad* iload) {
    iload->RegisterPostLoadCallback(new ParamBlock2PLCB(kOldVersions, 1, &g_desc, this, 0));
    return IO_OK;
}

// The class is registered before a test can load a scene and is removed after the last reset, so
// it is known for as long as an Owner may be in the scene. The node holds the owner from SetUp on;
// after a test resets the scene, the owner member is stale and the loaded object must be fetched
// by node name.
class ParamBlock : public ::testing::Test {
protected:
    void SetUp() override {
        ClassDirectory::Get().Add(&g_class);
        app.ResetScene();
        owner = new Owner();
        app.CreateObjectNode(owner)->SetName(L"owner");
    }
    void TearDown() override {
        app.ResetScene();
        ClassDirectory::Get().Remove(&g_class);
    }
    HostApp& app = HostApp::Get();
    Owner* owner = nullptr;
};

}  // namespace

TEST_F(ParamBlock, KeysInterpolateAndNarrowValidity) {
    IParamBlock2* pb = owner->pb;
    EXPECT_FLOAT_EQ(pb->GetFloat(kSize), 10.0f);
    app.SetAnimateMode(TRUE);
    // The first key away from time 0 also makes a key at 0 that keeps the old value, which gives
    // the 2 keys expected: 10 at time 0 and 30 at time 100.
    pb->SetValue(kSize, 100, 30.0f);
    app.SetAnimateMode(FALSE);
    EXPECT_EQ(pb->NumKeys(kSize), 2);
    Interval valid = FOREVER;
    float v = 0.0f;
    pb->GetValue(kSize, 50, v, valid);
    // Halfway between the keys: 10 + (30 - 10) * 50 / 100 = 20. The value changes with time here,
    // so it is valid for time 50 alone.
    EXPECT_FLOAT_EQ(v, 20.0f);
    EXPECT_EQ(valid, Interval(50, 50));
    valid = FOREVER;
    pb->GetValue(kSize, 200, v, valid);
    // After the last key the value stays constant, so the validity starts at that key and has no
    // end.
    EXPECT_EQ(valid, Interval(100, TIME_PosInfinity));
    // With animation off an edit moves the whole curve.
    pb->SetValue(kSize, 100, 40.0f);
    // The edit raised the value at time 100 from 30 to 40, and the same 10 is added to the key at
    // 0: 10 + 10 = 20.
    EXPECT_FLOAT_EQ(pb->GetFloat(kSize, 0), 20.0f);
    // A parameter without P_ANIMATABLE never keys.
    app.SetAnimateMode(TRUE);
    pb->SetValue(kCount, 100, 9);
    app.SetAnimateMode(FALSE);
    EXPECT_FALSE(pb->IsAnimated(kCount));
    // The value was set at time 100 but reads the same at 0, as there is no key to tie it to a
    // time.
    EXPECT_EQ(pb->GetInt(kCount, 0), 9);
    EXPECT_GT(owner->changes, 0);
    EXPECT_EQ(pb->LastNotifyParamID(), kCount);
}

TEST_F(ParamBlock, TablesUndoAndKeepNodeReferences) {
    IParamBlock2* pb = owner->pb;
    INode* a = app.CreateObjectNode(nullptr);
    INode* b = app.CreateObjectNode(nullptr);
    // Drops whatever creating the nodes may have recorded, so the single Undo below takes back the
    // filling of the tables and nothing else.
    theHold.ClearStacks();
    theHold.Begin();
    pb->SetCount(kTargets, 2);
    // The arguments are the parameter, the time, the value and last the index in the table.
    pb->SetValue(kTargets, 0, a, 0);
    pb->SetValue(kTargets, 0, b, 1);
    pb->SetCount(kPoints, 1);
    pb->SetValue(kPoints, 0, Point3(1.0f, 2.0f, 3.0f), 0);
    theHold.Accept(L"fill");
    EXPECT_EQ(pb->GetINode(kTargets, 0, 1), b);
    // One reference for each of the two target slots; points are plain values and add none.
    EXPECT_EQ(pb->NumRefs(), 2);
    EXPECT_EQ(b->Dependents().size(), 1u);
    ASSERT_TRUE(theHold.Undo());
    EXPECT_EQ(pb->Count(kTargets), 0);
    EXPECT_EQ(pb->Count(kPoints), 0);
    // Undo has to release the node references too, not just shrink the table.
    EXPECT_TRUE(b->Dependents().empty());
    ASSERT_TRUE(theHold.Redo());
    EXPECT_EQ(pb->GetINode(kTargets, 0, 1), b);
    EXPECT_EQ(pb->GetPoint3(kPoints, 0, 0), Point3(1.0f, 2.0f, 3.0f));
    // A deleted node leaves an empty slot behind; deleting an item lets go of its node.
    app.DeleteNode(a);
    EXPECT_EQ(pb->GetINode(kTargets, 0, 0), nullptr);
    EXPECT_EQ(pb->GetINode(kTargets, 0, 1), b);
    pb->Delete(kTargets, 1, 1);
    EXPECT_TRUE(b->Dependents().empty());
    // The slot emptied by deleting a still counts; deleting the item at index 1 removed the other
    // one.
    EXPECT_EQ(pb->Count(kTargets), 1);
    // Out of range reads fail softly.
    float v;
    Interval valid;
    EXPECT_FALSE(pb->GetValue(kTargets + 7, 0, v, valid));
    // Index 5 is past the single slot left.
    EXPECT_EQ(pb->GetINode(kTargets, 0, 5), nullptr);
    // theHold is shared by the tests, so the records of this one are dropped.
    theHold.ClearStacks();
}

TEST_F(ParamBlock, SavesAndLoadsWithTheScene) {
    IParamBlock2* pb = owner->pb;
    app.SetAnimateMode(TRUE);
    pb->SetValue(kSize, 160, 50.0f);
    app.SetAnimateMode(FALSE);
    pb->SetValue(kCount, 0, 7);
    INode* target = app.CreateObjectNode(CreateNewTriObject());
    target->SetName(L"target");
    pb->SetCount(kTargets, 1);
    pb->SetValue(kTargets, 0, target, 0);
    std::vector<uint8_t> bytes = app.SaveScene();
    app.ResetScene();
    ASSERT_TRUE(app.LoadScene(bytes));
    auto* loaded = dynamic_cast<Owner*>(app.GetINodeByName(L"owner")->GetObjectRef());
    ASSERT_NE(loaded, nullptr);
    IParamBlock2* lb = loaded->pb;
    EXPECT_EQ(lb->GetOwner(), loaded);
    // The keys are 10 at time 0 and 50 at 160, so time 80 gives 10 + 40 * 80 / 160 = 30. This
    // fails if the keys are lost and a single value is loaded.
    EXPECT_FLOAT_EQ(lb->GetFloat(kSize, 80), 30.0f);
    EXPECT_EQ(lb->GetInt(kCount), 7);
    // The reference must lead to the node made by the load, which is found here by its name.
    EXPECT_EQ(lb->GetINode(kTargets, 0, 0), app.GetINodeByName(L"target"));
    // Every cut of the saved bytes is refused.
    for (size_t cut : {size_t{1}, bytes.size() / 3, bytes.size() - 1}) {
        std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        EXPECT_FALSE(app.LoadScene(part)) << cut;
    }
}

TEST_F(ParamBlock, OlderLayoutsAreConvertedOnLoad) {
    IParamBlock2* old = CreateParameterBlock2(&g_version0, owner);
    // Puts a version 0 block in place of the one the constructor made, so the saved scene carries
    // the old layout.
    owner->ReplaceReference(0, old);
    // In this layout size is an int and count a float, hence the 12 and the 4.4f.
    old->SetValue(kSize, 0, 12);
    old->SetValue(kCount, 0, 4.4f);
    std::vector<uint8_t> bytes = app.SaveScene();
    app.ResetScene();
    ASSERT_TRUE(app.LoadScene(bytes));
    IParamBlock2* pb = dynamic_cast<Owner*>(app.GetINodeByName(L"owner")->GetObjectRef())->pb;
    EXPECT_EQ(pb->GetDesc(), &g_desc);
    EXPECT_EQ(pb->LoadedVersion(), 1);
    // The int 12 becomes the float 12.0, and below the float 4.4 becomes the int 4.
    EXPECT_FLOAT_EQ(pb->GetFloat(kSize), 12.0f);
    EXPECT_EQ(pb->GetInt(kCount), 4);
    EXPECT_EQ(pb->Count(kPoints), 0);  // new in version 1: its default
}
