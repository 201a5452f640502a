#include <algorithm>
#include <chrono>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "tests/support/Support.h"

using namespace Kalvex;
using namespace KalvexTest;

namespace {

KXMesh pointsMesh(const std::vector<KXPoint3>& points) {
    KXMesh mesh(kMeshFaces);
    for (const KXPoint3& p : points)
        mesh.addVertex(p);
    return mesh;
}

KXBitset selectAll(const KXMesh& mesh) {
    return KXBitset(static_cast<size_t>(mesh.getNumVerts())).set();
}

KXBitset select(size_t size, const std::vector<size_t>& on) {
    KXBitset bits(size);
    for (size_t i : on)
        bits.set(i);
    return bits;
}

bool hasVertexAt(const KXMesh& mesh, const KXPoint3& p) {
    for (int v = 0; v < mesh.getNumVerts(); ++v)
        if ((mesh.getVertPos(v) - p).length() < 1e-6f)
            return true;
    return false;
}

// The groups as the weld forms them, found by comparing every pair: sets, since the survivor
// and the order inside a group are the tree's.
std::set<std::set<int>> referenceGroups(const KXMesh& mesh, const KXBitset& selected,
                                        float radius) {
    int n = mesh.getNumVerts();
    std::vector<bool> visited(n);
    std::set<std::set<int>> groups;
    for (int i = 0; i < n; ++i) {
        if (!selected[i] || visited[i])
            continue;
        KXPoint3 p = mesh.getVertPos(i);
        std::vector<int> near;
        for (int j = 0; j < n; ++j) {
            KXPoint3 q = mesh.getVertPos(j);
            float dx = p.x - q.x, dy = p.y - q.y, dz = p.z - q.z;
            if (dx * dx + dy * dy + dz * dz < radius * radius)
                near.push_back(j);
        }
        if (near.size() <= 1)
            continue;
        std::set<int> group;
        for (int j : near)
            if (selected[j] && !visited[j])
                group.insert(j), visited[j] = true;
        if (!group.empty())
            groups.insert(group);
    }
    return groups;
}

// A survivor and the vertices merged into it, as the merging form leaves them.
std::set<std::set<int>> mergedGroups(const KXMesh& before, const KXMesh& after,
                                     const KXBitset& merged) {
    std::map<int, std::set<int>> bySurvivor;
    for (int v = 0; v < after.getNumVerts(); ++v)
        if (merged[v])
            bySurvivor[after.getVertex(v).scratch].insert(v);
    std::set<std::set<int>> groups;
    for (auto& [survivor, members] : bySurvivor) {
        members.insert(survivor);
        KXPoint3 sum;
        for (int m : members)
            sum += before.getVertPos(m);
        KXPoint3 mean = sum / static_cast<float>(members.size());
        EXPECT_NEAR((after.getVertPos(survivor) - mean).length(), 0.0f, 1e-5f);
        groups.insert(members);
    }
    return groups;
}

// Every corner of every face of a mesh gets its own vertex, moved by up to jitter.
KXMesh explode(const KXMesh& mesh, float jitter, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> off(-jitter, jitter);
    KXMesh soup(kMeshFaces);
    for (const KXFace& f : mesh.getFaces()) {
        int v[3];
        for (int k = 0; k < 3; ++k)
            v[k] = soup.addVertex(mesh.getVertPos(f.v[k]) + KXPoint3(off(gen), off(gen), off(gen)));
        soup.addFace(v[0], v[1], v[2], 1);
    }
    return soup;
}

}  // namespace

TEST(Weld, ReachIsStrictAndTheSurvivorTakesTheMean) {
    // Two faces share the fan corner 2; corners 0 and 1 are half a unit apart.
    KXMesh mesh = pointsMesh({{0, 0, 0}, {0.5f, 0, 0}, {0, 5, 0}, {5, 0, 0}, {5, 5, 0}});
    mesh.addFace(0, 3, 2, 1);
    mesh.addFace(1, 4, 2, 1);
    KXMesh apart = mesh;
    EXPECT_FALSE(apart.weldVerts(select(5, {0, 1}), 0.5f));
    EXPECT_EQ(apart.getNumVerts(), 5);
    EXPECT_FALSE(apart.weldVerts(select(5, {0, 1}), 0.0f));
    EXPECT_FALSE(apart.weldVerts(select(5, {0, 1}), -1.0f));
    std::vector<std::vector<size_t>> near;
    EXPECT_FALSE(apart.findCloseVerts({0, 1}, near, -1.0f, false));
    EXPECT_TRUE(apart.findCloseVerts({0, 1}, near, 1.0f, true));
    ASSERT_EQ(near.size(), 2u);
    EXPECT_EQ(near[0], (std::vector<size_t>{0, 1}));  // sorted by distance
    EXPECT_EQ(near[1], (std::vector<size_t>{1, 0}));

    EXPECT_TRUE(mesh.weldVerts(select(5, {0, 1}), 1.0f));
    ASSERT_EQ(mesh.getNumVerts(), 4);
    ASSERT_EQ(mesh.getNumFaces(), 2);
    int joined = mesh.getFace(0).v[0];
    EXPECT_EQ(mesh.getFace(1).v[0], joined);
    EXPECT_EQ(mesh.getVertPos(joined), KXPoint3(0.25f, 0, 0));
    EXPECT_EQ(mesh.getVertPos(mesh.getFace(1).v[1]), KXPoint3(5, 5, 0));
    EXPECT_FALSE(mesh.isValid(kMeshVertIndex) || mesh.isValid(kMeshBBox) ||
                 mesh.isValid(kMeshVertFaces) || mesh.isValid(kMeshEdges));
}

TEST(Weld, GroupsFollowTheSearchOrderOfTheSelection) {
    struct Case {
        const char* name;
        std::vector<KXPoint3> points;
        std::vector<size_t> selected;
        float radius;
        bool welds;
        std::vector<KXPoint3> after;
    };
    const std::vector<Case> cases = {
        // 0-1 and 1-2 in reach, 0-2 not: 2 finds only the grouped 1 and stays alone.
        {"chain",
         {{0, 0, 0}, {0.6f, 0, 0}, {1.2f, 0, 0}},
         {0, 1, 2},
         0.7f,
         true,
         {{0.3f, 0, 0}, {1.2f, 0, 0}}},
        // A neighbour outside the selection still makes a group, of one.
        {"unselected neighbour",
         {{0, 0, 0}, {0.1f, 0, 0}},
         {0},
         1.0f,
         true,
         {{0, 0, 0}, {0.1f, 0, 0}}},
        {"out of reach", {{0, 0, 0}, {2, 0, 0}}, {0, 1}, 1.0f, false, {{0, 0, 0}, {2, 0, 0}}},
    };
    for (const Case& c : cases) {
        KXMesh mesh = pointsMesh(c.points);
        EXPECT_EQ(mesh.weldVerts(select(c.points.size(), c.selected), c.radius), c.welds) << c.name;
        ASSERT_EQ(mesh.getNumVerts(), static_cast<int>(c.after.size())) << c.name;
        for (const KXPoint3& p : c.after)
            EXPECT_TRUE(hasVertexAt(mesh, p)) << c.name;
    }
}

TEST(Weld, CollapsedFacesGoWithTheirMapFaces) {
    KXMesh mesh = pointsMesh({{0, 0, 0}, {0.01f, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    mesh.addFace(0, 1, 2, 1);  // collapses
    mesh.addFace(1, 3, 2, 1);
    KXMap<KXPoint3>& uvw = mesh.getUVWMap(1);
    uvw.setNumValues(6, false);
    uvw.setNumFaces(2, false, KXMapFace(0, 1, 2));
    uvw.getFace(1) = KXMapFace(3, 4, 5);
    mesh.setUVWMapsValid();
    EXPECT_TRUE(mesh.weldVerts(selectAll(mesh), 0.1f));
    ASSERT_EQ(mesh.getNumFaces(), 1);
    ASSERT_EQ(mesh.getNumVerts(), 3);
    EXPECT_EQ(mesh.getUVWMap(1).getFace(0), KXMapFace(3, 4, 5));
    const KXFace& f = mesh.getFace(0);
    EXPECT_EQ(mesh.getVertPos(f.v[1]), KXPoint3(1, 1, 0));
    EXPECT_EQ(mesh.getVertPos(f.v[2]), KXPoint3(0, 1, 0));
    expectChannelsInStep(mesh);
}

// A face whose map face has no values (first index -1) is not a removed one: it stays.
TEST(Weld, FillerMapFacesStayWithTheirFaces) {
    KXMesh mesh = pointsMesh({{0, 0, 0}, {0.01f, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    mesh.addFace(0, 1, 2, 1);  // collapses
    mesh.addFace(1, 3, 2, 1);
    KXMap<KXPoint3>& uvw = mesh.getUVWMap(1);
    uvw.setNumValues(3, false);
    uvw.setNumFaces(2, false, KXMapFace());
    uvw.getFace(0) = KXMapFace(0, 1, 2);
    mesh.setUVWMapsValid();
    EXPECT_TRUE(mesh.weldVerts(selectAll(mesh), 0.1f));
    ASSERT_EQ(mesh.getNumFaces(), 1);
    ASSERT_EQ(mesh.getUVWMap(1).getNumFaces(), 1);
    EXPECT_EQ(mesh.getUVWMap(1).getFace(0), KXMapFace());
}

// A cloud of near-duplicates with chains between them: the groups are those of comparing every
// pair, the merging form leaves the mesh compactable and the series keeps merged vertices out.
TEST(Weld, CloudGroupsMatchComparingEveryPair) {
    std::mt19937 gen(3);
    std::uniform_real_distribution<float> at(0.0f, 1.0f), off(-0.02f, 0.02f);
    std::vector<KXPoint3> points;
    for (int c = 0; c < 400; ++c) {
        KXPoint3 centre(at(gen), at(gen), at(gen));
        int copies = 1 + static_cast<int>(gen() % 4);
        for (int k = 0; k < copies; ++k)
            points.push_back(centre + KXPoint3(off(gen), off(gen), off(gen)));
    }
    std::shuffle(points.begin(), points.end(), gen);
    KXMesh mesh = pointsMesh(points);
    for (int f = 0; f + 2 < mesh.getNumVerts(); f += 3)
        mesh.addFace(f, f + 1, f + 2, 1);
    KXBitset selected(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        selected[i] = gen() % 5 != 0;
    const float radius = 0.03f;

    KXMesh merging = mesh;
    KXBitset merged(points.size());
    ASSERT_TRUE(merging.weldVerts(selected, radius, merged));
    EXPECT_EQ(mergedGroups(mesh, merging, merged), [&] {
        std::set<std::set<int>> real;
        for (const std::set<int>& g : referenceGroups(mesh, selected, radius))
            if (g.size() > 1)
                real.insert(g);
        return real;
    }());
    for (const KXFace& f : merging.getFaces())
        for (int v : f.v)
            EXPECT_FALSE(merged[v]) << "a face still uses merged vertex " << v;
    // A second call of the series never takes a merged vertex into a group: they keep their
    // survivor and place, and every vertex it flags is reported.
    std::map<int, KXVertex> mergedBefore;
    for (size_t v = 0; v < points.size(); ++v)
        if (merged[v])
            mergedBefore[static_cast<int>(v)] = merging.getVertex(static_cast<int>(v));
    EXPECT_TRUE(merging.weldVerts(selected, 3 * radius, merged));
    for (const auto& [v, record] : mergedBefore) {
        EXPECT_EQ(merging.getVertex(v).scratch, record.scratch);
        EXPECT_EQ(merging.getVertPos(v), record.pos());
    }
    for (int v = 0; v < merging.getNumVerts(); ++v)
        EXPECT_EQ(merged[v], (merging.getVertex(v).flags & kVertDeleted) != 0);
    EXPECT_GT(merged.count(), mergedBefore.size());

    // The complete form ends with one vertex per group at its mean, faces whose corners met
    // removed and the others, in their order, on the welded vertices.
    KXMesh welded = mesh;
    std::set<std::set<int>> groups = referenceGroups(mesh, selected, radius);
    ASSERT_TRUE(welded.weldVerts(selected, radius));
    std::vector<int> groupOf(points.size());
    std::vector<KXPoint3> meanOf(points.size());
    for (size_t v = 0; v < points.size(); ++v)
        groupOf[v] = static_cast<int>(v), meanOf[v] = points[v];
    size_t removed = 0;
    for (const std::set<int>& g : groups) {
        KXPoint3 sum;
        for (int v : g)
            sum += points[v];
        for (int v : g)
            groupOf[v] = *g.begin(), meanOf[v] = sum / static_cast<float>(g.size());
        removed += g.size() - 1;
    }
    EXPECT_EQ(welded.getNumVerts(), static_cast<int>(points.size() - removed));
    int kept = 0;
    for (const KXFace& f : mesh.getFaces()) {
        const int* v = f.v;
        if (groupOf[v[0]] == groupOf[v[1]] || groupOf[v[1]] == groupOf[v[2]] ||
            groupOf[v[0]] == groupOf[v[2]])
            continue;
        ASSERT_LT(kept, welded.getNumFaces());
        const KXFace& w = welded.getFace(kept++);
        for (int k = 0; k < 3; ++k)
            EXPECT_LT((welded.getVertPos(w.v[k]) - meanOf[v[k]]).length(), 1e-5f);
    }
    EXPECT_EQ(welded.getNumFaces(), kept);
}

// Welding an exploded mesh of 100k faces gives back the closed mesh, quickly.
TEST(Weld, LargeSoupWeldsBackIntoTheClosedMesh) {
    KXMesh source = torus(2.0f, 0.5f, 250, 200);
    ASSERT_EQ(source.getNumFaces(), 100000);
    KXMesh soup = explode(source, 1e-5f, 9);
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(soup.weldVerts(selectAll(soup), 1e-3f));
    soup.calcBBox(true);
    soup.buildTriIndex(true);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(soup.getNumVerts(), source.getNumVerts());
    EXPECT_EQ(soup.getNumFaces(), source.getNumFaces());
    expectClosed(soup);
    EXPECT_TRUE(isPointInsideMesh({2.0f, 0.0f, 0.0f}, soup, 1e-5f));
    EXPECT_FALSE(isPointInsideMesh({0.0f, 0.0f, 0.0f}, soup, 1e-5f));
    // Far below any quadratic path even in a debug build.
    EXPECT_LT(seconds, 20.0);
}
