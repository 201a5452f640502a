#include "shatter/clusters/MergePieces.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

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

bool sharesAllVerts(const KXFace& a, const KXFace& b) {
    auto has = [&](int v) { return v == b.v[0] || v == b.v[1] || v == b.v[2]; };
    return has(a.v[0]) && has(a.v[1]) && has(a.v[2]);
}

// The faces of f's least shared corner, deleted ones left out, and that corner.
int leastSharedCorner(const KXMesh& mesh, const KXFace& f, std::vector<int>& faces) {
    const auto& vertFaces = mesh.getVertFaces();
    int best = -1;
    for (int v : f.v) {
        std::vector<int> live;
        for (const KXFaceCorner& c : vertFaces[bit(v)]) {
            if (!(mesh.getFace(c.face).flags & kFaceDeleted))
                live.push_back(c.face);
        }
        if (best < 0 || live.size() < faces.size()) {
            best = v;
            faces.swap(live);
        }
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

void weldSeams(KXMesh& mesh, const std::vector<int>& faces, float radius, KXBitset& merged) {
    KXBitset seam(bit(mesh.getNumVerts()));
    for (int f : faces) {
        for (int v : mesh.getFace(f).v) {
            if (mesh.getVertex(v).flags & kVertSelected)
                seam.set(bit(v));
        }
    }
    if (seam.any())
        mesh.weldVerts(seam, radius, merged);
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
    if (gone.none())
        return;
    mesh.deleteFaces(gone, nullptr, kKeepChannels);
    KXBitset all(bit(mesh.getNumVerts()));
    all.set();
    deleteUnusedOf(mesh, all);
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

void mergeClusterPieces(KXMesh& mesh, const std::list<Cluster*>& removal,
                        const std::list<Cluster*>& merge, const MergeSettings& settings) {
    if (removal.empty() && merge.empty())
        return;

    KXBitset faces(bit(mesh.getNumFaces()));
    KXBitset seam(bit(mesh.getNumVerts()));
    for (const Cluster* c : removal)
        c->markFaces(faces);
    for (const Cluster* c : merge)
        c->collectInnerFaces(mesh, faces, seam);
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
            weldSeams(mesh, faceLists[i], settings.weldRadius, merged);
    }
    deleteUnusedOf(mesh, merged);
    removeCollapsedFaces(mesh, settings.weldRadius * settings.weldRadius);
}

}  // namespace Kalvex::Shatter
