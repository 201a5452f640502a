#pragma once

#include "host/geom/BitArray.h"
#include "host/geom/Matrix3.h"
#include "host/mesh/Mesh.h"
#include "host/mesh/MeshElements.h"

// Edits of a triangle mesh that keep its used map channels in step with its faces.

// Removes the faces of the set, keeping the others in order. When isoVerts is given it is
// sized to the vertex count and gets the vertices that only removed faces used.
HOST_API void DeleteFaceSet(Mesh& mesh, const BitArray& faces, BitArray* isoVerts = nullptr);

// Removes the vertices of the set and every face that uses one; the rest keep their order.
HOST_API void DeleteVertSet(Mesh& mesh, const BitArray& verts);

// Appends a copy of every face of the set, in index order, on copies of their vertices (each
// vertex copied once, in the order the faces first use it); map faces and values likewise.
HOST_API void CloneFaces(Mesh& mesh, const BitArray& faces);

// Reverses a face's winding (corners 1 and 2 swap), with its map faces and edge flags.
HOST_API void FlipNormal(Mesh& mesh, int face);

// Gives the faces of the set their own copies of the vertices they share with faces outside
// it; every face keeps its index and the new vertices are appended.
HOST_API void DetachFaces(Mesh& mesh, const BitArray& faces);

// Planar mapping on a channel: every vertex gets the value ((p * tm) / 2 + 0.5) in x and y,
// map vertex i stands for vertex i and the map faces copy the faces.
HOST_API void ApplyPlanarMap(Mesh& mesh, int channel, const Matrix3& tm);

// A channel whose values are the vertex positions, with map faces copying the faces.
HOST_API void CreateDefaultMapFaces(Mesh& mesh, int channel);
