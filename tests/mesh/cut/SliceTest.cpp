/*
 * Runs the general slice in its three modes, removing one side, keeping both joined, or keeping
 * both separated, and checks what the resulting records carry. Most tests copy the mesh before the
 * cut and use the source index stored on each resulting face to look up its parent in that copy.
 * UVW values and normals are built by formula from position and face, so the expected value at a
 * cut vertex can be computed without repeating the cut. Other tests limit the cut to masked faces,
 * ask for the final clean-up, or compare a serial run with a parallel one.
 */
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "mesh/cut/KXSliceParams.h"
#include "mesh/parallel/KXParallel.h"
#include "tests/mesh/cut/CutChecks.h"
#include "tests/support/Support.h"

using namespace Kalvex;
using namespace Kalvex::cuttest;

namespace {

// Everything else keeps its default. Tests that use these parameters unchanged expect the side
// below the plane to go, so they depend on removal being the default mode.
KXSliceParams paramsFor(const Plane& p) {
    KXSliceParams params;
    params.normal = p.n;
    params.d = p.d;
    params.tolerance = kTolerance;
    return params;
}

// Misses every corner of the cube: the nearest, (1, -1, -1) and (-1, 1, 1), project to 0 and so
// lie 0.17 from the plane. The cut therefore crosses edges in their interior and always makes new
// vertices there.
const Plane kGeneral = plane({0.3f, -0.5f, 0.8f}, 0.17f);

// The traces print these as 0, 1 and 2, in this order.
enum class Mode { remove, joined, separated };

// Joined is the mode with both options off, so both are assigned every time and the defaults play
// no part.
KXSliceParams modeParams(Mode mode, const Plane& p) {
    KXSliceParams params = paramsFor(p);
    params.removeBelow = mode == Mode::remove;
    params.separateSides = mode == Mode::separated;
    return params;
}

// A UVW value per face corner that is linear in the position and names its face, so that a value
// carried across the cut says both where it was interpolated and from which face.
KXPoint3 uvwAt(const KXPoint3& p, int face) {
    // On face 4, the corners (1, 1, -1) and (1, 1, 1) get (1, 0.5, 4) and (1, 1.5, 4). Their
    // midpoint is (1, 1, 4), just what the formula gives at (1, 1, 0). A value taken from another
    // face is off by at least 1 in the last component.
    return {p.x, p.y + 0.5f * p.z, static_cast<float>(face)};
}

// Gives each face three UVW values of its own and one flat normal shared by its corners, so a cube
// gets 36 values and 12 normals. The indices written below count from zero, so both channels must
// be empty on entry.
void addChannels(KXMesh& m) {
    KXUVWMap& uvw = m.getUVWMap(1);
    KXVNormalMap& normals = m.getVNormalMap(0);
    const int n = m.getNumFaces();
    uvw.setNumFaces(n, false, KXMapFace());
    normals.setNumFaces(n, false, KXMapFace());
    for (int f = 0; f < n; ++f) {
        const KXFace& face = m.getFace(f);
        for (int k = 0; k < 3; ++k)
            uvw.addValue(uvwAt(m.getVertPos(face.v[k]), f));
        // Face f owns values 3f to 3f + 2, added just above in corner order; face 2 uses 6, 7 and
        // 8.
        uvw.setFace(f, KXMapFace(3 * f, 3 * f + 1, 3 * f + 2));
        // Added before the corners are set, since they refer to it by index f.
        normals.addValue(KXVNormal(m.getFaceNormal(f, 0.0f), face.smoothing));
        for (int k = 0; k < 3; ++k)
            normals.setFaceCorner(f, k, f);
    }
    m.setUVWMapsValid();
    m.setVNormalMapsValid();
}

// Face data of a kind the library does not know.
class TagData final : public KXFaceDataKind<TagData> {
public:
    static constexpr int kType = 9;
    TagData() = default;
    explicit TagData(int v) : value(v) {}
    int getType() const override { return kType; }
    // The default matches no face index, so a tag that was never filled in cannot pass for a
    // copied one.
    int value = -1;
};

}  // namespace

TEST(Slice, PiecesOfEveryModeInheritTheirParent) {
    for (Mode mode : {Mode::remove, Mode::joined, Mode::separated}) {
        SCOPED_TRACE(static_cast<int>(mode));
        KXMesh m = centredCube();
        for (int i = 0; i < m.getNumFaces(); ++i) {
            // The tag is the face's index before the cut. It must come through equal to the source
            // the slice records itself, on untouched faces as well as on pieces.
            m.getFace(i).getFaceDataMap().setFaceData(TagData(i));
            m.getFace(i).flags |= kFaceSelected;
        }
        const KXMesh original = m;
        KXSliceParams params = modeParams(mode, kGeneral);
        ASSERT_TRUE(m.slice(params));
        for (const KXFace& f : m.getFaces()) {
            const int source = sourceOf(f);
            TagData tag;
            ASSERT_TRUE(f.findFaceDataMap() && f.findFaceDataMap()->getFaceData(tag));
            EXPECT_EQ(tag.value, source);
            EXPECT_EQ(f.getMatID(), original.getFace(source).getMatID());
            EXPECT_EQ(f.smoothing, original.getFace(source).smoothing);
            EXPECT_TRUE(f.flags & kFaceSelected);
        }
    }
}

TEST(Slice, ChannelsFollowTheCutInEveryMode) {
    for (Mode mode : {Mode::remove, Mode::joined, Mode::separated}) {
        SCOPED_TRACE(static_cast<int>(mode));
        KXMesh m = centredCube();
        addChannels(m);
        const KXMesh original = m;
        KXSliceParams params = modeParams(mode, kGeneral);
        params.transferUVW = params.transferNormals = true;
        ASSERT_TRUE(m.slice(params));
        KalvexTest::expectChannelsInStep(m);
        ASSERT_TRUE(m.hasUVWMaps() && m.hasVNormalMaps());

        const KXUVWMap& uvw = m.getUVWMap(1);
        const KXVNormalMap& normals = m.getVNormalMap(0);
        // Collects the distinct pairs, so a corner that several pieces of one face share is
        // counted once.
        std::set<std::pair<int, int>> uses;  // (vertex, source face)
        for (int f = 0; f < m.getNumFaces(); ++f) {
            const KXFace& face = m.getFace(f);
            const int source = sourceOf(face);
            ASSERT_GE(source, 0);
            // Pieces stay in the plane of their parent, so its flat normal is right at cut
            // vertices too.
            const KXPoint3 sourceNormal = original.getFaceNormal(source, 0.0f);
            for (int k = 0; k < 3; ++k) {
                const KXPoint3 expected = uvwAt(m.getVertPos(face.v[k]), source);
                const KXPoint3 got = uvw.getValue(uvw.getFace(f)[k]);
                EXPECT_NEAR((got - expected).length(), 0.0f, 1e-4f);
                const KXVNormal& n = normals.getValue(normals.getFace(f)[k]);
                EXPECT_NEAR((n.normal - sourceNormal).length(), 0.0f, 1e-4f);
                EXPECT_EQ(n.bits, face.smoothing);
                uses.insert({face.v[k], source});
            }
        }
        // One value per vertex and source face: the pieces of a face share their cut values.
        EXPECT_EQ(uvw.getNumValues(), static_cast<int>(uses.size()));
        // Each normal lists exactly the corners that use it.
        int corners = 0;
        // Checks the links backwards: a listed corner must refer to the normal that lists it. The
        // total is compared afterwards because a list with entries missing would pass this loop.
        for (int i = 0; i < normals.getNumValues(); ++i) {
            for (const KXFaceCorner& c : normals.getValue(i).corners) {
                EXPECT_EQ(normals.getFace(c.face)[c.corner], i);
                ++corners;
            }
        }
        EXPECT_EQ(corners, 3 * m.getNumFaces());
    }
}

// Covers both ways a slice can change the mesh, by cutting faces and by only taking whole ones
// away. Neither call asks for a transfer, so the flags and the stored maps must both be gone.
TEST(Slice, ChannelsNotCarriedAreRemoved) {
    KXMesh cutMesh = centredCube(), removed = octahedron();
    addChannels(cutMesh);
    addChannels(removed);
    KXSliceParams params = paramsFor(kGeneral);
    ASSERT_TRUE(cutMesh.slice(params));
    params = paramsFor(plane({0, 0, 1}, 0.0f));  // takes faces away whole
    ASSERT_TRUE(removed.slice(params));
    for (const KXMesh* m : {&cutMesh, &removed}) {
        EXPECT_FALSE(m->hasUVWMaps() || m->hasVNormalMaps());
        EXPECT_TRUE(m->getUVWMaps().empty() && m->getVNormalMaps().empty());
    }
}

// The plane passes through the equator, so the lower tip and its four faces go and nothing is
// interpolated.
TEST(Slice, RemovalWithoutCutKeepsChannelsInStep) {
    KXMesh m = octahedron();
    addChannels(m);
    // Set by hand because a slice that cuts nothing records no sources, and the UVW check at the
    // end needs them.
    for (int i = 0; i < m.getNumFaces(); ++i)
        m.getFace(i).getFaceDataMap().setFaceData(KXSliceFaceData(i));
    KXSliceParams params = paramsFor(plane({0, 0, 1}, 0.0f));
    params.transferUVW = true;
    ASSERT_TRUE(m.slice(params));
    EXPECT_EQ(m.getNumVerts(), 5);
    EXPECT_EQ(m.getNumFaces(), 4);
    for (const KXVertex& v : m.getVerts())
        EXPECT_EQ(v.scratch, 0);  // the one removed vertex comes after all of them
    ASSERT_TRUE(m.hasUVWMaps());
    // Only the UVW transfer was asked for, so the normals go even though no face was cut.
    EXPECT_FALSE(m.hasVNormalMaps());
    KalvexTest::expectChannelsInStep(m);
    const KXUVWMap& uvw = m.getUVWMap(1);
    for (int f = 0; f < m.getNumFaces(); ++f) {
        for (int k = 0; k < 3; ++k) {
            const KXPoint3 got = uvw.getValue(uvw.getFace(f)[k]);
            // Compared exactly, since the values are only moved and never computed anew.
            EXPECT_EQ(got, uvwAt(m.getVertPos(m.getFace(f).v[k]), sourceOf(m.getFace(f))));
        }
    }
}

TEST(Slice, RestrictedCutLeavesOtherFacesWhole) {
    // Only the two triangles of the -y side match; the plane x = 0 keeps x >= 0 of them. The faces
    // around them keep all their area and every vertex stays.
    KXMesh m = centredCube();
    std::vector<int> matching;
    for (int i = 0; i < m.getNumFaces(); ++i) {
        if (m.getFace(i).getMatID() == 3) {  // the -y side
            m.getFace(i).flags |= kFaceSelected;
            matching.push_back(i);
        }
    }
    ASSERT_EQ(matching.size(), 2u);
    const KXMesh original = m;
    KXSliceParams params = paramsFor(plane({1, 0, 0}, 0.0f));
    params.restrictToMask = true;
    params.faceMask = static_cast<int>(kFaceSelected);
    ASSERT_TRUE(m.slice(params));
    // The plane crosses the two edges of the side that run along x and the diagonal between its
    // triangles: 8 + 3 = 11. The corners at x = -1 remain because neighbouring faces still use
    // them.
    EXPECT_EQ(m.getNumVerts(), 11);  // three cut edges, nothing removed
    expectSoundFaces(m);
    std::map<int, double> area;
    for (const KXFace& f : m.getFaces()) {
        const int source = sourceOf(f);
        area[source] += faceArea(m, f);
        // Matching faces lose their part at x < 0. Faces outside the mask may be divided where
        // they share a cut edge, but they keep all their pieces.
        if (original.getFace(source).flags & kFaceSelected) {
            for (int v : f.v)
                EXPECT_GE(m.getVertPos(v).x, -kTolerance);
        } else if (f.flags & kFaceSliced) {
            for (int k = 0; k < 3; ++k)  // no cut side is shown on a face the cut skips
                EXPECT_FALSE(f.flags & (kFaceEdgeSelected << k));
        }
    }
    double matchedBefore = 0.0, matchedAfter = 0.0;
    for (int i = 0; i < original.getNumFaces(); ++i) {
        const double before = faceArea(original, original.getFace(i));
        if (original.getFace(i).flags & kFaceSelected) {
            // A face with no pieces left reads as 0 from the map, so a face that vanished still
            // counts in the sums.
            matchedBefore += before, matchedAfter += area[i];
        } else {
            EXPECT_NEAR(area[i], before, 1e-5);
        }
    }
    // The side measures 2 by 2 and is halved by the plane, so its area falls from 4 to 2.
    EXPECT_NEAR(matchedAfter, matchedBefore * 0.5, 1e-5);

    KXMesh none = centredCube();
    // No face of the cube carries this flag, so nothing matches and the slice must report no
    // change.
    params.faceMask = static_cast<int>(kFaceInner);
    EXPECT_FALSE(none.slice(params));
    EXPECT_EQ(none.getNumFaces(), 12);
}

TEST(Slice, RestrictedRemovalWithoutCutKeepsNeighbours) {
    // The -x side lies wholly beyond the plane x = 0: it goes, its neighbours and corners stay.
    KXMesh m = centredCube();
    for (KXFace& f : m.getFaces()) {
        if (f.getMatID() == 1)
            f.flags |= kFaceSelected;
    }
    KXSliceParams params = paramsFor(plane({1, 0, 0}, 0.0f));
    params.restrictToMask = true;
    params.faceMask = static_cast<int>(kFaceSelected);
    ASSERT_TRUE(m.slice(params));
    EXPECT_EQ(m.getNumFaces(), 10);
    // The four corners at x = -1 are beyond the plane, yet the faces outside the mask still use
    // them.
    EXPECT_EQ(m.getNumVerts(), 8);
    expectSoundFaces(m);
    // The hole is bounded by the four edges of the square. Its diagonal belonged to the two
    // removed triangles alone and is not open.
    EXPECT_EQ(openSides(m).size(), 4u);
}

TEST(Slice, EndsWithTheCleanUpAsked) {
    KXMesh m = centredCube();
    // Marked valid beforehand, so that the last check can tell which of the two the cut withdraws.
    m.addValidFlags(kMeshVertIndex | kMeshBBox);
    KXSliceParams params = modeParams(Mode::joined, kGeneral);
    params.eraseSliceFaceData = params.clearNewVertFlag = params.clearSlicedFaceFlag = true;
    ASSERT_TRUE(m.slice(params));
    for (const KXFace& f : m.getFaces()) {
        // -1 means that the face no longer names a source, as asked by eraseSliceFaceData.
        EXPECT_EQ(sourceOf(f), -1);
        EXPECT_FALSE(f.flags & (kFaceSliced | kFaceDeleted));
    }
    for (int i = 0; i < m.getNumVerts(); ++i) {
        EXPECT_FALSE(m.getVertex(i).flags & kVertNew);
        // Nothing is removed in joined mode, so input vertices keep their indices, and here the
        // cut vertices must name their own as well.
        EXPECT_EQ(m.getVertex(i).scratch, i);
    }
    // The cut vertices lie inside the box, but the vertex index does not know them.
    EXPECT_EQ(m.getValidFlags() & (kMeshVertIndex | kMeshBBox | kMeshFaces),
              kMeshBBox | kMeshFaces);
}

TEST(Slice, SerialAndParallelRunsAgree) {
    const KXMesh original = KalvexTest::torus(2.0f, 0.5f, 200, 100);
    const Plane p = plane({0.3f, 0.4f, 0.8f}, 0.2f);
    for (Mode mode : {Mode::remove, Mode::joined, Mode::separated}) {
        SCOPED_TRACE(static_cast<int>(mode));
        KXMesh parallel = original, serial = original;
        KXSliceParams params = modeParams(mode, p);
        parallel.slice(params);
        {
            SerialScope serialRun;
            serial.slice(params);
        }
        // Vertices are compared index by index, so their order must not depend on how the work was
        // divided. Faces may come in another order, which is why they are compared by signature.
        ASSERT_EQ(parallel.getNumVerts(), serial.getNumVerts());
        for (int i = 0; i < serial.getNumVerts(); ++i)
            EXPECT_EQ(parallel.getVertPos(i), serial.getVertPos(i));
        EXPECT_EQ(faceSignature(parallel), faceSignature(serial));
        // Multisets keep the number of faces per source, so a parent with one piece too many is
        // noticed even if the order differs.
        std::multiset<int> parallelSources, serialSources;
        for (const KXFace& f : parallel.getFaces())
            parallelSources.insert(sourceOf(f));
        for (const KXFace& f : serial.getFaces())
            serialSources.insert(sourceOf(f));
        EXPECT_EQ(parallelSources, serialSources);
    }
}
