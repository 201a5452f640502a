#pragma once

#include <array>
#include <vector>

#include "host/HostApi.h"
#include "host/geom/BitArray.h"
#include "host/geom/Point3.h"
#include "host/mesh/Mesh.h"
#include "host/win32/WinTypes.h"

// The host's poly mesh: vertices, edges and faces of any degree, each with a flag word, and map
// channels whose faces follow the mesh faces corner for corner.

// Component flags. Bits 24 and up are free for plug-ins.
inline constexpr DWORD MN_SEL = 1u << 0;
inline constexpr DWORD MN_DEAD = 1u << 1;
inline constexpr DWORD MN_TARG = 1u << 2;
inline constexpr DWORD MN_USER = 1u << 24;

// Flags of the mesh itself.
inline constexpr DWORD MN_MESH_FILLED_IN = 1u << 1;

// Component levels, as PropegateComponentFlags names them.
inline constexpr int MNM_SL_OBJECT = 0;
inline constexpr int MNM_SL_VERTEX = 1;
inline constexpr int MNM_SL_EDGE = 2;
inline constexpr int MNM_SL_FACE = 3;

class HOST_API MNFlagged {
public:
    DWORD flags = 0;
    bool GetFlag(DWORD f) const { return (flags & f) != 0; }
    void SetFlag(DWORD f, bool on = true) { flags = on ? (flags | f) : (flags & ~f); }
    void ClearFlag(DWORD f) { flags &= ~f; }
};

class HOST_API MNVert : public MNFlagged {
public:
    Point3 p;
};

// An edge runs from v1 to v2 in the direction its first face f1 walks it; f2 is the face on the
// other side, -1 on a border.
class HOST_API MNEdge : public MNFlagged {
public:
    int v1 = -1, v2 = -1;
    int f1 = -1, f2 = -1;
    int OtherVert(int v) const { return v == v1 ? v2 : v1; }
    int OtherFace(int f) const { return f == f1 ? f2 : f1; }
};

// A polygon: its corners in order, the edge after each corner, and per side whether the edge is
// visible and selected.
class HOST_API MNFace : public MNFlagged {
public:
    int deg = 0;
    std::vector<int> vtx;
    std::vector<int> edg;
    BitArray visedg;
    BitArray edgsel;
    MtlID material = 0;
    DWORD smGroup = 0;

    void SetDeg(int d);
    // The side of edge ee (the one starting at vertex vv when the edge appears twice), or -1.
    int EdgeIndex(int ee, int vv = -1) const;
    int VertIndex(int vv) const;
};

// A face of a map channel: one value index per corner of the mesh face.
class HOST_API MNMapFace {
public:
    int deg = 0;
    std::vector<int> tv;
};

class HOST_API MNMap {
public:
    int flags = 0;
    std::vector<UVVert> v;
    std::vector<MNMapFace> f;
    int numv() const { return static_cast<int>(v.size()); }
    int numf() const { return static_cast<int>(f.size()); }
    bool Used() const { return (flags & MESHMAP_USED) != 0; }
};

class HOST_API MNMesh : public MNFlagged {
public:
    std::vector<MNVert> v;
    std::vector<MNEdge> e;
    std::vector<MNFace> f;

    int numv() const { return static_cast<int>(v.size()); }
    int nume() const { return static_cast<int>(e.size()); }
    int numf() const { return static_cast<int>(f.size()); }
    int VNum() const { return numv(); }
    int ENum() const { return nume(); }
    int FNum() const { return numf(); }
    Point3& P(int i) { return v[i].p; }
    const Point3& P(int i) const { return v[i].p; }
    void Clear();

    // Map channels: -2 and -1 are the hidden ones, 0 the vertex colours, 1 and up the textures.
    int MNum() const { return static_cast<int>(maps_.size()); }
    void SetMapNum(int count);
    MNMap* M(int mp);
    const MNMap* M(int mp) const;

    // Conversion from and to the triangle mesh (MNMeshConvert.cpp). SetFromTri makes one face
    // per triangle; MakePolyMesh then joins triangles across hidden edges into polygons.
    void SetFromTri(const Mesh& mesh);
    void MakePolyMesh();
    // Triangulates every polygon (concave ones by ear clipping); diagonals come out hidden.
    void OutToTri(Mesh& mesh) const;

    // Topology (MNMeshTopo.cpp): the edge list from the faces, and dropping it.
    void FillInMesh();
    void InvalidateTopoCache(bool in = true);
    // Border edges in closed loops, each loop in the direction of its faces.
    void GetBorderLoops(std::vector<std::vector<int>>& loops) const;

    // Geometry of one face.
    void ComputeCenter(int ff, Point3& ctr) const;
    // The sum of the fan's cross products: twice the area along the normal, or the unit normal.
    Point3 GetFaceNormal(int ff, bool nrmlz = false) const;

    // Flags (MNMeshFlags.cpp).
    bool getFacesByFlag(BitArray& set, DWORD flags) const;
    void ClearVFlags(DWORD fl);
    void ClearEFlags(DWORD fl);
    void ClearFFlags(DWORD fl);
    // Sets (or with set false clears) flTo on every live component of level slTo that touches a
    // live component of level slFrom carrying flFrom: any of them, or all with ampersand.
    // Returns how many components it changed.
    int PropegateComponentFlags(int slTo, DWORD flTo, int slFrom, DWORD flFrom,
                                bool ampersand = false, bool set = true);
    void SetEdgeVis(int ee, bool vis = true);
    void SetEdgeSel(int ee, bool sel = true);

    // Editing (MNMeshEdit.cpp). Faces carrying any of deathflags die, and with them the vertices
    // and edges no live face uses. CollapseDeadStructs then drops everything dead.
    void DeleteFlaggedFaces(DWORD deathflags, DWORD nvCopyFlags = 0);
    void CollapseDeadStructs();
    // Welds border vertices carrying flag that lie within thresh of each other; true when any
    // were welded. The edge list is dropped: fill it in again.
    bool WeldBorderVerts(float thresh, DWORD flag);
    // Takes an inner vertex out, joining the faces around it into one polygon.
    bool RemoveVertex(int vv);
    // This poly mesh keeps no specified normals; a triangle mesh made from it has none.
    void ClearSpecifiedNormals() {}

private:
    std::vector<MNMap> maps_;
    std::array<MNMap, NUM_HIDDENMAPS> hiddenMaps_;
};
