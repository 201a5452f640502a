#pragma once

#include <vector>

#include "host/mesh/Mesh.h"
#include "host/win32/WinTypes.h"

// A recorded change of a mesh, applied later: here, meshes attached under a transform.
class HOST_API MeshDelta {
public:
    MeshDelta() = default;
    explicit MeshDelta(const Mesh&) {}

    // Records attachment: its vertices under relativeTransform and its faces, with
    // matOffset added to their material ids.
    void AttachMesh(const Mesh& m, const Mesh& attachment, const Matrix3& relativeTransform,
                    int matOffset);
    void Apply(Mesh& mesh);

    // Copies the faces set in fset, with the vertices and map values they use, into out (when
    // given). faces must be set; del removes them from mesh afterwards; elem is ignored.
    void Detach(Mesh& mesh, Mesh* out, BitArray fset, BOOL faces, BOOL del, BOOL elem);

private:
    std::vector<Point3> verts_;
    std::vector<Face> faces_;
};
