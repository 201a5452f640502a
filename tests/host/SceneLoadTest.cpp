#include <gtest/gtest.h>

#include "host/scene/Chunks.h"
#include "host/scene/ClassDirectory.h"
#include "host/scene/HostApp.h"
#include "host/scene/Mtl.h"

// A load that fails frees all it made, callbacks included; the sanitized run finds any leak of the
// nodes and objects, the counters below those of the test's own material.
namespace {

constexpr Class_ID kProbeClass(0x7E57, 0x5C);
constexpr USHORT kProbeChunk = 0x0100;

int g_liveProbes = 0;
int g_liveCallbacks = 0;

// Made on the heap by a load, as a plug-in's callbacks are.
class ProbeCallback : public PostLoadCallback {
public:
    ProbeCallback() { ++g_liveCallbacks; }
    ~ProbeCallback() override { --g_liveCallbacks; }
    void proc(ILoad*) override { delete this; }
    void Cancel() override { delete this; }
};

// A material whose data is one whole number; a short save writes half of it.
class Probe : public Mtl {
public:
    Probe() { ++g_liveProbes; }
    ~Probe() override { --g_liveProbes; }
    Class_ID ClassID() override { return kProbeClass; }
    IOResult Save(ISave* isave) override {
        const int32_t value = 7;
        isave->BeginChunk(kProbeChunk);
        isave->Write(&value, saveShort ? sizeof value / 2 : sizeof value, nullptr);
        isave->EndChunk();
        return IO_OK;
    }
    IOResult Load(ILoad* iload) override {
        iload->RegisterPostLoadCallback(new ProbeCallback());
        int32_t value = 0;
        if (iload->OpenChunk() != IO_OK || iload->Read(&value, sizeof value, nullptr) != IO_OK)
            return IO_ERROR;
        iload->CloseChunk();
        return IO_OK;
    }
    static inline bool saveShort = false;
};

class ProbeClass : public ClassDesc {
public:
    int IsPublic() override { return 0; }
    void* Create(BOOL) override { return makesNothing ? nullptr : new Probe(); }
    const MCHAR* ClassName() override { return L"TestProbe"; }
    SClass_ID SuperClassID() override { return MATERIAL_CLASS_ID; }
    Class_ID ClassID() override { return kProbeClass; }
    const MCHAR* Category() override { return L""; }
    bool makesNothing = false;
};

ProbeClass g_probeClass;

class SceneLoad : public ::testing::Test {
protected:
    void SetUp() override {
        ClassDirectory::Get().Add(&g_probeClass);
        app.ResetScene();
    }
    void TearDown() override {
        app.ResetScene();
        Probe::saveShort = false;
        g_probeClass.makesNothing = false;
        ClassDirectory::Get().Remove(&g_probeClass);
        EXPECT_EQ(g_liveProbes, 0);
        EXPECT_EQ(g_liveCallbacks, 0);
    }
    // Two nodes with their objects, the first with a probe, saved and then dropped.
    std::vector<uint8_t> savedScene() {
        app.CreateObjectNode(CreateNewTriObject())->SetMtl(new Probe());
        app.CreateObjectNode(CreateNewTriObject());
        std::vector<uint8_t> bytes = app.SaveScene();
        app.ResetScene();
        return bytes;
    }
    void expectRefused(const std::vector<uint8_t>& bytes) {
        EXPECT_FALSE(app.LoadScene(bytes));
        EXPECT_TRUE(app.Nodes().empty());
        EXPECT_EQ(g_liveProbes, 0);
        EXPECT_EQ(g_liveCallbacks, 0);
    }
    HostApp& app = HostApp::Get();
};

}  // namespace

TEST_F(SceneLoad, WholeSceneLoadsAndRunsItsCallbacks) {
    ASSERT_TRUE(app.LoadScene(savedScene()));
    ASSERT_EQ(app.Nodes().size(), 2u);
    EXPECT_NE(dynamic_cast<Probe*>(app.Nodes()[0]->GetMtl()), nullptr);
    EXPECT_EQ(g_liveProbes, 1);
    EXPECT_EQ(g_liveCallbacks, 0);
}

TEST_F(SceneLoad, ClassThatMakesNothingFailsTheLoad) {
    std::vector<uint8_t> bytes = savedScene();
    g_probeClass.makesNothing = true;
    expectRefused(bytes);
}

TEST_F(SceneLoad, TargetWithDataCutShortFailsTheLoad) {
    Probe::saveShort = true;
    expectRefused(savedScene());
}

TEST_F(SceneLoad, EveryCutOfTheFileIsRefused) {
    // Cuts at a chunk's end read as a whole scene but for the node list, which is written last.
    std::vector<uint8_t> bytes = savedScene();
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        expectRefused(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
    }
}
