#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mesh/KXMesh.h"
#include "mesh/parallel/KXParallel.h"

using namespace Kalvex;

namespace {

// A bit no record kind gives a meaning to, so the conversions' marks stand out.
constexpr int kMark = 0x1000;
constexpr int kFrom = 0x2;

using Ids = std::set<int>;

// Vertices 0 to 6, vertex 6 used by no face. Faces f0 (0, 1, 2) and f1 (1, 3, 2) share the edge
// 1-2; f2 (3, 4, 5) touches f1 at vertex 3; f3 (0, 2, 5) is flagged deleted and has no edges.
// Polygons {f0, f1}, {f2}, {} and {f3}; elements {p0}, {p1, p3} and {}.
KXMesh fixture() {
    KXMesh mesh(kMeshFaces);
    for (int i = 0; i < 7; ++i)
        mesh.addVertex(KXPoint3(static_cast<float>(i), static_cast<float>(i % 2), 0.0f));
    mesh.addFace(0, 1, 2, 1);
    mesh.addFace(1, 3, 2, 1);
    mesh.addFace(3, 4, 5, 1);
    mesh.addFace(0, 2, 5, 1);
    mesh.getFace(3).flags |= kFaceDeleted;
    mesh.buildEdges(true, false);
    mesh.getPolygons() = {{{0, 1}, 0, 0}, {{2}, 1, 0}, {{}, -1, 0}, {{3}, 1, 0}};
    mesh.getElements().assign(3, KXElement());
    mesh.getElements()[0].polygons = {0};
    mesh.getElements()[1].polygons = {1, 3};
    mesh.addValidFlags(kMeshPolygons | kMeshElements);
    return mesh;
}

int edgeId(const KXMesh& mesh, int a, int b) {
    for (int e = 0; e < mesh.getNumEdges(); ++e) {
        const KXEdge& edge = mesh.getEdge(e);
        if ((edge.vert0 == a && edge.vert1 == b) || (edge.vert0 == b && edge.vert1 == a))
            return e;
    }
    ADD_FAILURE() << "no edge " << a << "-" << b;
    return -1;
}

template <class Records>
void flagRecords(Records& records, const Ids& ids, int flag) {
    for (int i : ids)
        records[i].flags |= flag;
}

void flag(KXMesh& mesh, int kind, const Ids& ids, int bits) {
    switch (kind) {
        case kSelVerts:
            return flagRecords(mesh.getVerts(), ids, bits);
        case kSelFaces:
            return flagRecords(mesh.getFaces(), ids, bits);
        case kSelEdges:
            return flagRecords(mesh.getEdges(), ids, bits);
        case kSelPolygons:
            return flagRecords(mesh.getPolygons(), ids, bits);
        default:
            return flagRecords(mesh.getElements(), ids, bits);
    }
}

template <class Records>
Ids flaggedIn(const Records& records, int bits) {
    Ids out;
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].flags & bits)
            out.insert(static_cast<int>(i));
    return out;
}

Ids flagged(const KXMesh& mesh, int kind, int bits) {
    switch (kind) {
        case kSelVerts:
            return flaggedIn(mesh.getVerts(), bits);
        case kSelFaces:
            return flaggedIn(mesh.getFaces(), bits);
        case kSelEdges:
            return flaggedIn(mesh.getEdges(), bits);
        case kSelPolygons:
            return flaggedIn(mesh.getPolygons(), bits);
        default:
            return flaggedIn(mesh.getElements(), bits);
    }
}

// Every flag word of every record, to see that a refused call changed nothing.
std::vector<unsigned> allFlags(const KXMesh& mesh) {
    std::vector<unsigned> out;
    for (const auto& v : mesh.getVerts())
        out.push_back(static_cast<unsigned>(v.flags));
    for (const auto& f : mesh.getFaces())
        out.push_back(f.flags);
    for (const auto& e : mesh.getEdges())
        out.push_back(static_cast<unsigned>(e.flags));
    for (const auto& p : mesh.getPolygons())
        out.push_back(static_cast<unsigned>(p.flags));
    for (const auto& e : mesh.getElements())
        out.push_back(static_cast<unsigned>(e.flags));
    return out;
}

class ConvertSelection : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        GetParam() ? g_taskScheduler.initialize() : g_taskScheduler.terminate();
    }
    void TearDown() override { g_taskScheduler.initialize(); }
};

}  // namespace

TEST_P(ConvertSelection, MatchesByTheAllAndAnyRules) {
    const KXMesh base = fixture();
    const int e01 = edgeId(base, 0, 1), e12 = edgeId(base, 1, 2), e13 = edgeId(base, 1, 3);
    const int e23 = edgeId(base, 2, 3), e34 = edgeId(base, 3, 4), e35 = edgeId(base, 3, 5);
    const int e45 = edgeId(base, 4, 5);
    Ids allEdgesBut12;
    for (int e = 0; e < base.getNumEdges(); ++e)
        if (e != e12)
            allEdgesBut12.insert(e);

    struct Case {
        std::string what;
        int from, to;
        Ids sources;
        bool all, vertFaces;
        Ids expected;
    };
    const int V = kSelVerts, F = kSelFaces, E = kSelEdges, P = kSelPolygons, L = kSelElements;
    const std::vector<Case> cases = {
        {"same kind", V, V, {1, 4}, false, false, {1, 4}},
        {"faces to vertices, any", F, V, {0, 1}, false, false, {0, 1, 2, 3}},
        // Vertex 2 is shared with the unselected f3; vertex 6 belongs to no face.
        {"faces to vertices, all", F, V, {0, 1}, true, false, {1, 6}},
        {"vertices to faces, all, corners read", V, F, {0, 1, 2, 5}, true, false, {0, 3}},
        {"vertices to faces, all, through the lists", V, F, {0, 1, 2, 5}, true, true, {0}},
        {"vertices to faces, any, corners read", V, F, {5}, false, false, {2, 3}},
        {"vertices to faces, any, through the lists", V, F, {5}, false, true, {2}},
        {"vertices to edges, any", V, E, {3}, false, false, {e13, e23, e34, e35}},
        {"vertices to edges, all", V, E, {1, 2, 3}, true, false, {e12, e13, e23}},
        {"edges to faces, border edge", E, F, {e01}, false, false, {0}},
        {"edges to faces, shared edge", E, F, {e12}, false, false, {0, 1}},
        {"edges to faces, all", E, F, allEdgesBut12, true, false, {2, 3}},
        {"edges to vertices", E, V, {e45}, false, false, {4, 5}},
        {"faces to edges, edgeless face", F, E, {3}, false, false, {}},
        {"faces to edges", F, E, {1}, false, false, {e12, e13, e23}},
        {"faces to polygons, any", F, P, {1}, false, false, {0}},
        {"faces to polygons, all", F, P, {0}, true, false, {}},
        {"faces to polygons, all, empty polygon", F, P, {0, 1, 2, 3}, true, false, {0, 1, 3}},
        {"faces to polygons, any, empty polygon", F, P, {0, 1, 2, 3}, false, false, {0, 1, 3}},
        {"faces to elements, all", F, L, {0, 1, 2}, true, false, {0, 2}},
        {"faces to elements, any", F, L, {0, 1, 2, 3}, false, false, {0, 1}},
        {"polygons to faces", P, F, {3}, false, false, {3}},
        {"polygons to faces, all", P, F, {0}, true, false, {0, 1}},
        {"polygons to edges", P, E, {1}, false, false, {e34, e35, e45}},
        {"polygons to elements", P, L, {2, 3}, false, false, {1}},
        {"elements to polygons", L, P, {1}, false, false, {1, 3}},
        {"elements to vertices", L, V, {0}, false, false, {0, 1, 2, 3}},
        {"elements to edges", L, E, {1}, false, false, {e34, e35, e45}},
        {"edges to polygons, all", E, P, {e34, e35, e45}, true, false, {1}},
        {"edges to elements, any", E, L, {e01}, false, false, {0}},
        {"vertices to polygons, all, corners read", V, P, {0, 2, 5}, true, false, {3}},
        {"vertices to elements, any, through the lists", V, L, {4}, false, true, {1}},
        {"vertices to elements, all, through the lists", V, L, {3, 4, 5}, true, true, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KXMesh mesh = base;
        if (c.vertFaces)
            mesh.buildVertFaces(true);
        flag(mesh, c.from, c.sources, kFrom);
        ASSERT_TRUE(mesh.convertSelection(c.to, kMark, c.from, kFrom, c.all, true));
        EXPECT_EQ(flagged(mesh, c.to, kMark), c.expected);
        EXPECT_EQ(flagged(mesh, c.from, kFrom), c.sources);
    }
}

TEST_P(ConvertSelection, ClearingRemovesOnlyTheMaskFromTheMatches) {
    KXMesh mesh = fixture();
    flag(mesh, kSelVerts, {0, 1, 2, 3, 4, 5, 6}, kMark | kVertAbove);
    flag(mesh, kSelFaces, {1}, kFrom);
    ASSERT_TRUE(mesh.convertSelection(kSelVerts, kMark, kSelFaces, kFrom, false, false));
    EXPECT_EQ(flagged(mesh, kSelVerts, kMark), (Ids{0, 4, 5, 6}));
    EXPECT_EQ(flagged(mesh, kSelVerts, kVertAbove), (Ids{0, 1, 2, 3, 4, 5, 6}));
}

TEST_P(ConvertSelection, RefusedCallsChangeNothing) {
    struct Case {
        const char* what;
        int to, toFlags, from, fromFlags;
        unsigned dropBits;
    };
    const Case cases[] = {
        {"no source flags", kSelVerts, kMark, kSelFaces, 0, 0},
        {"no target flags", kSelVerts, 0, kSelFaces, kFrom, 0},
        {"unknown target kind", 3, kMark, kSelFaces, kFrom, 0},
        {"unknown source kind", kSelFaces, kMark, 32, kFrom, 0},
        {"edges as source without edges", kSelFaces, kMark, kSelEdges, kFrom, kMeshEdges},
        {"edges as target without edges", kSelEdges, kMark, kSelVerts, kFrom, kMeshEdges},
        {"polygons as target without polygons", kSelPolygons, kMark, kSelFaces, kFrom,
         kMeshPolygons},
        {"elements as source without polygons", kSelVerts, kMark, kSelElements, kFrom,
         kMeshPolygons},
        {"elements as target without elements", kSelElements, kMark, kSelVerts, kFrom,
         kMeshElements},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KXMesh mesh = fixture();
        for (int kind : {kSelVerts, kSelFaces, kSelEdges, kSelPolygons, kSelElements})
            flag(mesh, kind, {0, 1}, kFrom);
        mesh.clearValidFlags(c.dropBits);
        const std::vector<unsigned> before = allFlags(mesh);
        EXPECT_FALSE(mesh.convertSelection(c.to, c.toFlags, c.from, c.fromFlags, true, true));
        EXPECT_EQ(allFlags(mesh), before);
    }
    KXMesh mesh = fixture();
    flag(mesh, kSelFaces, {0, 2}, kFrom);
    const std::vector<unsigned> before = allFlags(mesh);
    EXPECT_TRUE(mesh.convertSelection(kSelFaces, kFrom, kSelFaces, kFrom, false, true));
    EXPECT_EQ(allFlags(mesh), before);
}

TEST_P(ConvertSelection, SelectionReadersPackOneBitPerRecord) {
    KXMesh mesh(kMeshFaces);
    for (int i = 0; i < 3; ++i)
        mesh.addVertex(KXPoint3(static_cast<float>(i), 0.0f, 0.0f));
    for (int i = 0; i < 40; ++i)
        mesh.addFace(0, 1, 2, 1);
    mesh.getFace(1).flags |= kFaceSelected;
    mesh.getFace(3).flags |= kFaceSelected | kFaceDeleted;
    KXBitset faces = mesh.getFaceSelection();
    ASSERT_EQ(faces.size(), 40u);
    EXPECT_EQ(faces.count(), 2u);
    EXPECT_TRUE(faces.test(1) && faces.test(3));

    // Past several words, with a partial last one, against a plain loop.
    KXMesh big(kMeshFaces);
    for (int i = 0; i < 1000; ++i)
        big.addVertex(KXPoint3(0.0f));
    for (int i = 0; i < 1000; ++i)
        if (i % 7 == 0 || i % 32 == 31)
            big.getVertex(i).flags |= kVertSelected;
    big.getVertex(999).flags |= kVertSelected;
    big.getVertex(998).flags |= kVertAbove;
    KXBitset verts = big.getVertSelection();
    ASSERT_EQ(verts.size(), 1000u);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(verts.test(i), (big.getVertex(i).flags & kVertSelected) != 0) << i;
    EXPECT_TRUE(KXMesh().getVertSelection().empty());
}

INSTANTIATE_TEST_SUITE_P(SerialAndParallel, ConvertSelection, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Parallel" : "Serial";
                         });
