/*
 * Welds by rewriting face corners to a surviving index, never by deleting vertices. Corners are
 * gathered with the elements that own them, close pairs among them are listed and sorted, and a
 * union-find joins pairs greedily while the owner lists of two groups stay disjoint. Only then are
 * survivors moved, absorbed vertices marked and faces rewritten, so grouping works on unchanged
 * positions and indices.
 */
#include "shatter/clusters/SeamWeld.h"

#include <algorithm>
#include <unordered_map>

#include "shatter/fragment/FaceDataAccess.h"

namespace Kalvex::Shatter {

namespace {

std::size_t bit(int i) {
    return static_cast<std::size_t>(i);
}

struct SeamPair {
    // Squared, which orders pairs as the true distance would without a root; a is below b in every
    // pair.
    float distance2;
    int a;
    int b;
};

// The seam corners of the faces, each with the sorted ids of the elements whose faces use it.
struct SeamCorners {
    // Free of duplicates and ascending once seamCorners returns; its entries are exactly the keys
    // of owners.
    std::vector<int> verts;
    std::unordered_map<int, std::vector<int>> owners;
};

SeamCorners seamCorners(const KXMesh& mesh, const std::vector<int>& faces, const KXBitset& merged) {
    SeamCorners seam;
    for (int f : faces) {
        const KXFace& face = mesh.getFace(f);
        const int element = shatterData(face).elementId;
        for (int v : face.v) {
            // The bitset may be shorter than the vertex array; a vertex past its end counts as not
            // merged, and the size test keeps test() in range.
            if (!(mesh.getVertex(v).flags & kVertSelected) ||
                (bit(v) < merged.size() && merged.test(bit(v))))
                continue;
            auto [it, added] = seam.owners.try_emplace(v);
            if (added)
                seam.verts.push_back(v);
            std::vector<int>& owners = it->second;
            // Inserting in order keeps the list sorted and unique, which disjoint() and the merge
            // in groupCopies need: 7 goes into {3, 9} as {3, 7, 9}, and a second 7 is dropped.
            const auto at = std::lower_bound(owners.begin(), owners.end(), element);
            if (at == owners.end() || *at != element)
                owners.insert(at, element);
        }
    }
    // With a fixed order, positions are later summed in the same sequence whatever the order of
    // the faces, so rounding does not vary.
    std::sort(seam.verts.begin(), seam.verts.end());
    return seam;
}

// Pairs of seam corners strictly within the radius, nearest first; ties keep index order so
// that the weld does not depend on the search's order.
std::vector<SeamPair> closePairs(KXMesh& mesh, const SeamCorners& seam, float radius) {
    std::vector<std::size_t> query(seam.verts.begin(), seam.verts.end());
    std::vector<std::vector<std::size_t>> found;
    mesh.buildVertIndex(false);
    mesh.findCloseVerts(query, found, radius, false);
    std::vector<SeamPair> pairs;
    const float reach2 = radius * radius;
    // Entry q of found is read as the hits around query[q].
    for (std::size_t q = 0; q < query.size(); ++q) {
        const int a = seam.verts[q];
        for (std::size_t j : found[q]) {
            const int b = static_cast<int>(j);
            // Drops the vertex itself, vertices off the seam and the mirrored pair: (4, 9) is
            // kept, (9, 4) and (4, 4) are not.
            if (b <= a || !seam.owners.contains(b))
                continue;
            const KXPoint3 d = mesh.getVertPos(a) - mesh.getVertPos(b);
            const float d2 = d.x * d.x + d.y * d.y + d.z * d.z;
            if (d2 < reach2)
                pairs.push_back({d2, a, b});
        }
    }
    std::sort(pairs.begin(), pairs.end(), [](const SeamPair& x, const SeamPair& y) {
        return x.distance2 != y.distance2 ? x.distance2 < y.distance2
                                          : (x.a != y.a ? x.a < y.a : x.b < y.b);
    });
    return pairs;
}

// Needs both lists sorted: the smaller head advances, so one pass suffices. {1, 4} and {2, 4} meet
// at 4 and give false; an empty list is disjoint from everything.
bool disjoint(const std::vector<int>& x, const std::vector<int>& y) {
    auto i = x.begin();
    auto j = y.begin();
    while (i != x.end() && j != y.end()) {
        if (*i == *j)
            return false;
        if (*i < *j)
            ++i;
        else
            ++j;
    }
    return true;
}

// Groups of copies, joined nearest pairs first while their elements stay apart; the lowest
// vertex of a group survives.
std::unordered_map<int, int> groupCopies(const SeamCorners& seam,
                                         const std::vector<SeamPair>& pairs) {
    std::unordered_map<int, int> root;
    for (int v : seam.verts)
        root[v] = v;
    std::unordered_map<int, std::vector<int>> owners = seam.owners;
    auto find = [&](int v) {
        // Path halving: each step hangs v on its grandparent, which shortens later searches.
        while (root[v] != v)
            v = root[v] = root[root[v]];
        return v;
    };
    for (const SeamPair& p : pairs) {
        int ra = find(p.a), rb = find(p.b);
        // Only a root's list covers its whole group. Once corners of elements 1 and 2 have joined,
        // another corner of element 2 is refused, however close it lies.
        if (ra == rb || !disjoint(owners[ra], owners[rb]))
            continue;
        // The smaller index always becomes the root, which is what makes the lowest vertex the
        // survivor.
        if (rb < ra)
            std::swap(ra, rb);
        root[rb] = ra;
        std::vector<int> both;
        // Two sorted disjoint lists merge into one that is again sorted and unique, as the next
        // disjoint() call needs.
        std::merge(owners[ra].begin(), owners[ra].end(), owners[rb].begin(), owners[rb].end(),
                   std::back_inserter(both));
        owners[ra] = std::move(both);
        owners.erase(rb);
    }
    std::unordered_map<int, int> survivorOf;
    // A corner that joined nothing maps to itself, so the lookups by at() in weldSeam cannot fail.
    for (int v : seam.verts)
        survivorOf[v] = find(v);
    return survivorOf;
}

}  // namespace

void weldSeam(KXMesh& mesh, const std::vector<int>& faces, float radius, KXBitset& merged) {
    // Written as a negation so that a NaN radius returns as well.
    if (!(radius > 0.0f))
        return;
    const SeamCorners seam = seamCorners(mesh, faces, merged);
    if (seam.verts.size() < 2)
        return;
    const std::unordered_map<int, int> survivorOf =
        groupCopies(seam, closePairs(mesh, seam, radius));

    // Each survivor moves to the mean of its copies, which differ only by rounding.
    std::unordered_map<int, std::pair<KXPoint3, int>> sums;
    for (int v : seam.verts) {
        auto& [sum, count] = sums.try_emplace(survivorOf.at(v), KXPoint3(0.0f), 0).first->second;
        sum += mesh.getVertPos(v);
        ++count;
    }
    for (const auto& [survivor, total] : sums) {
        const KXPoint3 mean = total.first / static_cast<float>(total.second);
        KXVertex& vertex = mesh.getVertex(survivor);
        vertex.x = mean.x, vertex.y = mean.y, vertex.z = mean.z;
    }
    // Grown but never shrunk, so marks from earlier calls survive and every set() below is in
    // range.
    if (merged.size() < bit(mesh.getNumVerts()))
        merged.resize(bit(mesh.getNumVerts()));
    for (const auto& [v, survivor] : survivorOf) {
        if (survivor != v)
            merged.set(bit(v));
    }
    for (int f : faces) {
        for (int& v : mesh.getFace(f).v) {
            // Corners that were unselected or already merged have no entry and keep their index.
            const auto it = survivorOf.find(v);
            if (it != survivorOf.end())
                v = it->second;
        }
    }
    // Positions and corner indices have both changed, so data derived from them no longer counts
    // as valid.
    mesh.clearValidFlags(kMeshEdges | kMeshPolygons | kMeshElements | kMeshBBox | kMeshTriIndex |
                         kMeshVertFaces);
}

}  // namespace Kalvex::Shatter
