#include <vector>

#include <gtest/gtest.h>

#include "host/scene/HostApp.h"
#include "host/scene/Node.h"
#include "host/scene/Particles.h"
#include "host/scene/PatchObject.h"
#include "shatter/input/NodeInput.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;

namespace {

// Vertex i sits at (i, 0, 0), so a sampled point names its vertex.
Mesh lineOfVerts(int n) {
    Mesh m;
    m.setNumVerts(n);
    for (int i = 0; i < n; ++i)
        m.verts[static_cast<std::size_t>(i)] = Point3(static_cast<float>(i), 0.0f, 0.0f);
    return m;
}

std::vector<float> xs(const std::vector<KXPoint3>& points) {
    std::vector<float> out;
    for (const KXPoint3& p : points)
        out.push_back(p.x);
    return out;
}

struct FreshScene {
    ~FreshScene() { HostApp::Get().ResetScene(); }
};

}  // namespace

TEST(NodeInputTest, MeshVerticesAreTakenEvenlyByPercentage) {
    FreshScene scene;
    TriObject* tri = CreateNewTriObject();
    tri->mesh = lineOfVerts(7);
    auto* patch = new PatchObject;
    patch->mesh = lineOfVerts(7);
    for (Object* obj : {static_cast<Object*>(tri), static_cast<Object*>(patch)}) {
        const NodeInput input(HostApp::Get().CreateObjectNode(obj));
        ASSERT_EQ(input.kind, NodeInput::kMesh);
        struct Case {
            float percent;
            std::vector<float> expected;
        } cases[] = {{50.0f, {0, 2, 4}}, {150.0f, {0, 1, 2, 3, 4, 5, 6}}, {-5.0f, {}}};
        for (const Case& c : cases) {
            std::vector<KXPoint3> points;
            EXPECT_TRUE(input.addMeshVertices(0, c.percent, points));
            EXPECT_EQ(xs(points), c.expected) << c.percent;
        }
        std::vector<KXPoint3> none;
        EXPECT_FALSE(input.addParticles(0, 100.0f, none));
    }
}

TEST(NodeInputTest, DeadParticlesAreSkippedNotReplaced) {
    FreshScene scene;
    auto* system = new SimpleParticle;
    system->directions.assign(10, Point3(1.0f, 0.0f, 0.0f));
    system->birthInterval = 10;
    system->life = 1000;
    const NodeInput input(HostApp::Get().CreateObjectNode(system));
    ASSERT_EQ(input.kind, NodeInput::kParticles);
    // At t = 55 particles 0 to 5 are born; 6 to 9 are not yet.
    std::vector<KXPoint3> points;
    EXPECT_TRUE(input.addParticles(55, 100.0f, points));
    EXPECT_EQ(points.size(), 6u);
    EXPECT_FALSE(input.addMeshVertices(55, 100.0f, points));
    EXPECT_FALSE(NodeInput(nullptr).isValid());
}
