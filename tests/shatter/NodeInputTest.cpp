/*
 * Checks how points are sampled from scene nodes through NodeInput, which fixes its kind (mesh,
 * particles or shape) from the node's object when it is made. Each kind has its own sampling
 * method, which appends world-space points to the caller's vector and returns false if the input
 * is of another kind. A true result may still add no points, for instance at a negative
 * percentage. The helpers build small objects whose sampled positions can be worked out by hand.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "host/scene/HostApp.h"
#include "host/scene/Node.h"
#include "host/scene/Particles.h"
#include "host/scene/PatchObject.h"
#include "host/shape/SplineShape.h"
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

// Reduces points to their x, which is enough to tell them apart on the straight test objects.
std::vector<float> xs(const std::vector<KXPoint3>& points) {
    std::vector<float> out;
    out.reserve(points.size());
    for (const KXPoint3& p : points)
        out.push_back(p.x);
    return out;
}

// A spline of corner knots through the given points.
void addPolyline(BezierShape& shape, std::initializer_list<Point3> knots, bool closed) {
    Spline3D* s = shape.NewSpline();
    // Both tangent handles sit on the knot itself, so the segments are straight and their lengths
    // exact.
    for (Point3 p : knots)
        s->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, p, p, p));
    s->SetClosed(closed);
}

// A closed square of the given perimeter with its corner at the origin.
void addSquare(BezierShape& shape, float perimeter, float y = 0.0f) {
    // The outline leaves the first knot along +x, then goes up, back and down; the expected sample
    // positions depend on this direction.
    float a = perimeter / 4.0f;
    addPolyline(shape,
                {Point3(0.0f, y, 0.0f), Point3(a, y, 0.0f), Point3(a, y + a, 0.0f),
                 Point3(0.0f, y + a, 0.0f)},
                true);
}

// A shape that only makes lines, and one that holds others (with a gap among them).
class LinesOnly : public ShapeObject {
public:
    void MakePolyShape(TimeValue, PolyShape& out, int, BOOL) override {
        // One open line of length 4 along x.
        PolyLine& line = out.NewLine();
        line.Append(Point3(0.0f, 0.0f, 0.0f));
        line.Append(Point3(4.0f, 0.0f, 0.0f));
    }
};

class Group : public ShapeObject {
public:
    LinesOnly inner;
    // Two shapes are announced but index 1 yields null, so the sampler has to step over the gap.
    // The group's own MakePolyShape adds nothing, so the points can come from the inner shape
    // alone.
    int NumberOfContainedShapes() override { return 2; }
    ShapeObject* GetContainedShape(TimeValue, int i) override { return i == 0 ? &inner : nullptr; }
    void MakePolyShape(TimeValue, PolyShape&, int, BOOL) override {}
};

// The reset sits in a destructor so that it also runs when a failed ASSERT leaves the test early.
// Declared first in each test, it is destroyed last, after the inputs that refer to the nodes.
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
    // The casts give the list a single element type; a mesh object and a patch object must both
    // count as mesh input and sample alike.
    for (Object* obj : {static_cast<Object*>(tri), static_cast<Object*>(patch)}) {
        const NodeInput input(HostApp::Get().CreateObjectNode(obj));
        ASSERT_EQ(input.kind, NodeInput::kMesh);
        struct Case {
            float percent;
            std::vector<float> expected;
        } cases[] = {{50.0f, {0, 2, 4}}, {150.0f, {0, 1, 2, 3, 4, 5, 6}}, {-5.0f, {}}};
        // Half of 7 vertices is 3.5, cut to 3 points spread over the list at 0, 2 and 4. A
        // percentage above 100 gives each vertex once, and a negative one gives none, still with
        // success.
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
    // Long enough that no particle has died by t = 55, so births alone decide the count.
    system->life = 1000;
    const NodeInput input(HostApp::Get().CreateObjectNode(system));
    ASSERT_EQ(input.kind, NodeInput::kParticles);
    // At t = 55 particles 0 to 5 are born; 6 to 9 are not yet.
    std::vector<KXPoint3> points;
    EXPECT_TRUE(input.addParticles(55, 100.0f, points));
    // All ten are asked for and six come back: the unborn four are not made up for by repeating
    // others.
    EXPECT_EQ(points.size(), 6u);
    EXPECT_FALSE(input.addMeshVertices(55, 100.0f, points));
    EXPECT_FALSE(NodeInput(nullptr).isValid());
}

TEST(NodeInputTest, SplinesAreSampledEvenlyByLength) {
    FreshScene scene;
    struct Case {
        const char* name;
        std::function<void(BezierShape&)> build;
        float step;
        int limit;
        // Each spline gets its own count from its length over the step, so 1.5 and 8.5 give 2 + 9
        // = 11 points, though together they are as long as the single curve that gives 10. The
        // limit caps the total, and a curve without length or a negative limit yields no points.
        std::size_t expected;
    } cases[] = {
        {"closed 10", [](BezierShape& b) { addSquare(b, 10.0f); }, 1.0f, 100, 10},
        {"open 10",
         [](BezierShape& b) {
             addPolyline(b, {Point3(0.0f, 0.0f, 0.0f), Point3(10.0f, 0.0f, 0.0f)}, false);
         },
         1.0f, 100, 10},
        {"1 and 9", [](BezierShape& b) { addSquare(b, 1.0f), addSquare(b, 9.0f, 5.0f); }, 1.0f, 100,
         10},
        {"1.5 and 8.5", [](BezierShape& b) { addSquare(b, 1.5f), addSquare(b, 8.5f, 5.0f); }, 1.0f,
         100, 11},
        {"limit", [](BezierShape& b) { addSquare(b, 100.0f); }, 1.0f, 5, 5},
        {"no length", [](BezierShape& b) { addSquare(b, 0.0f); }, 1.0f, 100, 0},
        {"no room", [](BezierShape& b) { addSquare(b, 10.0f); }, 1.0f, -1, 0},
    };
    for (const Case& c : cases) {
        auto* shape = new SplineShape();
        c.build(shape->shape);
        const NodeInput input(HostApp::Get().CreateObjectNode(shape));
        ASSERT_EQ(input.kind, NodeInput::kShape);
        std::vector<KXPoint3> points;
        // Success is expected in each case, even where no point results.
        EXPECT_TRUE(input.addSplinePoints(0, c.step, c.limit, points)) << c.name;
        EXPECT_EQ(points.size(), c.expected) << c.name;
    }
}

TEST(NodeInputTest, SplineSamplesAreInWorldSpaceAndCoverTheCurve) {
    FreshScene scene;
    auto* shape = new SplineShape();
    addPolyline(shape->shape, {Point3(0.0f, 0.0f, 0.0f), Point3(10.0f, 0.0f, 0.0f)}, false);
    addSquare(shape->shape, 10.0f, 5.0f);
    INode* node = HostApp::Get().CreateObjectNode(shape);
    node->SetNodeTM(0, TransMatrix(Point3(0.0f, 0.0f, 7.0f)));
    // The node's transform supplies z = 7 and the object offset x = 100; a sample is in world
    // space when it shows both.
    node->SetObjOffsetPos(Point3(100.0f, 0.0f, 0.0f));
    const NodeInput input(node);
    std::vector<KXPoint3> points;
    ASSERT_TRUE(input.addSplinePoints(0, 1.0f, 100, points));
    ASSERT_EQ(points.size(), 20u);
    // The open line reaches both ends; the closed square starts at its first knot and stops a
    // step short of it.
    EXPECT_FLOAT_EQ(points[0].x, 100.0f);
    EXPECT_FLOAT_EQ(points[9].x, 110.0f);
    // Ten points that include both ends leave nine gaps, so the spacing is 10/9 and not the step
    // of 1.
    EXPECT_NEAR(points[1].x, 100.0f + 10.0f / 9.0f, 1e-4f);
    EXPECT_FLOAT_EQ(points[10].y, 5.0f);
    // Samples of the square start at index 10, so this one is 3 units along: 2.5 over the first
    // side, then 0.5 up the second.
    EXPECT_NEAR(points[13].x, 102.5f, 1e-4f);
    EXPECT_NEAR(points[13].y, 5.5f, 1e-4f);
    // Nine units along, three sides take 7.5 and the last 1.5 lead down from y = 7.5 to 6.
    EXPECT_NEAR(points[19].y, 6.0f, 1e-4f);
    for (const KXPoint3& p : points)
        EXPECT_FLOAT_EQ(p.z, 7.0f);
}

TEST(NodeInputTest, SplineSourcesRefuseWhatTheyCannotSample) {
    FreshScene scene;
    auto* shape = new SplineShape();
    addSquare(shape->shape, 10.0f);
    INode* node = HostApp::Get().CreateObjectNode(shape);
    const NodeInput input(node);
    std::vector<KXPoint3> points;
    // A step this close to zero is refused outright rather than cut down to the limit.
    EXPECT_FALSE(input.addSplinePoints(0, 1e-8f, 100, points));
    // The kind stays that of the object the value was made from.
    node->SetObjectRef(CreateNewTriObject());
    EXPECT_FALSE(input.addMeshVertices(0, 100.0f, points));
    EXPECT_FALSE(input.addSplinePoints(0, 1.0f, 100, points));
    EXPECT_FALSE(NodeInput(node).addSplinePoints(0, 1.0f, 100, points));
    EXPECT_TRUE(points.empty());

    // Shapes held by another are sampled one by one; one that makes only lines gives those.
    const NodeInput group(HostApp::Get().CreateObjectNode(new Group()));
    ASSERT_EQ(group.kind, NodeInput::kShape);
    EXPECT_TRUE(group.addSplinePoints(0, 1.0f, 100, points));
    // A length of 4 at step 1 gives four points, and as both ends are included they lie 4/3 apart.
    EXPECT_EQ(xs(points), (std::vector<float>{0, 4.0f / 3.0f, 8.0f / 3.0f, 4}));
}
