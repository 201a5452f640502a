// Awkward shapes cut by planes through vertices, along edges, along faces and at large, in every
// mode of the plane slices.
#include <cmath>
#include <functional>
#include <optional>
#include <set>

#include <gtest/gtest.h>

#include "mesh/cut/KXSliceParams.h"
#include "mesh/parallel/KXParallel.h"
#include "tests/mesh/cut/CutChecks.h"
#include "tests/support/Support.h"

using namespace Kalvex;
using namespace Kalvex::cuttest;

namespace {

// One shape with one plane. The mesh is held as a maker, so that every run over the table gets a
// fresh mesh.
struct CutCase {
    const char* name;
    std::function<KXMesh()> make;
    Plane plane;
};

// The plane offsets here belong to unit normals. Corner (1, 1, -1) of the cube projects onto (1,
// 1, 1) / root 3 at 1 / root 3, so that offset puts the plane through three corners.
const float kRoot3 = std::sqrt(3.0f);

// The shapes are wrapped in lambdas because centredCube has a default argument, which is lost when
// a function is stored as a std::function without parameters.
std::vector<CutCase> cutCases() {
    auto cube = [] { return centredCube(); };
    auto hollow = [] { return KalvexTest::hollowBox(); };  // cavity at +-0.5
    auto torus = [] { return KalvexTest::torus(); };
    // Their base lies at z = 0 and their top at z = 1, so offset 0 runs along faces and offset 0.5
    // crosses only the walls.
    auto pipes = [] { return KalvexTest::nestedPipes(); };  // 1 high
    return {
        {"cube through three corners", cube, plane({1, 1, 1}, 1.0f / kRoot3)},
        {"cube through two diagonal edges", cube, plane({1, 1, 0}, 0.0f)},
        {"cube along edges and face diagonals", cube, plane({1, -1, 0}, 0.0f)},
        {"cube along its top face", cube, plane({0, 0, 1}, 1.0f)},
        {"cube within tolerance of its top face", cube, plane({0, 0, 1}, 1.0f - 5e-5f)},
        {"cube at large", cube, plane({0.3f, -0.5f, 0.8f}, 0.17f)},
        {"hollow box along the inner wall", hollow, plane({1, 0, 0}, 0.5f)},
        {"hollow box through vertices", hollow, plane({1, 1, 0}, 0.0f)},
        {"hollow box at large", hollow, plane({0.2f, 0.9f, -0.4f}, 0.3f)},
        {"torus along its equator ring", torus, plane({0, 0, 1}, 0.0f)},
        {"torus through a profile", torus, plane({1, 0, 0}, 0.0f)},
        {"torus at large", torus, plane({0.5f, 0.2f, 0.7f}, 0.4f)},
        {"nested pipes along their base", pipes, plane({0, 0, 1}, 0.0f)},
        {"nested pipes across the middle", pipes, plane({0, 0, 1}, 0.5f)},
        {"nested pipes through vertices", pipes, plane({0, 1, 0}, 0.0f)},
        {"nested pipes at large", pipes, plane({0.4f, -0.3f, 0.6f}, 0.25f)},
    };
}

// The allowance grows with the size of the reference but never drops below 2e-4, so a volume near
// zero can still be compared. A cube of volume 8 gets 1.6e-3. The absolute value keeps a negative
// volume from shrinking it.
float relativeTolerance(float reference) {
    return 2e-4f * std::max(1.0f, std::fabs(reference));
}

// Keeps the side where n * p >= d. The plane is taken by value, so the caller's plane stays as it
// was whatever the call does with the normal.
bool simpleRemove(KXMesh& m, Plane p, int& newFaces) {
    return m.sliceSimpleRemove(p.n, p.d, kTolerance, newFaces);
}

// Options not set here keep their defaults. No caller asks for removal and separation together.
KXSliceParams sliceParams(const Plane& p, bool removeBelow, bool separate) {
    KXSliceParams params;
    params.normal = p.n;
    params.d = p.d;
    params.tolerance = kTolerance;
    params.removeBelow = removeBelow;
    params.separateSides = separate;
    return params;
}

// A side between two cut vertices lies along the cut: it carries exactly the given side bits.
void expectCutSides(const KXMesh& m, unsigned bits) {
    for (const KXFace& f : m.getFaces()) {
        if (!isLive(f) || !(f.flags & kFaceSliced))
            continue;
        // Side k runs from corner k to corner (k + 1) % 3, so side 2 closes the triangle back to
        // corner 0.
        for (int k = 0; k < 3; ++k) {
            if ((m.getVertex(f.v[k]).flags & kVertNew) &&
                (m.getVertex(f.v[(k + 1) % 3]).flags & kVertNew)) {
                // Both bits of side k are masked, so a bit missing from the argument must be
                // clear, not merely ignored. For k = 1 and visible alone, the visible bit must be
                // set and the selected bit must not.
                const unsigned side = (kFaceEdgeVisible | kFaceEdgeSelected) << k;
                EXPECT_EQ(f.flags & side, (bits << k) & side);
            }
        }
    }
}

// The two halves of a cut add up to the whole: the volumes measured from a point of the plane,
// where the missing cap adds nothing.
void expectHalvesAddUp(const KXMesh& original, const Plane& p) {
    // The flipped plane keeps exactly what the first one removes, so two one-sided cuts cover the
    // whole shape. Each works on its own copy, because the cut marks records in place.
    KXMesh nearPart = original, farPart = original;
    int added = 0;
    simpleRemove(nearPart, p, added);
    simpleRemove(farPart, p.flipped(), added);
    expectKeptPart(nearPart, p);
    expectKeptPart(farPart, p.flipped());
    const KXPoint3 q = pointOn(p);
    const float whole = liveVolume(original, q);
    EXPECT_NEAR(liveVolume(nearPart, q) + liveVolume(farPart, q), whole, relativeTolerance(whole));
    // Faces lying in the plane stay in both halves.
    float inPlane = 0.0f;
    // Such faces would be counted twice in the sum of areas, so one copy is taken off. For the
    // cube along its top face the near part is that face alone, with area 4, and the far part is
    // the whole cube: 4 + 24 - 4 = 24.
    for (const KXFace& f : farPart.getFaces()) {
        if (isLive(f) && faceSide(farPart, f, p) == 0)
            inPlane += faceArea(farPart, f);
    }
    const float area = liveArea(original);
    EXPECT_NEAR(liveArea(nearPart) + liveArea(farPart) - inPlane, area, relativeTolerance(area));
}

// Checks the records the simple slice leaves behind: removed ones stay in place under a deleted
// flag, and new ones are appended after the input's.
void expectSimpleRemoveRecords(const KXMesh& original, const Plane& p) {
    KXMesh m = original;
    // Starts at a value no count can take, so the comparison below also proves that the call wrote
    // it.
    int newFaces = -1;
    const bool changed = simpleRemove(m, p, newFaces);
    EXPECT_EQ(newFaces, m.getNumFaces() - original.getNumFaces());
    for (int i = 0; i < m.getNumVerts(); ++i) {
        const KXVertex& v = m.getVertex(i);
        // Comparing the masked bits with single flags means that exactly one of the three classes
        // is set.
        const int cls = v.flags & (kVertAbove | kVertBelow | kVertOnCut);
        EXPECT_TRUE(cls == kVertAbove || cls == kVertBelow || cls == kVertOnCut);
        EXPECT_EQ((v.flags & kVertDeleted) != 0, cls == kVertBelow);
        // An index past the input's vertex count belongs to a cut vertex. Its flags are compared
        // whole, so no further bit may be set on it.
        if (i >= original.getNumVerts()) {
            EXPECT_EQ(v.flags, kVertOnCut | kVertNew);
            EXPECT_EQ(v.scratch, 0);
            EXPECT_NEAR(p.distance(v.pos()), 0.0f, 1e-5f);
        }
    }
    for (int i = original.getNumFaces(); i < m.getNumFaces(); ++i) {
        const KXFace& f = m.getFace(i);
        EXPECT_EQ(f.flags & (kFaceSliced | kFaceDeleted | kFaceSplit), kFaceSliced);
    }
    // Once faces have changed, the edge list no longer describes them and must not be marked
    // valid.
    if (changed) {
        EXPECT_EQ(m.getValidFlags() & (kMeshEdges | kMeshFaces), kMeshFaces);
    }
    expectCutSides(m, kFaceEdgeVisible | kFaceEdgeSelected);
}

// Joined: nothing is lost and the surface stays closed; every face lies on one side.
void expectJoined(const KXMesh& original, const Plane& p) {
    KXMesh m = original;
    KXSliceParams params = sliceParams(p, false, false);
    const bool cut = m.slice(params);
    // In this mode a plane that only passes through vertices or along edges has nothing to do, so
    // the result is true exactly when vertices were added.
    EXPECT_EQ(cut, m.getNumVerts() > original.getNumVerts());
    expectSoundFaces(m);
    EXPECT_TRUE(openSides(m).empty());
    // The surface is closed before and after, so any reference point gives the same volume and the
    // origin will do.
    const float volume = liveVolume(original, KXPoint3(0.0f));
    EXPECT_NEAR(liveVolume(m, KXPoint3(0.0f)), volume, relativeTolerance(volume));
    std::vector<double> sourceArea(original.getNumFaces(), 0.0);
    if (!cut)
        return;
    expectCutSides(m, kFaceEdgeVisible);
    for (const KXFace& f : m.getFaces()) {
        faceSide(m, f, p);
        const int source = sourceOf(f);
        // These stop the helper before a bad source is used as an index into sourceArea and the
        // input's faces.
        ASSERT_GE(source, 0);
        ASSERT_LT(source, original.getNumFaces());
        sourceArea[source] += faceArea(m, f);
        EXPECT_EQ(f.getMatID(), original.getFace(source).getMatID());
        EXPECT_EQ(f.smoothing, original.getFace(source).smoothing);
    }
    // Comparing face by face keeps a loss on one face from being hidden by a gain on another.
    for (int i = 0; i < original.getNumFaces(); ++i)
        EXPECT_NEAR(sourceArea[i], faceArea(original, original.getFace(i)), 1e-4);
    // In the result, scratch of an input vertex holds its index before the call. Cut vertices have
    // no such index and are skipped.
    for (int i = 0; i < m.getNumVerts(); ++i) {
        if (!(m.getVertex(i).flags & kVertNew)) {
            EXPECT_EQ(m.getVertPos(i), original.getVertPos(m.getVertex(i).scratch));
        }
    }
}

// Separated: the sides meet only at vertices of the input, never at cut vertices.
void expectSeparated(const KXMesh& original, const Plane& p) {
    KXMesh m = original;
    KXSliceParams params = sliceParams(p, false, true);
    m.slice(params);
    expectSoundFaces(m);
    // Holds the cut vertices used on each side; a face with side 0 is filed with the far ones.
    std::set<int> nearCuts, farCuts;
    for (const KXFace& f : m.getFaces()) {
        const int side = faceSide(m, f, p);
        for (int v : f.v) {
            if (m.getVertex(v).flags & kVertNew)
                (side < 0 ? nearCuts : farCuts).insert(v);
        }
    }
    // A shared index would mean that the two sides are still joined at a cut point.
    for (int v : nearCuts)
        EXPECT_EQ(farCuts.count(v), 0u);
    for (const auto& side : openSides(m)) {
        EXPECT_LE(std::fabs(p.distance(m.getVertPos(side[0]))), kTolerance);
        EXPECT_LE(std::fabs(p.distance(m.getVertPos(side[1]))), kTolerance);
    }
    // The surface may now be open along the cut, so the volume is measured from a point of the
    // plane, where the missing caps add nothing. The origin would give a wrong sum for most
    // offsets.
    const KXPoint3 q = pointOn(p);
    const float volume = liveVolume(original, q);
    EXPECT_NEAR(liveVolume(m, q), volume, relativeTolerance(volume));
}

// Remove mode of the general slice keeps the same pieces as the simple slice.
void expectRemoveModeMatchesSimple(const KXMesh& original, const Plane& p) {
    KXMesh simple = original, general = original;
    int added = 0;
    simpleRemove(simple, p, added);
    KXSliceParams params = sliceParams(p, true, false);
    general.slice(params);
    // The general slice drops removed records while the simple one only marks them, so indices
    // differ and the meshes are compared by signature. The match is exact: both must compute the
    // same cut positions.
    EXPECT_EQ(faceSignature(general), faceSignature(simple));
    expectKeptPart(general, p);
    // Read from the simple result, whose vertex count can only grow. The general result also loses
    // vertices, so its count would not tell.
    const bool cut = simple.getNumVerts() > original.getNumVerts();
    // Faces name a source only if something was cut; removing whole faces records none.
    for (const KXFace& f : general.getFaces())
        EXPECT_EQ(sourceOf(f) >= 0, cut);
    // After the removal each vertex still names its index before the call.
    for (const KXVertex& v : general.getVerts()) {
        if (cut && !(v.flags & kVertNew)) {
            EXPECT_EQ(v.pos(), original.getVertPos(v.scratch));
        }
    }
}

}  // namespace

TEST(SliceShapes, EveryModeHoldsOnAwkwardShapes) {
    // Once on the scheduler and once serially: the serial run appends without reserving first.
    for (bool serial : {false, true}) {
        SCOPED_TRACE(serial ? "serial" : "parallel");
        // Built only in the second pass and destroyed at the end of it, so the serial setting does
        // not outlast that pass.
        std::optional<SerialScope> serialRun;
        if (serial)
            serialRun.emplace();
        for (const CutCase& c : cutCases()) {
            SCOPED_TRACE(c.name);
            const KXMesh original = c.make();
            // The checks of volumes and open sides below hold only for a closed input.
            ASSERT_TRUE(openSides(original).empty());
            expectHalvesAddUp(original, c.plane);
            expectSimpleRemoveRecords(original, c.plane);
            expectRemoveModeMatchesSimple(original, c.plane);
            expectJoined(original, c.plane);
            expectSeparated(original, c.plane);
        }
    }
}
