/*
 * Builds a KXMesh from a host mesh, taking the parts that the build flags ask for. Vertices come
 * first, then faces, from which those that repeat a vertex are removed. The list of dropped faces
 * becomes a table from old to new face index, which the channel importers use to place their map
 * faces. Host map 0 becomes the color channel, and the other usable maps become UVW channels under
 * their host number. A channel that does not fit the mesh is skipped without stopping the build.
 */
#include <string>

#include "host/mesh/Mesh.h"
#include "mesh/KXMesh.h"
#include "mesh/parallel/KXParallel.h"

namespace Kalvex {

namespace {

constexpr int kColorChannel = 0;
constexpr int kNormalChannel = 0;
constexpr int kFirstHostChannel = MAP_ALPHA;

std::string channelName(const char* prefix, int id) {
    return prefix + std::to_string(id);
}

// True when two corners name the same vertex, as in 4, 7, 4; the comparison is by index, so
// separate vertices at one position do not count.
bool isDegenerate(const ::Face& f) {
    return f.v[0] == f.v[1] || f.v[0] == f.v[2] || f.v[1] == f.v[2];
}

// New face index of every host face: its index less the dropped faces before it, -1 when
// dropped; the identity when none was dropped.
std::vector<int> faceRemap(const std::vector<char>& dropped) {
    std::vector<int> remap(dropped.size(), kNone);
    int next = 0;
    // Dropped flags 0, 1, 0, 0 give 0, -1, 1, 2. This agrees with the mesh only while removeFaces
    // keeps the surviving faces in their order.
    for (size_t f = 0; f < dropped.size(); ++f) {
        if (!dropped[f])
            remap[f] = next++;
    }
    return remap;
}

// Copies all values under their old indices, including those that only dropped faces used, so the
// map faces need a new position but no new value indices. The map must have as many faces as remap
// has entries, which channelUsable ensures.
template <class T, class Convert>
void importChannel(KXMap<T>& channel, const MeshMap& map, const std::vector<int>& remap,
                   int keptFaces, Convert convert) {
    channel.setNumFaces(keptFaces, true, KXMapFace());
    channel.setNumValues(map.getNumVerts(), true);
    parallelForEach(0, map.getNumVerts(), [&](int i) { channel.setValue(i, convert(map.tv[i])); });
    parallelForEach(0, map.getNumFaces(), [&](int f) {
        // Kept faces have distinct new indices, so the workers never write the same map face.
        if (remap[f] < 0)
            return;
        const TVFace& t = map.tf[f];
        channel.setFace(remap[f], KXMapFace(static_cast<int>(t.t[0]), static_cast<int>(t.t[1]),
                                            static_cast<int>(t.t[2])));
    });
}

// Support is tested first, so Map is not asked for a channel the host lacks. The face counts must
// be equal because map faces are looked up by host face index.
bool channelUsable(const ::Mesh& mesh, int mp) {
    return mesh.mapSupport(mp) && mesh.Map(mp).getNumFaces() == mesh.numFaces &&
           mesh.Map(mp).getNumVerts() != 0;
}

}  // namespace

KXMesh::KXMesh(::Mesh& mesh, unsigned buildFlags) {
    buildFlags &= kMeshAllValid;
    importVerts(mesh);
    std::vector<char> dropped;
    if (buildFlags & kMeshFaces)
        dropped = importFaces(mesh);
    // The builds from here on follow importFaces, so they work on the face list after removal,
    // with its final indices.
    if (buildFlags & kMeshEdges)
        buildEdges(true, true);
    if (buildFlags & kMeshPolygons)
        buildPolygons(true);
    if (buildFlags & kMeshElements)
        buildElements(true);
    if (buildFlags & kMeshBBox)
        importBBox(mesh);
    if (buildFlags & kMeshVertIndex)
        buildVertIndex(true);
    if (buildFlags & kMeshTriIndex)
        buildTriIndex(true);
    // Channels are indexed by face, so they need the faces and their new numbering.
    if (isValid(kMeshFaces) && (buildFlags & kMeshMapBits)) {
        // The dropped list has one entry per host face, so the table is indexed by host numbering
        // even though faces_ may now be shorter.
        const std::vector<int> remap = faceRemap(dropped);
        if (buildFlags & kMeshVNormalMaps)
            importNormals(mesh, remap);
        if (buildFlags & kMeshUVWMaps)
            importUVWs(mesh, remap);
        if (buildFlags & kMeshColorMaps)
            importColors(mesh, remap);
    }
    if (buildFlags & kMeshVertFaces)
        buildVertFaces(true);
}

void KXMesh::importVerts(const ::Mesh& mesh) {
    verts_.resize(mesh.numVerts);
    parallelForEach(0, mesh.numVerts, [&](int i) {
        verts_[i] = KXVertex(mesh.verts[i]);
        // The selection set may be shorter than the vertex list; vertices beyond its end count as
        // unselected.
        if (i < mesh.vertSel.GetSize() && mesh.vertSel[i])
            verts_[i].flags |= kVertSelected;
    });
}

// Faces that repeat a vertex are dropped. Each worker writes only its own face and its own byte
// of the dropped list, never a shared bit word.
std::vector<char> KXMesh::importFaces(const ::Mesh& mesh) {
    const int n = mesh.numFaces;
    faces_.resize(n);
    std::vector<char> dropped(n, 0);
    parallelForEach(0, n, [&](int f) {
        const ::Face& host = mesh.faces[f];
        if (isDegenerate(host)) {
            // The slot is only marked here. Removing it inside the loop would shift the indices
            // that other workers are writing to.
            dropped[f] = 1;
            faces_[f].flags = kFaceDeleted;
            return;
        }
        KXFace face(host);
        if (f < mesh.faceSel.GetSize() && mesh.faceSel[f])
            face.flags |= kFaceSelected;
        // The host's edge flags are consecutive bits from EDGE_A, so the edge k bit moves to the
        // visible bit shifted by the same k.
        for (int k = 0; k < 3; ++k) {
            if (host.flags & (EDGE_A << k))
                face.flags |= kFaceEdgeVisible << k;
        }
        faces_[f] = face;
    });
    bool any = false;
    for (char d : dropped)
        any |= d != 0;
    if (any)
        removeFaces(kFaceDeleted, false);
    valid_ |= kMeshFaces;
    return dropped;
}

void KXMesh::importBBox(const ::Mesh& mesh) {
    const Box3 box = mesh.getBoundingBox();
    // An empty host box has no usable corners, so the box is computed from the imported vertices
    // instead.
    if (box.IsEmpty()) {
        calcBBox(true);
        return;
    }
    bbox_.set(box.Min(), box.Max());
    valid_ |= kMeshBBox;
}

// The host completes its normals from the smoothing groups first; a normal set whose faces
// do not match, or whose corners name normals it does not have, is not taken.
void KXMesh::importNormals(::Mesh& mesh, const std::vector<int>& remap) {
    mesh.SpecifyNormals();
    MeshNormalSpec* spec = mesh.GetSpecifiedNormals();
    if (!spec)
        return;
    spec->SetParent(&mesh);
    spec->CheckNormals();
    const int count = spec->GetNumNormals();
    if (spec->GetNumFaces() != mesh.numFaces || count == 0)
        return;
    // Every kept corner is checked before the channel is created, so a bad set leaves no
    // half-filled channel behind. Dropped faces are exempt because their indices are never copied.
    for (int f = 0; f < mesh.numFaces; ++f) {
        for (int k = 0; k < 3; ++k) {
            const int n = spec->GetNormalIndex(f, k);
            if (remap[f] >= 0 && (n < 0 || n >= count))
                return;
        }
    }
    KXVNormalMap& channel = getVNormalMap(kNormalChannel);
    channel.setName(channelName("vnormals_", kNormalChannel));
    channel.setNumValues(count, true);
    channel.setNumFaces(getNumFaces(), true, KXMapFace());
    parallelForEach(0, count, [&](int i) { channel.getValue(i).setNormal(spec->Normal(i)); });
    parallelForEach(0, mesh.numFaces, [&](int f) {
        if (remap[f] < 0)
            return;
        for (int k = 0; k < 3; ++k)
            channel.getFace(remap[f])[k] = spec->GetNormalIndex(f, k);
    });
    // Corner lists and smoothing bits are shared between faces, so they are filled on this
    // thread, in face order.
    for (int nf = 0; nf < getNumFaces(); ++nf) {
        for (int k = 0; k < 3; ++k) {
            // The index is in range because each kept face passed the check above and was then
            // written through remap.
            KXVNormal& value = channel.getValue(channel.getFace(nf)[k]);
            value.corners.push_back({nf, k});
            // A normal shared by faces with smoothing 1 and 4 ends up with bits 5.
            value.bits |= faces_[nf].smoothing;
        }
    }
    valid_ |= kMeshVNormalMaps;
}

void KXMesh::importUVWs(const ::Mesh& mesh, const std::vector<int>& remap) {
    for (int mp = kFirstHostChannel; mp < mesh.getNumMaps(); ++mp) {
        // Map 0 is left to importColors, so it never appears among the UVW channels as well.
        if (mp == kColorChannel || !channelUsable(mesh, mp))
            continue;
        KXMap<KXPoint3>& channel = getUVWMap(mp);
        channel.setName(channelName("uvwmap_", mp));
        importChannel(channel, mesh.Map(mp), remap, getNumFaces(),
                      [](const UVVert& p) { return KXPoint3(p); });
    }
    // One usable map is enough to mark the kind valid; with none, no channel is created and the
    // bit stays unset.
    if (!uvwMaps_.empty())
        valid_ |= kMeshUVWMaps;
}

void KXMesh::importColors(const ::Mesh& mesh, const std::vector<int>& remap) {
    if (!channelUsable(mesh, kColorChannel))
        return;
    KXMap<KXColor>& channel = getColorMap(kColorChannel);
    channel.setName(channelName("colormap_", kColorChannel));
    // The map's x, y and z are taken as red, green and blue, and alpha is set to 1 because these
    // values carry only three components.
    importChannel(channel, mesh.Map(kColorChannel), remap, getNumFaces(),
                  [](const UVVert& p) { return KXColor(p.x, p.y, p.z, 1.0f); });
    if (!colorMaps_.empty())
        valid_ |= kMeshColorMaps;
}

}  // namespace Kalvex
