#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "host/runtime/CRand.h"
#include "tests/plugins/cracks/CrackFixtures.h"

using namespace CrackTest;

namespace {

int borderEdges(const MNMesh& mm) {
    int n = 0;
    for (const MNEdge& e : mm.e)
        n += e.f2 < 0;
    return n;
}

std::set<int> selectedFaces(const MNMesh& mm) {
    std::set<int> out;
    for (int i = 0; i < mm.numf(); ++i)
        if (mm.f[i].GetFlag(MN_SEL))
            out.insert(i);
    return out;
}

Point3 tri(float x, float y, float z = 0.0f) {
    return Point3(x, y, z);
}

}  // namespace

TEST(CrackGeneratorTest, TouchingBoxesHealIntoOneClosedBox) {
    struct Case {
        bool hideEdges;
        int visible;  // face sides drawn: each visible edge twice
    };
    // 20 edges: the long box's 12 with its 4 long ones split at the seam, and the 4 of the seam.
    for (Case c : {Case{true, 32}, Case{false, 40}}) {
        MNMesh mm = polyOf(twoBoxes());
        cracks::CrackSettings s = defaults();
        s.weld = true;
        s.hideEdges = c.hideEdges;
        cracks::CrackResult r = run(mm, s);
        EXPECT_GT(r.removed, 0);
        EXPECT_TRUE(r.welded);
        EXPECT_EQ(mm.numf(), 10);
        EXPECT_EQ(mm.numv(), 12);
        EXPECT_EQ(borderEdges(mm), 0);
        Mesh out;
        mm.OutToTri(out);
        EXPECT_EQ(out.getNumFaces(), 20);
        EXPECT_EQ(visibleSides(out), c.visible) << "hideEdges " << c.hideEdges;
    }
}

TEST(CrackGeneratorTest, WithoutWeldTheBoxesStayOpen) {
    MNMesh mm = polyOf(twoBoxes());
    cracks::CrackResult r = run(mm, defaults());
    EXPECT_FALSE(r.welded);
    EXPECT_EQ(mm.numf(), 10);
    EXPECT_EQ(mm.numv(), 16);
    EXPECT_EQ(borderEdges(mm), 8);
}

TEST(CrackGeneratorTest, DirectModeFilterSparesFacesAroundTheCentre) {
    struct Case {
        const char* name;
        float radius, angleDeg;
        bool useFaceArea;
        float faceArea;
        float centreZ;
        float probability;
        int removed;
    };
    // Grid faces have area 1; the four inner ones lie 0.71 from the origin, the next 1.58.
    const Case cases[] = {
        {"radius 0 spares nothing", 0.0f, 90.0f, false, 0.0f, 0.0f, 100.0f, 16},
        {"inner four spared", 1.5f, 90.0f, false, 0.0f, 0.0f, 100.0f, 12},
        {"probability changes nothing", 1.5f, 90.0f, false, 0.0f, 0.0f, 0.0f, 12},
        {"angle 0 spares nothing", 1.5f, 0.0f, false, 0.0f, 0.0f, 100.0f, 16},
        {"large faces exposed", 1.5f, 90.0f, true, 0.4f, 0.0f, 100.0f, 16},
        {"area within the limit", 1.5f, 90.0f, true, 1.0f, 0.0f, 100.0f, 12},
        {"centre above, wide angle", 1.5f, 90.0f, false, 0.0f, 1.0f, 100.0f, 12},
        {"centre above, narrow angle", 1.5f, 30.0f, false, 0.0f, 1.0f, 100.0f, 16},
    };
    for (const Case& c : cases) {
        MNMesh mm = polyOf(grid());
        cracks::CrackSettings s = defaults();
        s.useThreshold = false;
        s.radius = c.radius;
        s.angleLimit = 1.0f - std::cos(c.angleDeg * 3.14159265f / 180.0f);
        s.useFaceArea = c.useFaceArea;
        s.areaLimit = 2.0f * c.faceArea;
        s.keep = 1.0f - c.probability * 0.01f;
        s.seed = 7;
        placeCentre(s, Point3(0.0f, 0.0f, c.centreZ));
        EXPECT_EQ(run(mm, s).removed, c.removed) << c.name;
        EXPECT_EQ(mm.numf(), 16 - c.removed) << c.name;
        // What remains of the examined region is passed on selected, at every level.
        EXPECT_EQ(static_cast<int>(selectedFaces(mm).size()), mm.numf()) << c.name;
        for (const MNEdge& e : mm.e)
            EXPECT_TRUE(e.GetFlag(MN_SEL)) << c.name;
    }
}

TEST(CrackGeneratorTest, OnlySelectedFacesAreExamined) {
    Mesh in = grid();
    in.faceSel.ClearAll();
    in.faceSel.Set(0);
    in.faceSel.Set(1);  // the two halves of the first quad
    MNMesh mm = polyOf(in);
    cracks::CrackSettings s = defaults();
    s.useThreshold = false;
    EXPECT_EQ(run(mm, s).removed, 1);
    EXPECT_EQ(mm.numf(), 15);
    EXPECT_TRUE(selectedFaces(mm).empty());  // the examined faces are gone
    int selectedVerts = 0;
    for (const MNVert& v : mm.v)
        selectedVerts += v.GetFlag(MN_SEL);
    EXPECT_EQ(selectedVerts, 0);
}

TEST(CrackGeneratorTest, CoincidentTrianglesPairByOrientation) {
    struct Case {
        bool reversed, opposite;
        int removed;
    };
    const Case cases[] = {{true, true, 2}, {false, true, 0}, {true, false, 2}, {false, false, 2}};
    for (const Case& c : cases) {
        Point3 a = tri(0, 0), b = tri(1, 0), d = tri(0, 1);
        MNMesh mm =
            c.reversed ? looseFaces({{a, b, d}, {a, d, b}}) : looseFaces({{a, b, d}, {b, d, a}});
        cracks::CrackSettings s = defaults();
        s.opposite = c.opposite;
        run(mm, s);
        EXPECT_EQ(2 - mm.numf(), c.removed)
            << "reversed " << c.reversed << " opposite " << c.opposite;
    }
}

TEST(CrackGeneratorTest, MatchesAreStrictlyWithinTheThreshold) {
    for (float gap : {0.5f, 0.25f, 0.0f}) {
        MNMesh mm = looseFaces(
            {{tri(0, 0), tri(3, 0), tri(0, 3)}, {tri(0, 0, gap), tri(0, 3, gap), tri(3, 0, gap)}});
        cracks::CrackSettings s = defaults();
        s.thresholdSq = 0.25f;  // threshold 0.5
        run(mm, s);
        EXPECT_EQ(mm.numf(), gap == 0.5f ? 2 : 0) << "gap " << gap;
    }
    // A threshold of 0 matches nothing, not even coincident faces.
    MNMesh mm = looseFaces({{tri(0, 0), tri(1, 0), tri(0, 1)}, {tri(0, 0), tri(0, 1), tri(1, 0)}});
    cracks::CrackSettings s = defaults();
    s.thresholdSq = 0.0f;
    EXPECT_EQ(run(mm, s).removed, 0);
    EXPECT_EQ(mm.numf(), 2);
}

TEST(CrackGeneratorTest, AFaceNearAPairedOneGoesWithoutMatchingCorners) {
    // Faces 0 and 1 coincide back to back; face 2 is much smaller, its centre 0.003 away.
    Point3 a = tri(0, 0), b = tri(3, 0), d = tri(0, 3);
    MNMesh mm = looseFaces(
        {{a, b, d}, {a, d, b}, {tri(0.903f, 0.95f), tri(1.103f, 0.95f), tri(1.003f, 1.1f)}});
    run(mm, defaults());
    EXPECT_EQ(mm.numf(), 0);
}

TEST(CrackGeneratorTest, FacesOfDifferentDegreeMatchFromTheSmallerOneOnly) {
    // The triangle's corners are three of the quad's; the quad's fourth finds no partner.
    std::initializer_list<Point3> quad = {tri(0, 0), tri(1, 0), tri(1, 1), tri(0, 1)};
    std::initializer_list<Point3> three = {tri(0, 0), tri(1, 0), tri(1, 1)};
    cracks::CrackSettings s = defaults();
    s.opposite = false;
    s.thresholdSq = 0.3f * 0.3f;  // the centres lie 0.24 apart
    MNMesh triangleFirst = looseFaces({three, quad});
    run(triangleFirst, s);
    EXPECT_EQ(triangleFirst.numf(), 0);
    MNMesh quadFirst = looseFaces({quad, three});
    run(quadFirst, s);
    EXPECT_EQ(quadFirst.numf(), 2);
}

TEST(CrackGeneratorTest, ProbabilityAndSeedDecideOnlyInOverlapMode) {
    // A sheet of 16 quads and its back-to-back twin; the wide filter spares every face, so a
    // face enters the search only on a draw of at most keep.
    Mesh front = grid();
    MNMesh mm = polyOf(front);
    MNMesh twin = polyOf(front);
    int n = mm.numf();
    for (MNFace& f : twin.f) {
        std::reverse(f.vtx.begin(), f.vtx.end());
        for (int& v : f.vtx)
            v += mm.numv();
    }
    mm.v.insert(mm.v.end(), twin.v.begin(), twin.v.end());
    mm.f.insert(mm.f.end(), twin.f.begin(), twin.f.end());
    mm.FillInMesh();
    for (MNFace& f : mm.f)
        f.SetFlag(MN_SEL);

    auto removedWith = [&](float probability, int seed) {
        MNMesh work = mm;
        cracks::CrackSettings s = defaults();
        s.radius = 100.0f;
        s.keep = 1.0f - probability * 0.01f;
        s.seed = seed;
        run(work, s);
        return 2 * n - work.numf();
    };
    EXPECT_EQ(removedWith(0.0f, 1), 2 * n);  // keep 1: everything searched
    EXPECT_EQ(removedWith(100.0f, 1), 0);    // keep 0: the filter spares all
    for (int seed : {1, 5}) {
        // A pair goes when both its faces drew at most one half.
        crt::srand(static_cast<unsigned>(seed));
        std::vector<bool> enters(2 * n);
        for (int i = 0; i < 2 * n; ++i)
            enters[i] = static_cast<float>(crt::rand()) * 0.000030518509f <= 0.5f;
        int expected = 0;
        for (int i = 0; i < n; ++i)
            expected += enters[i] && enters[n + i] ? 2 : 0;
        EXPECT_EQ(removedWith(50.0f, seed), expected) << "seed " << seed;
    }
}

TEST(CrackGeneratorTest, DegenerateInputPassesQuietly) {
    MNMesh empty;
    EXPECT_EQ(run(empty, defaults()).removed, 0);
    // Faces without area: a point triangle twice, and a line.
    MNMesh flat = looseFaces({{tri(1, 1), tri(1, 1), tri(1, 1)},
                              {tri(1, 1), tri(1, 1), tri(1, 1)},
                              {tri(0, 0), tri(1, 0), tri(2, 0)}});
    cracks::CrackSettings s = defaults();
    s.radius = 5.0f;
    s.useFaceArea = true;
    s.weld = true;
    s.hideEdges = true;
    run(flat, s);
    for (bool threshold : {true, false}) {
        MNMesh again = looseFaces({{tri(0, 0), tri(0, 0), tri(0, 0)}});
        s.useThreshold = threshold;
        run(again, s);
        EXPECT_LE(again.numf(), 1);
    }
}
