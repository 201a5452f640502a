#include <algorithm>
#include <random>

#include <gtest/gtest.h>
#include "mesh/search/KXFlannIndex.h"

#include "host/runtime/CRand.h"
#include "tests/support/Support.h"

using namespace Kalvex;
using namespace KalvexTest;

namespace {

using Node = KXTriangleIndex::Node;

struct Leaf {
    KXBBox box;
    int left, right;
};

const KXTriangleIndex& treeOf(const KXMesh& mesh) {
    const KXTriangleTree::Impl* impl = mesh.getTriangleTree().impl();
    EXPECT_NE(impl, nullptr);
    EXPECT_NE(impl->triangles(), nullptr);
    return *impl->triangles();
}

// Breadth first from the mesh box, clipping each child's box at its parent's cut.
std::vector<Leaf> leavesOf(const KXMesh& mesh) {
    std::vector<std::pair<KXBBox, const Node*>> queue{{mesh.getBBox(), treeOf(mesh).root()}};
    std::vector<Leaf> leaves;
    for (size_t i = 0; i < queue.size(); ++i) {
        auto [box, n] = queue[i];
        if (!n->child1) {
            leaves.push_back({box, n->left, n->right});
            continue;
        }
        KXBBox lower = box, upper = box;
        lower.max()[n->divfeat] = n->divlow;
        upper.min()[n->divfeat] = n->divhigh;
        queue.push_back({lower, n->child1});
        queue.push_back({upper, n->child2});
    }
    return leaves;
}

bool sameTree(const Node* a, const Node* b) {
    if (!a || !b)
        return a == b;
    return a->left == b->left && a->right == b->right && a->divfeat == b->divfeat &&
           a->divlow == b->divlow && a->divhigh == b->divhigh && sameTree(a->child1, b->child1) &&
           sameTree(a->child2, b->child2);
}

// Triangles of random size and place; long ones cross many cuts.
KXMesh randomSoup(int faces, unsigned seed, float size) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> at(-5.0f, 5.0f), off(-size, size);
    KXMesh mesh(kMeshFaces);
    for (int f = 0; f < faces; ++f) {
        KXPoint3 c(at(gen), at(gen), at(gen));
        int a = mesh.addVertex(c + KXPoint3(off(gen), off(gen), off(gen)));
        int b = mesh.addVertex(c + KXPoint3(off(gen), off(gen), off(gen)));
        int d = mesh.addVertex(c + KXPoint3(off(gen), off(gen), off(gen)));
        mesh.addFace(a, b, d, 1);
    }
    mesh.calcBBox(true);
    return mesh;
}

bool holds(const KXBBox& box, const KXMesh& mesh, int face) {
    for (int k = 0; k < 3; ++k) {
        KXPoint3 p = mesh.getVertPos(mesh.getFace(face).v[k]);
        for (int a = 0; a < 3; ++a)
            if (p[a] < box.min()[a] || p[a] > box.max()[a])
                return false;
    }
    return true;
}

}  // namespace

// Every face, deleted ones included, sits in exactly one leaf, and inside that leaf's box.
TEST(TriangleTree, LeavesPartitionTheFacesAndHoldThem) {
    KXMesh withDeleted = torus();
    for (int f = 0; f < withDeleted.getNumFaces(); f += 7)
        withDeleted.getFace(f).flags |= kFaceDeleted;
    std::vector<KXMesh> meshes = {withDeleted, nestedPipes(48), randomSoup(3000, 1, 0.2f),
                                  randomSoup(3000, 2, 4.0f)};
    for (KXMesh& mesh : meshes) {
        mesh.buildTriIndex(true);
        ASSERT_TRUE(mesh.isValid(kMeshTriIndex));
        std::vector<Leaf> leaves = leavesOf(mesh);
        ASSERT_GT(leaves.size(), 1u);

        std::vector<Leaf> byRange = leaves;
        std::sort(byRange.begin(), byRange.end(),
                  [](const Leaf& a, const Leaf& b) { return a.left < b.left; });
        int next = 0;
        for (const Leaf& leaf : byRange) {
            EXPECT_EQ(leaf.left, next);
            next = leaf.right;
        }
        EXPECT_EQ(next, mesh.getNumFaces());

        const std::vector<int>& order = treeOf(mesh).faceOrder();
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        for (int f = 0; f < mesh.getNumFaces(); ++f)
            ASSERT_EQ(sorted[f], f);
        for (const Leaf& leaf : leaves)
            for (int i = leaf.left; i < leaf.right; ++i)
                EXPECT_TRUE(holds(leaf.box, mesh, order[i])) << "face " << order[i];

        std::vector<KXBBox> boxes;
        EXPECT_TRUE(mesh.getTriTreeBoxes(boxes));
        ASSERT_EQ(boxes.size(), leaves.size());
        for (size_t i = 0; i < leaves.size(); ++i)
            EXPECT_EQ(boxes[i], leaves[i].box);
    }
}

// An undefined corner leaves the rest of the mesh its tree and its hits.
TEST(TriangleTree, UndefinedCornersKeepTheTreeUseful) {
    KXMesh mesh = torus();
    mesh.setVertex(0, KXPoint3(NAN, NAN, NAN));
    mesh.setVertex(40, KXPoint3(0.0f, INFINITY, 0.0f));
    mesh.buildTriIndex(true);
    EXPECT_GT(leavesOf(mesh).size(), 10u);
    std::list<KXRayHit> hits;
    EXPECT_TRUE(mesh.intersectRay({{0.05f, -5.0f, 0.01f}, {0, 1, 0}}, hits, 0.0f, false));
    EXPECT_EQ(hits.size(), 4u);
}

// Faces that cannot be told apart along the drawn axis end the subdivision, however many.
TEST(TriangleTree, UnsplittableRangesAreOneLeaf) {
    KXMesh tetra(kMeshFaces);
    for (const KXPoint3& p :
         {KXPoint3(0, 0, 0), KXPoint3(1, 0, 0), KXPoint3(0, 1, 0), KXPoint3(0, 0, 1)})
        tetra.addVertex(p);
    tetra.addTriangles({{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {2, 0, 3}});
    KXMesh stacked(kMeshFaces);  // one triangle fifty times: every face crosses every mean
    stacked.addVertex(0, 0, 0), stacked.addVertex(2, 0, 1), stacked.addVertex(0, 3, 2);
    for (int i = 0; i < 50; ++i)
        stacked.addFace(0, 1, 2, 1);
    for (KXMesh* mesh : {&tetra, &stacked}) {
        std::vector<KXBBox> boxes;
        EXPECT_TRUE(mesh->getTriTreeBoxes(boxes));
        EXPECT_TRUE(mesh->isValid(kMeshTriIndex | kMeshBBox));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], mesh->getBBox());
    }
}

TEST(TriangleTree, RebuildingAndCopyingKeepTheTree) {
    KXMesh mesh = randomSoup(2000, 3, 1.0f);
    mesh.buildTriIndex(true);
    const KXTriangleIndex& first = treeOf(mesh);
    KXMesh copy(mesh);
    const KXTriangleIndex& copied = treeOf(copy);
    EXPECT_NE(&copied, &first);
    EXPECT_EQ(copied.mesh(), nullptr);
    EXPECT_TRUE(sameTree(copied.root(), first.root()));
    EXPECT_EQ(copied.faceOrder(), first.faceOrder());

    // The build reseeds the runtime generator, so other draws in between change nothing.
    std::vector<int> order = first.faceOrder();
    crt::rand();
    mesh.buildTriIndex(true);
    EXPECT_TRUE(sameTree(treeOf(mesh).root(), copied.root()));
    EXPECT_EQ(treeOf(mesh).faceOrder(), order);
    EXPECT_EQ(treeOf(mesh).getType(), flann::FLANN_INDEX_KDTREE_TRIANGLES);

    // Searches through the search library's own entry points find nothing in this tree.
    const KXTriangleIndex& rebuilt = treeOf(mesh);
    float query[3] = {0.0f, 0.0f, 0.0f};
    std::vector<std::vector<size_t>> found;
    std::vector<std::vector<float>> dists;
    EXPECT_EQ(rebuilt.radiusSearch(flann::Matrix<float>(query, 1, 3), found, dists, 100.0f,
                                   flann::SearchParams(-1)),
              0);
    size_t nodes = 2 * leavesOf(mesh).size() - 1;
    EXPECT_GE(static_cast<size_t>(rebuilt.usedMemory()),
              sizeof(int) * 2000 + nodes * sizeof(KXTriangleIndex::Node));
}

// Empty and unindexed meshes are copied all the time: neither may reach the search library's
// copy of an index it never built, nor a build over no points.
TEST(SearchTrees, EmptyAndUnbuiltTreesCopyAndQuerySafely) {
    KXMesh empty;
    empty.buildVertIndex(true);
    empty.buildTriIndex(true);
    EXPECT_TRUE(empty.isValid(kMeshVertIndex | kMeshTriIndex));
    EXPECT_FALSE(empty.getVertexTree().isBuilt());
    EXPECT_FALSE(empty.getTriangleTree().isBuilt());

    KXMesh vertsOnly;
    vertsOnly.addVertex(1, 2, 3);
    vertsOnly.buildTriIndex(true);
    KXMesh unbuilt = cube();
    for (const KXMesh* source : {&empty, &vertsOnly, &unbuilt}) {
        KXMesh copy(*source);
        KXMesh assigned;
        assigned = copy;
        assigned = KXMesh(copy);
        std::vector<int> faces;
        std::list<KXRayHit> hits;
        KXRay ray{{0.5f, 0.5f, -1.0f}, {0.0f, 0.0f, 1.0f}};
        EXPECT_FALSE(assigned.getRayFaces(ray, 0.0f, faces));
        EXPECT_FALSE(assigned.intersectRay(ray, hits, 0.0f, false));
        EXPECT_FALSE(assigned.intersectsRay(ray, 0.0f, false));
    }
    // A mesh without faces is one leaf holding nothing: its box, brought up to date by the build.
    EXPECT_TRUE(vertsOnly.isValid(kMeshBBox));
    EXPECT_EQ(vertsOnly.getBBox(), KXBBox(KXPoint3(1, 2, 3), KXPoint3(1, 2, 3)));
    std::vector<KXBBox> boxes;
    EXPECT_TRUE(vertsOnly.getTriTreeBoxes(boxes));
    EXPECT_EQ(boxes, std::vector<KXBBox>{vertsOnly.getBBox()});
    boxes.clear();
    EXPECT_TRUE(empty.getTriTreeBoxes(boxes));
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].isEmpty());
    boxes.clear();
    EXPECT_TRUE(empty.getVertTreeBoxes(boxes));
    EXPECT_TRUE(boxes.empty());
}

// The vertex tree's leaves, clipped from its root box, hold their points; a vertex without a
// finite position stays out of the tree instead of breaking its build.
TEST(SearchTrees, VertexTreeBoxesHoldTheirVertices) {
    KXMesh mesh = randomSoup(500, 4, 0.5f);
    mesh.setVertex(17, KXPoint3(NAN, 0.0f, 0.0f));
    mesh.setVertex(99, KXPoint3(0.0f, INFINITY, 0.0f));
    std::vector<KXBBox> boxes;
    ASSERT_TRUE(mesh.getVertTreeBoxes(boxes));
    EXPECT_TRUE(mesh.isValid(kMeshVertIndex));
    EXPECT_GT(boxes.size(), 1u);
    for (int v = 0; v < mesh.getNumVerts(); ++v) {
        KXPoint3 p = mesh.getVertPos(v);
        bool held = std::any_of(boxes.begin(), boxes.end(), [&](const KXBBox& b) {
            return p.x >= b.min().x && p.x <= b.max().x && p.y >= b.min().y && p.y <= b.max().y &&
                   p.z >= b.min().z && p.z <= b.max().z;
        });
        EXPECT_EQ(held, v != 17 && v != 99) << "vertex " << v;
    }
    KXMesh copy(mesh);
    std::vector<KXBBox> copiedBoxes;
    ASSERT_TRUE(copy.getVertTreeBoxes(copiedBoxes));
    EXPECT_EQ(copiedBoxes, boxes);
}
