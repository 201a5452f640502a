#pragma once

#include <map>
#include <vector>

#include "host/mesh/Mesh.h"
#include "host/win32/WinTypes.h"

// A recorded change of one map channel: new map values, and map faces for the faces the mesh
// delta creates, in the same order.
class HOST_API MapDelta {
public:
    void VCreate(const UVVert* v, int num = 1) { vCreate_.insert(vCreate_.end(), v, v + num); }
    void FCreate(const TVFace* f, int num = 1) { fCreate_.insert(fCreate_.end(), f, f + num); }

private:
    friend class MeshDelta;
    std::vector<UVVert> vCreate_;
    std::vector<TVFace> fCreate_;
};

// A recorded change of a mesh, applied later: meshes attached under a transform, and new faces
// with their map faces.
class HOST_API MeshDelta {
public:
    MeshDelta() = default;
    explicit MeshDelta(const Mesh&) {}

    // Records attachment: its vertices under relativeTransform and its faces, with
    // matOffset added to their material ids.
    void AttachMesh(const Mesh& m, const Mesh& attachment, const Matrix3& relativeTransform,
                    int matOffset);
    // Records new faces on the mesh's own vertices; they follow the attached ones.
    void FCreate(const Face* f, int num = 1) { created_.insert(created_.end(), f, f + num); }
    MapDelta& Map(int mp) { return maps_[mp]; }
    // Every map channel in use keeps one map face per face: faces no map delta covers get a
    // map face on value 0.
    void Apply(Mesh& mesh);

    // Copies the faces set in fset, with the vertices and map values they use, into out (when
    // given). faces must be set; del removes them from mesh afterwards; elem is ignored.
    void Detach(Mesh& mesh, Mesh* out, const BitArray& fset, BOOL faces, BOOL del, BOOL elem);

private:
    void applyMaps(Mesh& mesh, int oldFaces, int attachedFaces);

    std::vector<Point3> verts_;
    std::vector<Face> faces_;
    std::vector<Face> created_;
    std::map<int, MapDelta> maps_;
};
