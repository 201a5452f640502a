/*
 * Edits triangle meshes in place and keeps the used map channels, hidden ones included, in step
 * with the face list. Both kinds of removal end in one shared compaction, which slides the kept
 * faces and map faces down and then rebuilds the face and edge selections; vertex removal
 * renumbers the corners before it gets there. Cloning and detaching append vertices past the old
 * count and redirect corners through a table in which -1 means no copy. The mapping functions
 * rebuild one channel with a value per vertex.
 */
#include "host/mesh/MeshEditing.h"

#include <vector>

namespace {

// Channels in use, hidden ones first.
template <class Fn>
void forEachUsedMap(Mesh& mesh, Fn fn) {
    // Hidden channels have negative numbers, so the walk starts below 0.
    for (int mp = -NUM_HIDDENMAPS; mp < mesh.getNumMaps(); ++mp)
        if (mesh.mapSupport(mp))
            fn(mesh.Map(mp));
}

// Keeps the faces whose keep flag is set, in order, with their map faces and selections.
void compactFaces(Mesh& mesh, const std::vector<char>& keep) {
    int nf = mesh.getNumFaces();
    // Copied before anything moves, because the bits are cleared below and refilled from here
    // under the new face numbers.
    BitArray faceSel = mesh.faceSel, edgeSel = mesh.edgeSel;
    int out = 0;
    for (int f = 0; f < nf; ++f) {
        if (!keep[f])
            continue;
        // out never passes f, so sliding in place cannot overwrite a kept face that is still to be
        // read.
        mesh.faces[out] = mesh.faces[f];
        ++out;
    }
    forEachUsedMap(mesh, [&](MeshMap& map) {
        int k = 0;
        // A channel may hold fewer map faces than the mesh has faces, so both counts bound the
        // walk.
        for (int f = 0; f < nf && f < map.getNumFaces(); ++f)
            if (keep[f])
                map.tf[k++] = map.tf[f];
        map.setNumFaces(out, true);
    });
    mesh.setNumFaces(out, true);
    mesh.faceSel.ClearAll();
    mesh.edgeSel.ClearAll();
    out = 0;
    for (int f = 0; f < nf; ++f) {
        if (!keep[f])
            continue;
        mesh.faceSel.Set(out, faceSel[f]);
        // Edge bits go three to a face: when face 5 becomes face 2, bits 15 to 17 move to 6 to 8.
        for (int s = 0; s < 3; ++s)
            mesh.edgeSel.Set(3 * out + s, edgeSel[3 * f + s]);
        ++out;
    }
}

}  // namespace

// The vertex flags are filled first, since compaction overwrites the faces they are read from.
// usedBefore marks the vertices of removed faces, usedAfter those of kept ones. No vertex is
// deleted, so the numbers in isoVerts stay valid for a later DeleteVertSet; a vertex that no face
// used to begin with is not reported.
void DeleteFaceSet(Mesh& mesh, const BitArray& faces, BitArray* isoVerts) {
    int nf = mesh.getNumFaces(), nv = mesh.getNumVerts();
    std::vector<char> keep(nf, 1), usedBefore(nv, 0), usedAfter(nv, 0);
    for (int f = 0; f < nf; ++f) {
        // A set shorter than the face list is allowed: faces past its end count as kept.
        bool gone = f < faces.GetSize() && faces[f];
        keep[f] = gone ? 0 : 1;
        for (uint32_t v : mesh.faces[f].v)
            (gone ? usedBefore : usedAfter)[v] = 1;
    }
    compactFaces(mesh, keep);
    if (!isoVerts)
        return;
    isoVerts->SetSize(nv);
    for (int v = 0; v < nv; ++v)
        if (usedBefore[v] && !usedAfter[v])
            isoVerts->Set(v);
}

void DeleteVertSet(Mesh& mesh, const BitArray& verts) {
    int nv = mesh.getNumVerts(), nf = mesh.getNumFaces();
    // New number of each vertex, or -1 for a removed one: removing vertex 1 of 4 gives 0, -1, 1,
    // 2.
    std::vector<int> remap(nv, -1);
    int out = 0;
    for (int v = 0; v < nv; ++v) {
        if (v < verts.GetSize() && verts[v])
            continue;
        remap[v] = out;
        mesh.verts[out] = mesh.verts[v];
        ++out;
    }
    std::vector<char> keep(nf, 1);
    for (int f = 0; f < nf; ++f) {
        Face& face = mesh.faces[f];
        for (auto& v : face.v) {
            // One removed corner drops the whole face. Its other corners may already be
            // renumbered, which does not matter because compaction discards it.
            if (remap[v] < 0)
                keep[f] = 0;
            else
                v = static_cast<uint32_t>(remap[v]);
        }
    }
    BitArray vertSel = mesh.vertSel;
    compactFaces(mesh, keep);
    mesh.setNumVerts(out, true);
    for (int v = 0; v < nv; ++v)
        if (remap[v] >= 0)
            mesh.vertSel.Set(remap[v], vertSel[v]);
}

void CloneFaces(Mesh& mesh, const BitArray& faces) {
    int nf = mesh.getNumFaces(), nv = mesh.getNumVerts();
    std::vector<int> copyOf(nv, -1);
    std::vector<int> sources;
    for (int f = 0; f < nf; ++f)
        if (f < faces.GetSize() && faces[f])
            sources.push_back(f);
    int added = 0;
    // Copies are numbered from nv up: with 4 vertices, cloning only face (0, 2, 3) makes vertices
    // 4, 5 and 6. A vertex met again in a later source face already has its number and is skipped.
    for (int f : sources)
        for (uint32_t v : mesh.faces[f].v)
            if (copyOf[v] < 0)
                copyOf[v] = nv + added++;
    mesh.setNumVerts(nv + added, true);
    for (int v = 0; v < nv; ++v)
        if (copyOf[v] >= 0)
            mesh.verts[copyOf[v]] = mesh.verts[v];
    int count = static_cast<int>(sources.size());
    mesh.setNumFaces(nf + count, true);
    for (int k = 0; k < count; ++k) {
        // The face is copied whole and only its corners are redirected, so its other data carries
        // over to the clone.
        Face face = mesh.faces[sources[k]];
        for (auto& v : face.v)
            v = static_cast<uint32_t>(copyOf[v]);
        mesh.faces[nf + k] = face;
    }
    // Map values are copied like the vertices, once each in the order the faces first use them,
    // so a channel whose value i stands for vertex i keeps doing so for the copies.
    forEachUsedMap(mesh, [&](MeshMap& map) {
        map.setNumFaces(nf + count, true);
        int base = map.getNumVerts();
        std::vector<int> tvCopy(static_cast<size_t>(base), -1);
        int made = 0;
        for (int k = 0; k < count; ++k)
            for (uint32_t t : map.tf[sources[k]].t)
                if (tvCopy[t] < 0)
                    tvCopy[t] = base + made++;
        map.setNumVerts(base + made, true);
        for (int t = 0; t < base; ++t)
            if (tvCopy[t] >= 0)
                map.tv[tvCopy[t]] = map.tv[t];
        for (int k = 0; k < count; ++k)
            for (int c = 0; c < 3; ++c)
                map.tf[nf + k].t[c] = static_cast<uint32_t>(tvCopy[map.tf[sources[k]].t[c]]);
    });
}

void FlipNormal(Mesh& mesh, int face) {
    Face& f = mesh.faces[face];
    std::swap(f.v[1], f.v[2]);
    // Swapping corners 1 and 2 turns the order 0-1-2 into 0-2-1: the side from corner 0 to 1 is
    // now the old side from 2 to 0 and the other way round, while the middle side only reverses.
    // Flags 0 and 2 therefore trade places and flag 1 stays.
    int a = f.getEdgeVis(0), b = f.getEdgeVis(1), c = f.getEdgeVis(2);
    f.setEdgeVis(0, c), f.setEdgeVis(1, b), f.setEdgeVis(2, a);
    forEachUsedMap(mesh, [&](MeshMap& map) {
        if (face < map.getNumFaces())
            std::swap(map.tf[face].t[1], map.tf[face].t[2]);
    });
}

// Only vertices used on both sides of the set's outline are doubled. With 4 vertices, faces (0, 1,
// 2) and (0, 2, 3) and the second in the set, vertices 0 and 2 are copied to 4 and 5 and that face
// becomes (4, 5, 3). Map faces need no change, as no face moves.
void DetachFaces(Mesh& mesh, const BitArray& faces) {
    int nf = mesh.getNumFaces(), nv = mesh.getNumVerts();
    std::vector<char> usedIn(nv, 0), usedOut(nv, 0);
    for (int f = 0; f < nf; ++f) {
        bool in = f < faces.GetSize() && faces[f];
        for (uint32_t v : mesh.faces[f].v)
            (in ? usedIn : usedOut)[v] = 1;
    }
    std::vector<int> copyOf(nv, -1);
    int added = 0;
    for (int f = 0; f < nf; ++f) {
        if (!(f < faces.GetSize() && faces[f]))
            continue;
        for (uint32_t v : mesh.faces[f].v)
            if (usedOut[v] && copyOf[v] < 0)
                copyOf[v] = nv + added++;
    }
    // The set shares no vertex with the other faces, so it is already separate.
    if (!added)
        return;
    mesh.setNumVerts(nv + added, true);
    for (int v = 0; v < nv; ++v)
        if (copyOf[v] >= 0)
            mesh.verts[copyOf[v]] = mesh.verts[v];
    for (int f = 0; f < nf; ++f) {
        if (!(f < faces.GetSize() && faces[f]))
            continue;
        for (auto& v : mesh.faces[f].v)
            if (copyOf[v] >= 0)
                v = static_cast<uint32_t>(copyOf[v]);
    }
}

void ApplyPlanarMap(Mesh& mesh, int channel, const Matrix3& tm) {
    mesh.setMapSupport(channel, true);
    MeshMap& map = mesh.Map(channel);
    map.setNumVerts(mesh.getNumVerts());
    for (int v = 0; v < mesh.getNumVerts(); ++v) {
        Point3 p = mesh.verts[v] * tm;
        // Transformed positions from -1 to 1 land in 0 to 1: x = -1 gives 0, 0 gives 0.5 and 1
        // gives 1. Depth is discarded.
        map.tv[v] = Point3(p.x * 0.5f + 0.5f, p.y * 0.5f + 0.5f, 0.0f);
    }
    map.setNumFaces(mesh.getNumFaces());
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        const Face& face = mesh.faces[f];
        map.tf[f] = TVFace(face.v[0], face.v[1], face.v[2]);
    }
}

void CreateDefaultMapFaces(Mesh& mesh, int channel) {
    mesh.setMapSupport(channel, true);
    MeshMap& map = mesh.Map(channel);
    // Bounded by the vertex count rather than the end of the array, so that value i pairs with
    // vertex i and nothing beyond is taken.
    map.tv.assign(mesh.verts.begin(), mesh.verts.begin() + mesh.getNumVerts());
    map.setNumFaces(mesh.getNumFaces());
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        const Face& face = mesh.faces[f];
        map.tf[f] = TVFace(face.v[0], face.v[1], face.v[2]);
    }
}
