#include "shatter/clusters/MergePieces.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>

#include "mesh/parallel/KXParallel.h"
#include "shatter/clusters/SeamWeld.h"
#include "shatter/fragment/FaceDataAccess.h"
#include "shatter/lattice/ShatterElement.h"

namespace Kalvex::Shatter {

namespace {

// Deleting faces keeps every valid map channel in step with the faces.
constexpr unsigned kKeepChannels = kMeshMapBits;

std::size_t bit(int i) {
    return static_cast<std::size_t>(i);
}

// The element ids of a face, one pass over the mesh.
std::vector<int> faceElements(const KXMesh& mesh) {
    std::vector<int> ids(static_cast<std::size_t>(mesh.getNumFaces()));
    for (int f = 0; f < mesh.getNumFaces(); ++f)
        ids[bit(f)] = shatterData(mesh.getFace(f)).elementId;
    return ids;
}

KXBitset usedVerts(const KXMesh& mesh) {
    KXBitset used(bit(mesh.getNumVerts()));
    for (const KXFace& face : mesh.getFaces()) {
        if (face.flags & kFaceDeleted)
            continue;
        for (int v : face.v) {
            if (v >= 0 && v < mesh.getNumVerts())
                used.set(bit(v));
        }
    }
    return used;
}

// Deletes the marked vertices that no face uses any more: a vertex still in use stays, so no
// face is left naming a vertex that is gone.
void deleteUnusedOf(KXMesh& mesh, KXBitset& marked) {
    marked.resize(bit(mesh.getNumVerts()));
    marked -= usedVerts(mesh);
    if (marked.any())
        mesh.deleteVerts(marked);
    marked.reset();
    mesh.clearValidFlags(kMeshVertIndex | kMeshEdges | kMeshVertFaces);
}

void deleteFacesAndUnusedVerts(KXMesh& mesh, const KXBitset& faces) {
    if (faces.none())
        return;
    mesh.deleteFaces(faces, nullptr, kKeepChannels);
    KXBitset all(bit(mesh.getNumVerts()));
    all.set();
    deleteUnusedOf(mesh, all);
}

bool sharesAllVerts(const KXFace& a, const KXFace& b) {
    auto has = [&](int v) { return v == b.v[0] || v == b.v[1] || v == b.v[2]; };
    return has(a.v[0]) && has(a.v[1]) && has(a.v[2]);
}

// The faces of f's least shared corner, deleted ones left out, and that corner.
int leastSharedCorner(const KXMesh& mesh, const KXFace& f, std::vector<int>& faces) {
    const auto& vertFaces = mesh.getVertFaces();
    auto live = [&](int v) {
        int n = 0;
        for (const KXFaceCorner& c : vertFaces[bit(v)])
            n += (mesh.getFace(c.face).flags & kFaceDeleted) ? 0 : 1;
        return n;
    };
    int best = f.v[0];
    int fewest = live(best);
    for (int k = 1; k < 3; ++k) {
        const int n = live(f.v[k]);
        if (n < fewest)
            best = f.v[k], fewest = n;
    }
    faces.clear();
    for (const KXFaceCorner& c : vertFaces[bit(best)]) {
        if (!(mesh.getFace(c.face).flags & kFaceDeleted))
            faces.push_back(c.face);
    }
    return best;
}

// One pass over the faces; marks slivers and duplicates in pass and the vertices they free.
bool sliverPass(KXMesh& mesh, float areaLimit, KXBitset& pass, KXBitset& freed) {
    bool marked = false;
    auto drop = [&](int face) {
        mesh.getFace(face).flags |= kFaceDeleted;
        pass.set(bit(face));
        marked = true;
    };
    std::vector<int> around;
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        const KXFace& face = mesh.getFace(f);
        if (face.flags & kFaceDeleted)
            continue;
        const int v = leastSharedCorner(mesh, face, around);
        const bool small = mesh.getFaceArea(f) <= areaLimit;
        if (around.size() == 1) {
            if (small) {
                drop(f);
                freed.set(bit(v));
            }
        } else if (around.size() == 2) {
            if (sharesAllVerts(mesh.getFace(around[0]), mesh.getFace(around[1]))) {
                drop(around[0]);
                if (small) {
                    drop(around[1]);
                    freed.set(bit(v));
                }
            }
        } else {
            bool allCopies = true;
            for (int g : around) {
                if (g == f)
                    continue;
                if (sharesAllVerts(mesh.getFace(g), face))
                    drop(g);
                else
                    allCopies = false;
            }
            if (allCopies && small) {
                drop(f);
                freed.set(bit(v));
            }
        }
    }
    return marked;
}

void removeSlivers(KXMesh& mesh, float areaLimit, KXBitset& freed) {
    KXBitset all(bit(mesh.getNumFaces()));
    KXBitset pass(bit(mesh.getNumFaces()));
    mesh.buildVertFaces(true);
    while (sliverPass(mesh, areaLimit, pass, freed)) {
        all |= pass;
        pass.reset();
        mesh.buildVertFaces(true);
    }
    if (all.any()) {
        mesh.deleteFaces(all, nullptr, kKeepChannels);
        mesh.clearValidFlags(kMeshVertIndex | kMeshVertFaces);
    }
}

// Element ids as a set, sized by the lattice.
KXBitset elementSet(const std::vector<ShatterElement*>& elements, int numElements) {
    int size = numElements;
    for (const ShatterElement* e : elements)
        size = std::max(size, e->getId() + 1);
    KXBitset set(bit(size));
    for (const ShatterElement* e : elements)
        set.set(bit(e->getId()));
    return set;
}

std::vector<int> componentFaces(const FacesByElement& byElement,
                                const std::vector<ShatterElement*>& component) {
    std::vector<int> faces;
    for (const ShatterElement* e : component) {
        const auto range = byElement.facesOf(e->getId());
        faces.insert(faces.end(), range.begin(), range.end());
    }
    std::sort(faces.begin(), faces.end());
    return faces;
}

// Corners cut from one lattice vertex become one mesh vertex again.
void rejoinCorners(KXMesh& mesh, const std::vector<int>& faces, KXBitset& freed) {
    std::unordered_map<int, int> first;
    for (int f : faces) {
        KXFace& face = mesh.getFace(f);
        const KXShatterFaceData data = shatterData(face);
        if (data.cornerIds[0] < 0)
            continue;
        for (int c = 0; c < 3; ++c) {
            auto [it, inserted] = first.try_emplace(data.cornerIds[c], face.v[c]);
            if (!inserted && it->second != face.v[c]) {
                freed.set(bit(face.v[c]));
                face.v[c] = it->second;
            }
        }
    }
}

std::uint64_t edgeKey(int from, int to) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(from)) << 32) |
           static_cast<std::uint32_t>(to);
}

bool isDegenerate(const KXMesh& mesh, const KXFace& face, float areaLimit) {
    return face.v[0] == face.v[1] || face.v[1] == face.v[2] || face.v[2] == face.v[0] ||
           mesh.getFaceArea(face) <= areaLimit;
}

// Faces the weld collapsed or left smaller than the weld radius squared go, but only where
// the pieces stay closed: a face goes when taking it away leaves every one of its edges as
// well matched by an opposite edge as before. A collapsed face (a repeated corner) always
// qualifies; a thin face with three corners of its own would open a hole and stays.
void removeCollapsedFaces(KXMesh& mesh, float areaLimit) {
    std::vector<int> candidates;
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        if (isDegenerate(mesh, mesh.getFace(f), areaLimit))
            candidates.push_back(f);
    }
    if (candidates.empty())
        return;
    std::unordered_map<std::uint64_t, int> count;
    for (int f : candidates) {
        const KXFace& face = mesh.getFace(f);
        for (int c = 0; c < 3; ++c) {
            const int a = face.v[c], b = face.v[(c + 1) % 3];
            count.try_emplace(edgeKey(a, b), 0);
            count.try_emplace(edgeKey(b, a), 0);
        }
    }
    for (const KXFace& face : mesh.getFaces()) {
        for (int c = 0; c < 3; ++c) {
            auto it = count.find(edgeKey(face.v[c], face.v[(c + 1) % 3]));
            if (it != count.end())
                ++it->second;
        }
    }
    KXBitset gone(bit(mesh.getNumFaces()));
    for (int f : candidates) {
        const KXFace& face = mesh.getFace(f);
        std::unordered_map<std::uint64_t, int> delta;
        for (int c = 0; c < 3; ++c) {
            if (face.v[c] != face.v[(c + 1) % 3])
                --delta[edgeKey(face.v[c], face.v[(c + 1) % 3])];
        }
        bool keepsClosed = true;
        for (auto [key, d] : delta) {
            const std::uint64_t back = (key << 32) | (key >> 32);
            const int before = count[key] - count[back];
            const auto backDelta = delta.find(back);
            const int after = before + d - (backDelta != delta.end() ? backDelta->second : 0);
            keepsClosed = keepsClosed && std::abs(after) <= std::abs(before);
        }
        if (!keepsClosed)
            continue;
        for (auto [key, d] : delta)
            count[key] += d;
        gone.set(bit(f));
    }
    deleteFacesAndUnusedVerts(mesh, gone);
}

// Copies of one small face cut by two neighbouring elements face opposite ways; welded, they
// share their corners and enclose nothing. Such a pair goes whole, which leaves every edge it
// used matched as before.
void removeMembranes(KXMesh& mesh) {
    std::unordered_map<std::uint64_t, std::vector<int>> byCorners;
    auto cornersKey = [](const KXFace& face) {
        int v[3] = {face.v[0], face.v[1], face.v[2]};
        std::sort(v, v + 3);
        // The key only buckets the faces: those of one bucket are compared corner by corner,
        // so a collision costs time, never a wrong pair.
        return (static_cast<std::uint64_t>(v[0]) * 0x9E3779B97F4A7C15ull) ^
               (static_cast<std::uint64_t>(v[1]) << 21) ^ static_cast<std::uint64_t>(v[2]);
    };
    for (int f = 0; f < mesh.getNumFaces(); ++f)
        byCorners[cornersKey(mesh.getFace(f))].push_back(f);
    KXBitset gone(bit(mesh.getNumFaces()));
    auto opposite = [](const KXFace& a, const KXFace& b) {
        for (int c = 0; c < 3; ++c) {
            if (a.v[0] == b.v[c])
                return a.v[1] == b.v[(c + 2) % 3] && a.v[2] == b.v[(c + 1) % 3];
        }
        return false;
    };
    for (const auto& [key, faces] : byCorners) {
        for (std::size_t i = 0; i < faces.size(); ++i) {
            for (std::size_t j = i + 1; j < faces.size() && !gone.test(bit(faces[i])); ++j) {
                if (!gone.test(bit(faces[j])) &&
                    opposite(mesh.getFace(faces[i]), mesh.getFace(faces[j]))) {
                    gone.set(bit(faces[i]));
                    gone.set(bit(faces[j]));
                }
            }
        }
    }
    deleteFacesAndUnusedVerts(mesh, gone);
}

// Gaps are short loops of open edges; a longer loop is a hole of another kind, left alone,
// unless it is thin: two sides of a seam cut apart, each with corners of its own along one
// straight line, meet in a loop of as many edges as both have corners.
constexpr std::size_t kMaxGapEdges = 8;
constexpr std::size_t kMaxThinGapEdges = 256;
// A thin loop keeps within the weld radius of the line through its longest edge, or within the
// float rounding of separately cut corners: a few dozen units in the last place of the largest
// coordinate.
constexpr float kRoundingShare = 1e-5f;

// A gap in a seam: a loop of open edges v[0] -> v[1] -> ... -> v[0], and for each v[i] the
// face whose edge leaves it along the loop.
struct SeamGap {
    std::vector<int> verts;
    std::vector<int> along;
};

int cornerOf(const KXFace& face, int v) {
    return face.v[0] == v ? 0 : face.v[1] == v ? 1 : 2;
}

bool onSeam(const KXMesh& mesh, int v) {
    return (mesh.getVertex(v).flags & kVertSelected) != 0;
}

// The shortest chain of unused open edges from `from` that reaches `to`, closing a loop of at
// most maxEdges: the vertices from `from` up to the one before `to`; empty when there is none.
std::vector<int> shortestOpenPath(const std::unordered_map<int, std::vector<int>>& next,
                                  std::unordered_map<std::uint64_t, bool>& used, int from, int to,
                                  std::size_t maxEdges) {
    std::unordered_map<int, int> previous{{from, -1}};
    std::vector<int> frontier{from};
    for (std::size_t depth = 2; depth <= maxEdges && !frontier.empty(); ++depth) {
        std::vector<int> reached;
        for (int v : frontier) {
            const auto it = next.find(v);
            if (it == next.end())
                continue;
            for (int w : it->second) {
                if (used[edgeKey(v, w)])
                    continue;
                if (w == to) {
                    std::vector<int> path;
                    for (int u = v; u != -1; u = previous[u])
                        path.push_back(u);
                    std::reverse(path.begin(), path.end());
                    return path;
                }
                if (previous.emplace(w, v).second)
                    reached.push_back(w);
            }
        }
        frontier.swap(reached);
    }
    return {};
}

// Every corner of the loop lies within `width` of the line through its longest edge.
bool isThinLoop(const KXMesh& mesh, const std::vector<int>& loop, float width) {
    const std::size_t n = loop.size();
    if (n == 0)
        return true;
    std::size_t longest = 0;
    float longestLength = -1.0f;
    for (std::size_t k = 0; k < n; ++k) {
        const float length =
            (mesh.getVertPos(loop[(k + 1) % n]) - mesh.getVertPos(loop[k])).length();
        if (length > longestLength) {
            longest = k;
            longestLength = length;
        }
    }
    if (!(longestLength > 0.0f))
        return true;
    const KXPoint3 a = mesh.getVertPos(loop[longest]);
    const KXPoint3 d = (mesh.getVertPos(loop[(longest + 1) % n]) - a) * (1.0f / longestLength);
    float reach = 0.0f;
    for (int v : loop) {
        const KXPoint3 p = mesh.getVertPos(v);
        reach = std::max({reach, std::abs(p.x), std::abs(p.y), std::abs(p.z)});
    }
    const float limit = std::max(width, kRoundingShare * reach);
    return std::all_of(loop.begin(), loop.end(),
                       [&](int v) { return ((mesh.getVertPos(v) - a) ^ d).length() <= limit; });
}

// How many faces around `from` run along the edge from -> to.
int edgeUses(const KXMesh& mesh, int from, int to) {
    int uses = 0;
    for (const KXFaceCorner& corner : mesh.getVertFaces()[bit(from)]) {
        const KXFace& face = mesh.getFace(corner.face);
        for (int c = 0; c < 3; ++c)
            uses += face.v[c] == from && face.v[(c + 1) % 3] == to ? 1 : 0;
    }
    return uses;
}

// Per face side, whether it is an open seam edge: an edge between seam vertices that more faces
// run along than along its reverse. Each face judges its own three edges, so the faces may go
// in parallel.
std::vector<uint8_t> openSeamSides(KXMesh& mesh) {
    mesh.buildVertFaces(true);
    const int faces = mesh.getNumFaces();
    std::vector<uint8_t> openSides(bit(faces) * 3, 0);
    parallelForEach(0, faces, [&](int f) {
        const KXFace& face = mesh.getFace(f);
        for (int c = 0; c < 3; ++c) {
            const int from = face.v[c], to = face.v[(c + 1) % 3];
            if (onSeam(mesh, from) && onSeam(mesh, to) &&
                edgeUses(mesh, from, to) > edgeUses(mesh, to, from))
                openSides[bit(f) * 3 + bit(c)] = 1;
        }
    });
    return openSides;
}

// The loops of open seam edges.
std::vector<SeamGap> findSeamGaps(KXMesh& mesh, float width) {
    const std::vector<uint8_t> openSides = openSeamSides(mesh);
    const int faces = mesh.getNumFaces();
    std::unordered_map<std::uint64_t, int> along;
    std::unordered_map<int, std::vector<int>> next;
    for (int f = 0; f < faces; ++f) {
        const KXFace& face = mesh.getFace(f);
        for (int c = 0; c < 3; ++c) {
            if (!openSides[bit(f) * 3 + bit(c)])
                continue;
            const int from = face.v[c], to = face.v[(c + 1) % 3];
            // The last of the faces along an edge stands for it.
            if (along.insert_or_assign(edgeKey(from, to), f).second)
                next[from].push_back(to);
        }
    }
    std::vector<std::uint64_t> open;
    for (const auto& [from, ends] : next) {
        for (int to : ends)
            open.push_back(edgeKey(from, to));
    }
    std::sort(open.begin(), open.end());
    std::unordered_map<std::uint64_t, bool> used;
    std::vector<SeamGap> gaps;
    for (std::uint64_t key : open) {
        if (used[key])
            continue;
        const int a = static_cast<int>(key >> 32), b = static_cast<int>(key & 0xFFFFFFFFu);
        std::vector<int> path = shortestOpenPath(next, used, b, a, kMaxThinGapEdges);
        if (path.empty())
            continue;
        SeamGap gap;
        gap.verts.push_back(a);
        gap.verts.insert(gap.verts.end(), path.begin(), path.end());
        if (gap.verts.size() > kMaxGapEdges && !isThinLoop(mesh, gap.verts, width))
            continue;
        for (std::size_t k = 0; k < gap.verts.size(); ++k) {
            const std::uint64_t edge = edgeKey(gap.verts[k], gap.verts[(k + 1) % gap.verts.size()]);
            used[edge] = true;
            gap.along.push_back(along[edge]);
        }
        // The open edges of one loose face make no gap.
        if (std::all_of(gap.along.begin(), gap.along.end(),
                        [&](int f) { return f == gap.along.front(); }))
            continue;
        gaps.push_back(std::move(gap));
    }
    return gaps;
}

// Where the pieces on either side of a wall were cut differently, one side keeps a corner or a
// short edge that the other lacks, and the seam stays open around it after the copies joined.
// Only there do the open edges' corners weld within the radius whatever piece they belong to,
// taking the small feature away.
void weldLooseEnds(KXMesh& mesh, float radius) {
    const std::vector<uint8_t> openSides = openSeamSides(mesh);
    KXBitset loose(bit(mesh.getNumVerts()));
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        const KXFace& face = mesh.getFace(f);
        for (int c = 0; c < 3; ++c) {
            if (openSides[bit(f) * 3 + bit(c)]) {
                loose.set(bit(face.v[c]));
                loose.set(bit(face.v[(c + 1) % 3]));
            }
        }
    }
    if (loose.none())
        return;
    mesh.clearValidFlags(kMeshVertIndex);
    KXBitset merged(bit(mesh.getNumVerts()));
    mesh.weldVerts(loose, radius, merged);
    deleteUnusedOf(mesh, merged);
    removeCollapsedFaces(mesh, radius * radius);
    removeMembranes(mesh);
}

template <class Maps>
void fillMapFaces(Maps& maps, const KXMesh& mesh, const SeamGap& gap, const int corners[3],
                  int face) {
    for (auto& [id, map] : maps) {
        if (map.getNumFaces() <= face)
            continue;
        KXMapFace filled;
        for (int k = 0; k < 3; ++k) {
            const int f = gap.along[static_cast<std::size_t>(corners[k])];
            const int v = gap.verts[static_cast<std::size_t>(corners[k])];
            filled[k] = map.getFace(f)[cornerOf(mesh.getFace(f), v)];
        }
        map.getFace(face) = filled;
    }
}

// Pieces cut apart can meet along a seam with a vertex on one side's edge that the other side
// lacks; the weld cannot join such a vertex, and a thin gap stays open. Sliver faces close it,
// fanned from its first corner and wound against the faces around it, taking their records and
// map values.
void closeSeamGaps(KXMesh& mesh, float width) {
    for (const SeamGap& gap : findSeamGaps(mesh, width)) {
        const KXFace& first = mesh.getFace(gap.along.front());
        KXFace filler = first;
        for (std::size_t i = 1; i + 1 < gap.verts.size(); ++i) {
            const int corners[3] = {0, static_cast<int>(i + 1), static_cast<int>(i)};
            for (int k = 0; k < 3; ++k)
                filler.v[k] = gap.verts[static_cast<std::size_t>(corners[k])];
            const int face = mesh.addFaces(1, filler);
            if (mesh.hasUVWMaps())
                fillMapFaces(mesh.getUVWMaps(), mesh, gap, corners, face);
            if (mesh.hasVNormalMaps())
                fillMapFaces(mesh.getVNormalMaps(), mesh, gap, corners, face);
            if (mesh.hasColorMaps())
                fillMapFaces(mesh.getColorMaps(), mesh, gap, corners, face);
        }
    }
    mesh.clearValidFlags(kMeshEdges | kMeshVertFaces | kMeshTriIndex);
}

}  // namespace

FacesByElement::FacesByElement(const KXMesh& mesh, int numElements) {
    const std::vector<int> ids = faceElements(mesh);
    int size = std::max(numElements, 0);
    for (int id : ids)
        size = std::max(size, id + 1);
    offsets_.assign(bit(size) + 1, 0);
    for (int id : ids) {
        if (id >= 0)
            ++offsets_[bit(id) + 1];
    }
    for (std::size_t i = 1; i < offsets_.size(); ++i)
        offsets_[i] += offsets_[i - 1];
    faces_.resize(bit(offsets_.back()));
    std::vector<int> next(offsets_.begin(), offsets_.end() - 1);
    for (int f = 0; f < static_cast<int>(ids.size()); ++f) {
        if (ids[bit(f)] >= 0)
            faces_[bit(next[bit(ids[bit(f)])]++)] = f;
    }
}

std::span<const int> FacesByElement::facesOf(int elementId) const {
    if (elementId < 0 || elementId >= size())
        return {};
    const int begin = offsets_[bit(elementId)];
    const int end = offsets_[bit(elementId) + 1];
    return {faces_.data() + begin, static_cast<std::size_t>(end - begin)};
}

std::vector<std::vector<ShatterElement*>> clusterComponents(const Cluster& cluster,
                                                            int numElements) {
    std::vector<std::vector<ShatterElement*>> components;
    KXBitset visited = elementSet(cluster.getElements(), numElements);
    visited.reset();
    for (ShatterElement* start : cluster.getElements()) {
        if (visited.test(bit(start->getId())))
            continue;
        std::vector<ShatterElement*>& component = components.emplace_back();
        std::deque<ShatterElement*> queue{start};
        visited.set(bit(start->getId()));
        while (!queue.empty()) {
            ShatterElement* e = queue.front();
            queue.pop_front();
            component.push_back(e);
            for (int side = 0; side < e->getNumSides(); ++side) {
                ShatterElement* nb = e->getNeighbour(side);
                if (!nb || !nb->isInCluster(&cluster) || bit(nb->getId()) >= visited.size() ||
                    visited.test(bit(nb->getId())))
                    continue;
                visited.set(bit(nb->getId()));
                queue.push_back(nb);
            }
        }
    }
    return components;
}

namespace {

// Where each element's faces go: with a removed cluster, or into a glued one.
struct ElementFate {
    const ShatterElement* element = nullptr;
    const Cluster* glued = nullptr;
    bool removed = false;
};

// The faces of removed clusters, and the inner faces between elements of one glued cluster with
// their corners as the seam. Faces are judged by their own element record rather than by the
// elements' face lists, which number the fragment mesh's faces: a stage's output that lost
// faces since (explode glues a copy of it) is chosen from just as well.
void markMergedFaces(const KXMesh& mesh, const std::list<Cluster*>& removal,
                     const std::list<Cluster*>& merge, KXBitset& faces, KXBitset& seam) {
    std::unordered_map<int, ElementFate> fates;
    for (const Cluster* c : removal)
        for (const ShatterElement* e : c->getElements())
            fates[e->getId()] = {e, nullptr, true};
    for (const Cluster* c : merge)
        for (const ShatterElement* e : c->getElements())
            fates[e->getId()] = {e, c, false};
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        const KXShatterFaceData data = shatterData(mesh.getFace(f));
        const auto it = fates.find(data.elementId);
        if (it == fates.end())
            continue;
        const ElementFate& fate = it->second;
        if (fate.removed) {
            faces.set(bit(f));
            continue;
        }
        if (data.cellSide < 0 || data.cellSide >= fate.element->getNumSides())
            continue;
        const ShatterElement* across = fate.element->getNeighbour(data.cellSide);
        if (!across || !across->isInCluster(fate.glued))
            continue;
        faces.set(bit(f));
        for (int v : mesh.getFace(f).v)
            seam.set(bit(v));
    }
}

}  // namespace

void mergeClusterPieces(KXMesh& mesh, const std::list<Cluster*>& removal,
                        const std::list<Cluster*>& merge, const MergeSettings& settings) {
    if (removal.empty() && merge.empty())
        return;

    KXBitset faces(bit(mesh.getNumFaces()));
    KXBitset seam(bit(mesh.getNumVerts()));
    markMergedFaces(mesh, removal, merge, faces, seam);
    mesh.setVertSelection(seam);
    KXBitset freed(bit(mesh.getNumVerts()));
    mesh.deleteFaces(faces, &freed, kKeepChannels);
    mesh.clearValidFlags(kMeshEdges | kMeshVertFaces);

    removeSlivers(mesh, settings.areaLimit, freed);

    std::vector<std::vector<ShatterElement*>> components;
    for (const Cluster* c : merge) {
        for (auto& component : clusterComponents(*c, settings.numElements))
            components.push_back(std::move(component));
    }
    const FacesByElement byElement(mesh, settings.numElements);
    std::vector<std::vector<int>> faceLists;
    faceLists.reserve(components.size());
    for (const auto& component : components)
        faceLists.push_back(componentFaces(byElement, component));

    if (settings.rejoinCorners) {
        for (const auto& list : faceLists)
            rejoinCorners(mesh, list, freed);
    }
    deleteUnusedOf(mesh, freed);

    if (merge.empty())
        return;
    KXBitset merged(bit(mesh.getNumVerts()));
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (components[i].size() >= 2)
            weldSeam(mesh, faceLists[i], settings.weldRadius, merged);
    }
    deleteUnusedOf(mesh, merged);
    removeCollapsedFaces(mesh, settings.weldRadius * settings.weldRadius);
    removeMembranes(mesh);
    weldLooseEnds(mesh, settings.weldRadius);
    closeSeamGaps(mesh, settings.weldRadius);
}

}  // namespace Kalvex::Shatter
