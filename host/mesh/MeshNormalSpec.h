#pragma once

#include <cstdint>
#include <vector>

#include "host/HostApi.h"
#include "host/geom/BitArray.h"
#include "host/geom/Point3.h"

class Mesh;

// Flags of a normal specification.
inline constexpr uint32_t MESH_NORMAL_NORMALS_BUILT = 0x1;
inline constexpr uint32_t MESH_NORMAL_NORMALS_COMPUTED = 0x2;

// The normal ids of one face's corners, and which of them the user specified.
class MeshNormalFace {
public:
    int GetNormalID(int corner) const { return mNormalID[corner]; }
    void SetNormalID(int corner, int id) { mNormalID[corner] = id; }
    bool GetSpecified(int corner) const { return (mSpecified >> corner) & 1; }
    void SetSpecified(int corner, bool on) {
        mSpecified = on ? (mSpecified | (1 << corner)) : (mSpecified & ~(1 << corner));
    }
    void SpecifyAll() { mSpecified = kAllCorners; }
    uint8_t GetSpecifiedBits() const { return mSpecified; }

private:
    static constexpr uint8_t kAllCorners = 0x7;
    int mNormalID[3] = {-1, -1, -1};
    uint8_t mSpecified = 0;
};

// Per-corner normals of a mesh: a list of normals and, per face, the ids its corners use.
// Corners that are not specified are computed from the parent mesh's smoothing groups.
class HOST_API MeshNormalSpec {
public:
    int GetNumFaces() const { return mNumFaces; }
    int GetNumNormals() const { return mNumNormals; }
    // Allocation; without keep the old content is dropped.
    bool FAlloc(int num, bool keep = true);
    void SetNumFaces(int num);
    bool NAlloc(int num, bool keep = true);
    void SetNumNormals(int num);

    // Null while nothing is allocated.
    MeshNormalFace* GetFaceArray() { return mFaces.empty() ? nullptr : mFaces.data(); }
    Point3* GetNormalArray() { return mNormals.empty() ? nullptr : mNormals.data(); }
    MeshNormalFace& Face(int i) { return mFaces[i]; }
    const MeshNormalFace& Face(int i) const { return mFaces[i]; }
    Point3& Normal(int i) { return mNormals[i]; }
    const Point3& Normal(int i) const { return mNormals[i]; }
    int GetNormalIndex(int face, int corner) const { return mFaces[face].GetNormalID(corner); }
    void SetNormalIndex(int face, int corner, int id) { mFaces[face].SetNormalID(corner, id); }

    BitArray& GetNormalExplicitBits() { return mNormalExplicit; }
    bool GetNormalExplicit(int i) const { return mNormalExplicit[i]; }
    void SetNormalExplicit(int i, bool on) { mNormalExplicit.Set(i, on); }

    uint32_t GetFlags() const { return mFlags; }
    bool GetFlag(uint32_t flag) const { return (mFlags & flag) != 0; }
    void SetFlag(uint32_t flag, bool on = true) {
        mFlags = on ? (mFlags | flag) : (mFlags & ~flag);
    }

    Mesh* GetParent() const { return mpParent; }
    void SetParent(Mesh* mesh) { mpParent = mesh; }

    // Sizes the faces to the parent's and recomputes every corner that is not specified: corners
    // around a vertex whose faces share a smoothing bit share one normal, the normalised sum of
    // their face normals; a face of smoothing group 0 gets its own face normal. Normals that no
    // specified corner uses are dropped.
    void CheckNormals();
    void Clear();

private:
    void keepSpecifiedNormals();
    void computeUnspecifiedCorners();

    std::vector<MeshNormalFace> mFaces;
    std::vector<Point3> mNormals;
    int mNumFaces = 0;
    int mNumNormals = 0;
    BitArray mNormalExplicit;
    uint32_t mFlags = 0;
    Mesh* mpParent = nullptr;
};
