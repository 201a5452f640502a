/*
 * Sizes the faces of a polygon mesh, finds their corners and edges, gives access to the map
 * channels and computes face centres and normals.
 */
#include "host/poly/MNMesh.h"

void MNFace::SetDeg(int d) {
    deg = d < 0 ? 0 : d;
    // Corners added by growth start at -1, so they need real indexes before ComputeCenter or
    // GetFaceNormal uses the face.
    vtx.resize(deg, -1);
    edg.resize(deg, -1);
    visedg.SetSize(deg, true);
    edgsel.SetSize(deg, true);
}

int MNFace::EdgeIndex(int ee, int vv) const {
    for (int j = 0; j < deg; ++j)
        if (edg[j] == ee && (vv < 0 || vtx[j] == vv))
            return j;
    return -1;
}

int MNFace::VertIndex(int vv) const {
    for (int j = 0; j < deg; ++j)
        if (vtx[j] == vv)
            return j;
    return -1;
}

void MNMesh::Clear() {
    v.clear();
    e.clear();
    f.clear();
    maps_.clear();
    for (MNMap& m : hiddenMaps_)
        m = MNMap();
    flags = 0;
}

void MNMesh::SetMapNum(int count) {
    // Resizing may move the channels, so pointers obtained from M must be fetched again.
    maps_.resize(count < 0 ? 0 : count);
}

MNMap* MNMesh::M(int mp) {
    if (mp < -NUM_HIDDENMAPS || mp >= MNum())
        return nullptr;
    // Channel -1 is hidden slot 0 and -2 is slot 1.
    return mp < 0 ? &hiddenMaps_[-1 - mp] : &maps_[mp];
}

const MNMap* MNMesh::M(int mp) const {
    return const_cast<MNMesh*>(this)->M(mp);
}

void MNMesh::ComputeCenter(int ff, Point3& ctr) const {
    const MNFace& face = f[ff];
    ctr = Point3::Origin;
    if (face.deg == 0)
        return;
    for (int j = 0; j < face.deg; ++j)
        ctr += v[face.vtx[j]].p;
    ctr = ctr / static_cast<float>(face.deg);
}

Point3 MNMesh::GetFaceNormal(int ff, bool nrmlz) const {
    const MNFace& face = f[ff];
    Point3 sum;
    if (face.deg < 3)
        return sum;
    const Point3& origin = v[face.vtx[0]].p;
    // A square of side 1 gives the triangles 0-1-2 and 0-2-3, each with a cross product of length
    // 1, so the sum has length 2, twice the area.
    for (int j = 1; j + 1 < face.deg; ++j)
        sum += CrossProd(v[face.vtx[j]].p - origin, v[face.vtx[j + 1]].p - origin);
    return nrmlz ? sum.Normalize() : sum;
}
