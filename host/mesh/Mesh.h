#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/HostApi.h"
#include "host/geom/BitArray.h"
#include "host/geom/Box3.h"
#include "host/geom/Matrix3.h"
#include "host/geom/Point3.h"
#include "host/mesh/Face.h"
#include "host/mesh/MeshNormalSpec.h"
#include "host/scene/MeshLevels.h"

using UVVert = Point3;

// Map channel flags.
inline constexpr int MESHMAP_USED = 0x1;
inline constexpr int MESHMAP_TEXTURE = 0x2;
inline constexpr int MESHMAP_VERTCOLOR = 0x4;
inline constexpr int MESHMAP_USER = 0x100;

// The two hidden channels below channel 0.
inline constexpr int MAP_SHADING = -1;
inline constexpr int MAP_ALPHA = -2;
inline constexpr int NUM_HIDDENMAPS = 2;
// The channel of the texture coordinates that maps and exports read by default.
inline constexpr int MAP_UVW = 1;

// One map channel: values and one map face per mesh face.
class HOST_API MeshMap {
public:
    int flags = 0;
    std::vector<UVVert> tv;
    std::vector<TVFace> tf;

    int getNumVerts() const { return static_cast<int>(tv.size()); }
    int getNumFaces() const { return static_cast<int>(tf.size()); }
    void setNumVerts(int count, bool keep = false);
    void setNumFaces(int count, bool keep = false);
    bool IsUsed() const { return (flags & MESHMAP_USED) != 0; }
    void Clear();
};

// The host's triangle mesh.
class HOST_API Mesh {
public:
    int numVerts = 0;
    int numFaces = 0;
    std::vector<Point3> verts;
    std::vector<Face> faces;
    BitArray vertSel;
    BitArray faceSel;
    BitArray edgeSel;              // three bits per face: 3 f + side
    DWORD selLevel = MESH_OBJECT;  // the level the selection stands for
    DWORD dispFlags = 0;           // how the viewport shows the selection

    Mesh();
    Mesh(const Mesh& o);
    Mesh& operator=(const Mesh& o);
    ~Mesh();

    int getNumVerts() const { return numVerts; }
    int getNumFaces() const { return numFaces; }
    // Without keep the old content is dropped; the selections follow the counts.
    void setNumVerts(int count, bool keep = false);
    void setNumFaces(int count, bool keep = false);
    Point3& getVert(int i) { return verts[i]; }
    void setVert(int i, const Point3& p) { verts[i] = p; }

    // The box of the vertices, transformed when a matrix is given.
    Box3 getBoundingBox(Matrix3* tm = nullptr) const;

    // Map channels: -2 and -1 are the hidden ones, 0 the vertex colours, 1 and up the textures.
    int getNumMaps() const { return static_cast<int>(maps_.size()); }
    void setNumMaps(int count, bool keep = false);
    bool mapSupport(int mp) const;
    // Turning a channel on gives it one map face per face; turning it off empties it.
    void setMapSupport(int mp, bool support = true);
    MeshMap& Map(int mp);
    const MeshMap& Map(int mp) const;

    // Per-vertex data channels.
    int getNumVData() const { return static_cast<int>(vData_.size()); }
    void setNumVData(int count) { vData_.resize(count); }
    void freeAllVData() { vData_.clear(); }

    // The normal specification: created empty by SpecifyNormals, null when there is none.
    void SpecifyNormals();
    MeshNormalSpec* GetSpecifiedNormals() { return normals_.get(); }
    const MeshNormalSpec* GetSpecifiedNormals() const { return normals_.get(); }
    void ClearSpecifiedNormals() { normals_.reset(); }

private:
    bool validMapIndex(int mp) const { return mp >= -NUM_HIDDENMAPS && mp < getNumMaps(); }

    std::vector<MeshMap> maps_;
    MeshMap hiddenMaps_[NUM_HIDDENMAPS];
    std::vector<std::vector<float>> vData_;
    std::unique_ptr<MeshNormalSpec> normals_;
};
