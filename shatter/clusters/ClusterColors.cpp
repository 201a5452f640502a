/*
 * Paints a mesh so that the clusters of one level can be told apart. The free function shapes the
 * colour channel, draws a colour for each cluster, then goes from face to element id to cluster to
 * find what to paint. The generator is seeded afresh on each call, so the result depends on the
 * seed and on the order of the level's list.
 */
#include "shatter/clusters/ClusterColors.h"

#include "shatter/KXRandom.h"
#include "shatter/KXShatter.h"
#include "shatter/fragment/FaceDataAccess.h"
#include "shatter/lattice/ShatterElement.h"

namespace Kalvex::Shatter {

namespace {

// Channel values in [0.15, 0.85]: pale enough to read the shading through.
constexpr float kColorSpan = 0.70000005f;
constexpr float kColorLow = 0.15f;

float paleChannel(KXRandomEngine& generator) {
    // A draw of 0 gives 0.15, 0.5 gives 0.5 and 1 gives 0.85.
    return unitDraw(generator) * kColorSpan + kColorLow;
}

void shapeChannel(KXMap<KXColor>& channel, const KXMesh& mesh) {
    channel.setName(kClusterColorChannelName);
    channel.setNumFaces(mesh.getNumFaces(), true, KXMapFace(-1, -1, -1));
    channel.setNumValues(mesh.getNumVerts(), true);
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        const KXFace& face = mesh.getFace(f);
        // Corners use the mesh's own vertex indices, so the channel holds one value per vertex and
        // faces sharing a vertex share its colour.
        channel.setFace(f, KXMapFace(face.v[0], face.v[1], face.v[2]));
    }
}

// The cluster of each element id on the level.
std::vector<const Cluster*> clustersById(const ClusterLevel& level) {
    std::vector<const Cluster*> byId;
    for (const Cluster& c : level.getClusters()) {
        for (const ShatterElement* e : c.getElements()) {
            const auto id = static_cast<std::size_t>(e->getId());
            // Ids need not come in order: id 7 on an empty table grows it to 8 entries, with null
            // for those not met.
            if (id >= byId.size())
                byId.resize(id + 1, nullptr);
            byId[id] = &c;
        }
    }
    return byId;
}

}  // namespace

void colorClusters(ClusterLevel& level, KXMesh& mesh, int seed) {
    KXMap<KXColor>& channel = mesh.getColorMap(kClusterColorChannel);
    shapeChannel(channel, mesh);

    KXRandomEngine generator(static_cast<uint32_t>(seed));
    for (Cluster& c : level.getClusters()) {
        // Separate statements fix the order of the draws; as arguments of one call they could be
        // evaluated in any order.
        const float r = paleChannel(generator);
        const float g = paleChannel(generator);
        const float b = paleChannel(generator);
        c.setColor(KXColor(r, g, b, 1.0f));
    }

    const std::vector<const Cluster*> byId = clustersById(level);
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        KXFace& face = mesh.getFace(f);
        face.getFaceDataMap();
        const auto id = static_cast<std::size_t>(shatterData(face).elementId);
        // A negative id has become a huge index by now, so the bound test skips it too.
        if (id >= byId.size() || !byId[id])
            continue;
        const KXColor colour = byId[id]->getColor();
        for (int v : face.v)
            channel.setValue(v, colour);
    }
    mesh.setColorMapsValid();
}

void KXShatter::colorClusters(int kindMask, KXMesh& mesh, int seed) {
    // The qualifier is needed because the member's name hides the free function.
    Shatter::colorClusters(clusters.root.findLevel(kindMask, false), mesh, seed);
}

}  // namespace Kalvex::Shatter
