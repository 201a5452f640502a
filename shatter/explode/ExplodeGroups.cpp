/*
 * Turns the clusters of a level into sets of mesh faces. explodeGroups cuts each cluster into
 * lists of element ids according to the options, and GroupWriter turns each list into a bitset
 * through one element-to-face table shared by all clusters.
 */
#include "shatter/explode/ExplodeGroups.h"

#include <optional>

#include "shatter/clusters/MergePieces.h"
#include "shatter/lattice/ShatterElement.h"

namespace Kalvex::Shatter {

namespace {

std::size_t bit(int i) {
    return static_cast<std::size_t>(i);
}

// Holds the options by reference, so they must outlive the writer.
class GroupWriter {
public:
    GroupWriter(const KXMesh& mesh, const ExplodeOptions& options)
        : byElement_(mesh, options.numElements), numFaces_(mesh.getNumFaces()), options_(options) {}

    void add(const std::vector<int>& elementIds) {
        KXBitset faces(bit(numFaces_));
        for (int id : elementIds) {
            for (int f : byElement_.facesOf(id))
                faces.set(bit(f));
        }
        if (faces.none()) {
            // The callback is asked at the first empty group and its answer kept, so it runs at
            // most once per writer.
            if (!keepEmpty_)
                keepEmpty_ = options_.keepEmpty();
            if (!*keepEmpty_)
                return;
        }
        groups_.push_back(std::move(faces));
    }

    // Moves the groups out, so it is meant as the last call.
    std::vector<KXBitset> take() { return std::move(groups_); }

private:
    FacesByElement byElement_;
    int numFaces_;
    const ExplodeOptions& options_;
    std::optional<bool> keepEmpty_;
    std::vector<KXBitset> groups_;
};

std::vector<int> idsOf(const std::vector<ShatterElement*>& elements) {
    std::vector<int> ids;
    ids.reserve(elements.size());
    for (const ShatterElement* e : elements)
        ids.push_back(e->getId());
    return ids;
}

// Adds an entry for every id of the lattice, empty where the cluster lacks it. With three elements
// and a cluster of 0 and 2 it adds {0}, {} and {2}; if empty groups stay, a group's place within
// the cluster's run equals its element id.
void addElementGroups(GroupWriter& writer, const Cluster& cluster, int numElements) {
    std::vector<char> member(bit(numElements), 0);
    for (const ShatterElement* e : cluster.getElements()) {
        if (e->getId() >= 0 && e->getId() < numElements)
            member[bit(e->getId())] = 1;
    }
    for (int i = 0; i < numElements; ++i)
        writer.add(member[bit(i)] ? std::vector<int>{i} : std::vector<int>{});
}

}  // namespace

std::vector<KXBitset> explodeGroups(const KXMesh& mesh, const ClusterLevel& level,
                                    const ExplodeOptions& options) {
    GroupWriter writer(mesh, options);
    for (const Cluster& c : level.getClusters()) {
        if (options.damageSplit && (c.getFlags() & kClusterDamaged))
            continue;
        if (options.elementMode) {
            addElementGroups(writer, c, options.numElements);
        } else if (options.byComponents) {
            for (const auto& component : clusterComponents(c, options.numElements))
                writer.add(idsOf(component));
        } else {
            writer.add(idsOf(c.getElements()));
        }
    }
    return writer.take();
}

}  // namespace Kalvex::Shatter
