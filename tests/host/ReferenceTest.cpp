/*
 * Exercises the reference system: who keeps a target alive, how messages climb from a target to
 * its dependents, and how cloning treats a target met twice. A leaf class counts its deletions in
 * an int owned by the test, and a class with two reference slots counts the messages it receives.
 * The objects are on the heap and are ended with DeleteThis or by losing their last dependent.
 */
#include <gtest/gtest.h>

#include "host/scene/HostApp.h"
#include "host/scene/Reference.h"

namespace {

// A target that counts its deletion and the messages it hears.
class Target : public ReferenceTarget {
public:
    explicit Target(int* deleted) : deleted_(deleted) {}
    ~Target() override { ++*deleted_; }
    // The clone shares the counter of its original, so the deletion of either shows up in the same
    // int.
    ReferenceTarget* Clone(RemapDir& remap) override {
        auto* t = new Target(deleted_);
        BaseClone(this, t, remap);
        return t;
    }

private:
    // Not owned; the int must outlive the target and its clones, as the destructor writes to it.
    int* deleted_;
};

// A maker with two references that records what reaches it.
class Maker : public ReferenceTarget {
public:
    ReferenceTarget* refs[2] = {nullptr, nullptr};
    int changes = 0, deletions = 0;
    // Returned for each message; a test sets it to REF_STOP to end propagation here.
    RefResult answer = REF_SUCCEED;
    int NumRefs() override { return 2; }
    RefTargetHandle GetReference(int i) override { return refs[i]; }

protected:
    void SetReference(int i, RefTargetHandle t) override { refs[i] = t; }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage msg,
                               BOOL) override {
        changes += msg == REFMSG_CHANGE;
        deletions += msg == REFMSG_TARGET_DELETED;
        return answer;
    }
};

}  // namespace

TEST(References, OrphanedTargetsGoAndDeletedTargetsLetGo) {
    int deleted = 0;
    auto* shared = new Target(&deleted);
    auto* a = new Maker();
    auto* b = new Maker();
    a->ReplaceReference(0, shared);
    b->ReplaceReference(1, shared);
    a->ReplaceReference(0, nullptr);
    EXPECT_EQ(deleted, 0);  // b still holds it
    // Deleting b releases the last reference, which deletes shared as well.
    b->DeleteThis();
    EXPECT_EQ(deleted, 1);

    auto* t = new Target(&deleted);
    a->ReplaceReference(0, t);
    a->ReplaceReference(1, t);
    t->DeleteThis();
    EXPECT_EQ(a->refs[0], nullptr);
    EXPECT_EQ(a->refs[1], nullptr);
    // One message arrives although two slots held t, and both slots are cleared.
    EXPECT_EQ(a->deletions, 1);
    a->DeleteThis();
}

TEST(References, NotificationsPropagateUntilStopped) {
    int deleted = 0;
    auto* leaf = new Target(&deleted);
    auto* middle = new Maker();
    auto* top = new Maker();
    middle->ReplaceReference(0, leaf);
    top->ReplaceReference(0, middle);
    leaf->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    EXPECT_EQ(middle->changes, 1);
    EXPECT_EQ(top->changes, 1);
    middle->answer = REF_STOP;
    leaf->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    // The stopping object still hears the message itself (1 + 1 = 2), while top stays at 1.
    EXPECT_EQ(middle->changes, 2);
    EXPECT_EQ(top->changes, 1);
    top->DeleteThis();  // takes middle and leaf with it
    EXPECT_EQ(deleted, 1);
}

TEST(References, CloningKeepsSharedTargetsShared) {
    int deleted = 0;
    auto* t = new Target(&deleted);
    auto* m = new Maker();
    m->ReplaceReference(0, t);
    m->ReplaceReference(1, t);
    RemapDir remap;
    ReferenceTarget* c1 = remap.CloneRef(t);
    // The RemapDir remembers what it has cloned, so a second request returns the same clone.
    EXPECT_EQ(remap.CloneRef(t), c1);
    EXPECT_NE(c1, t);
    // Nothing refers to the clone, so it is deleted by hand; t goes with m, which makes 2.
    c1->DeleteThis();
    m->DeleteThis();
    EXPECT_EQ(deleted, 2);
}

TEST(References, NodesAnswerWithTheirHandle) {
    HostApp& app = HostApp::Get();
    app.ResetScene();
    TriObject* tri = CreateNewTriObject();
    INode* node = app.CreateObjectNode(tri);
    uint32_t handle = 0;
    // For this message the PartID argument carries the address where the node writes its handle.
    tri->NotifyDependents(FOREVER, reinterpret_cast<PartID>(&handle), REFMSG_GET_NODE_HANDLE);
    EXPECT_EQ(handle, node->GetHandle());
    EXPECT_EQ(app.GetINodeByHandle(handle), node);
    app.ResetScene();
}
