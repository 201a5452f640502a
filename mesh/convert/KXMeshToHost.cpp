/*
 * Writes a mesh into a host mesh: records and selections first, then edge state, then map
 * channels. toMesh begins by carrying selection down inside this mesh, from elements to polygons
 * to faces, because the export itself reads only vertex, face and edge flags. exportRecords has to
 * run before exportEdges, since it sizes the host arrays and zeroes the face flags to which
 * exportEdges adds visibility. Writes to separate records run in parallel, while the host's
 * selection bit arrays are filled on the calling thread.
 */
#include <algorithm>

#include "host/mesh/Mesh.h"
#include "mesh/KXMesh.h"
#include "mesh/parallel/KXParallel.h"

namespace Kalvex {

namespace {

constexpr int kHostColorChannel = 0;
constexpr int kTextureFlags = MESHMAP_USED | MESHMAP_TEXTURE;
constexpr int kColorFlags = MESHMAP_USED | MESHMAP_VERTCOLOR;

template <class T, class Convert>
void exportChannel(::Mesh& mesh, int mp, const KXMap<T>& channel, int flags, Convert convert) {
    mesh.setMapSupport(mp, true);
    // Support is requested and then checked: a channel the host did not take is skipped and the
    // export goes on.
    if (!mesh.mapSupport(mp))
        return;
    MeshMap& map = mesh.Map(mp);
    map.setNumFaces(channel.getNumFaces(), false);
    map.setNumVerts(channel.getNumValues(), false);
    // Several workers may call convert at once, so it must not change shared state.
    parallelForEach(0, channel.getNumValues(),
                    [&](int i) { map.tv[i] = convert(channel.getValue(i)); });
    parallelForEach(0, channel.getNumFaces(), [&](int f) {
        const KXMapFace& mf = channel.getFace(f);
        map.tf[f] = TVFace(static_cast<uint32_t>(mf[0]), static_cast<uint32_t>(mf[1]),
                           static_cast<uint32_t>(mf[2]));
    });
    // Clears the user bits before adding the given ones; other bits already on the map stay.
    map.flags = (map.flags & ~MESHMAP_USER) | flags;
}

}  // namespace

// Returns false before touching the host when the face bit is clear. Selection pushed down on the
// way stays in this mesh's own flags afterwards.
bool KXMesh::toMesh(::Mesh& mesh, bool elementSelToPolys, bool polySelToFaces,
                    bool useEdgeRecords) {
    if (!isValid(kMeshFaces))
        return false;
    const bool edgeRecords = useEdgeRecords && isValid(kMeshEdges);
    const bool polygonsToFaces = polySelToFaces && isValid(kMeshPolygons);
    // Elements go first: with polygonsToFaces they only mark polygons, and selectPolygonFaces must
    // then see those marks to reach the faces.
    if (elementSelToPolys && isValid(kMeshElements))
        selectElementPolygons(polygonsToFaces);
    if (polygonsToFaces)
        selectPolygonFaces();
    exportRecords(mesh);
    exportEdges(mesh, edgeRecords);
    exportChannels(mesh);
    return true;
}

// Elements own disjoint polygons and polygons disjoint faces, so the loops write apart.
void KXMesh::selectElementPolygons(bool viaPolygons) {
    parallelForEach(0, getNumElements(), [&](int l) {
        if (!(elements_[l].flags & kElementSelected))
            return;
        for (int p : elements_[l].polygons) {
            // Without viaPolygons the faces are marked directly and the polygons' own flags stay
            // as they were.
            if (viaPolygons) {
                polygons_[p].flags |= kPolygonSelected;
                continue;
            }
            for (int f : polygons_[p].faces)
                faces_[f].flags |= kFaceSelected;
        }
    });
}

void KXMesh::selectPolygonFaces() {
    parallelForEach(0, getNumPolygons(), [&](int p) {
        if (!(polygons_[p].flags & kPolygonSelected))
            return;
        for (int f : polygons_[p].faces)
            faces_[f].flags |= kFaceSelected;
    });
}

void KXMesh::exportRecords(::Mesh& mesh) const {
    const int nf = getNumFaces(), nv = getNumVerts();
    mesh.setNumFaces(nf, false);
    mesh.setNumVerts(nv, false);
    mesh.faceSel.SetSize(nf, false);
    mesh.vertSel.SetSize(nv, false);
    // One bit per face side, at 3 * face + side: side 2 of face 4 is bit 14.
    mesh.edgeSel.SetSize(3 * nf, false);
    mesh.freeAllVData();
    parallelForEach(0, nv, [&](int i) { mesh.verts[i] = verts_[i].pos(); });
    parallelForEach(0, nf, [&](int f) {
        const KXFace& face = faces_[f];
        ::Face& host = mesh.faces[f];
        host.setVerts(face.v[0], face.v[1], face.v[2]);
        host.smGroup = static_cast<uint32_t>(face.smoothing);
        // exportEdges only turns visibility on, so a hidden side relies on this zero.
        host.flags = 0;
        host.setMatID(static_cast<MtlID>(face.getMatID()));
    });
    for (int i = 0; i < nv; ++i) {
        if (verts_[i].flags & kVertSelected)
            mesh.vertSel.Set(i);
    }
    for (int f = 0; f < nf; ++f) {
        if (faces_[f].flags & kFaceSelected)
            mesh.faceSel.Set(f);
    }
}

// Edge selection is one shared bit array, so it is written on this thread; visibility lives in
// each face's own flags and is written in parallel. Sides without an edge record are skipped.
void KXMesh::exportEdges(::Mesh& mesh, bool edgeRecords) const {
    auto sideFlags = [&](int f, int k, int& edgeFlags) {
        const KXFace& face = faces_[f];
        if (!edgeRecords) {
            // Side k has its bits k places above those of side 0. They are translated to the
            // edge-record flags so that both loops below test the same constants for either
            // source.
            edgeFlags = ((face.flags & (kFaceEdgeVisible << k)) ? kEdgeVisible : 0) |
                        ((face.flags & (kFaceEdgeSelected << k)) ? kEdgeSelected : 0);
            return true;
        }
        const int e = face.e[k];
        if (e < 0 || e >= getNumEdges())
            return false;
        edgeFlags = edges_[e].flags;
        return true;
    };
    for (int f = 0; f < getNumFaces(); ++f) {
        for (int k = 0; k < 3; ++k) {
            int flags = 0;
            if (sideFlags(f, k, flags) && (flags & kEdgeSelected))
                mesh.edgeSel.Set(3 * f + k);
        }
    }
    parallelForEach(0, getNumFaces(), [&](int f) {
        for (int k = 0; k < 3; ++k) {
            int flags = 0;
            if (sideFlags(f, k, flags) && (flags & kEdgeVisible))
                mesh.faces[f].setEdgeVis(k, 1);
        }
    });
}

void KXMesh::exportChannels(::Mesh& mesh) const {
    // Only the first normal channel is exported. Without one, the host's specified normals are
    // cleared rather than left from earlier contents.
    if (isValid(kMeshVNormalMaps) && !normalMaps_.empty())
        normalMaps_.begin()->second.toMesh(mesh);
    else
        mesh.ClearSpecifiedNormals();

    // A clear bit drops the host's maps, while a set bit with no channels leaves them alone. This
    // has to precede the colour export, which adds a map of its own.
    if (!isValid(kMeshUVWMaps)) {
        mesh.setNumMaps(0, false);
    } else if (!uvwMaps_.empty()) {
        // Host channel 0 holds the colours, so a UVW channel of id 0 moves above the others.
        const int above = uvwMaps_.rbegin()->first + 1;
        // With ids 0, 1 and 3, above is 4 and the channels land on 4, 1 and 3; id 0 alone lands on
        // 1.
        for (const auto& [id, channel] : uvwMaps_) {
            exportChannel(mesh, id == kHostColorChannel ? above : id, channel, kTextureFlags,
                          [](const KXPoint3& p) { return Point3(p); });
        }
    }
    // Guarded: the colour bit may be set on a mesh that holds no colour channel.
    if (isValid(kMeshColorMaps) && !colorMaps_.empty()) {
        exportChannel(mesh, kHostColorChannel, colorMaps_.begin()->second, kColorFlags,
                      [](const KXColor& c) { return Point3(c.r(), c.g(), c.b()); });
    }
}

}  // namespace Kalvex
