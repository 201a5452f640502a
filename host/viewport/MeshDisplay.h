#pragma once

#include "host/mesh/Mesh.h"
#include "host/viewport/ViewExp.h"

// Mesh drawing in a graphics window, as the host's mesh does it: the wireframe draws every
// visible edge once per face side.

// Component flags.
inline constexpr int COMP_ALL = 0xFF;

HOST_API void RenderMesh(Mesh& mesh, GraphicsWindow* gw, Material* ma, RECT* rp, int compFlags,
                         int numMat = 1);
// The number of faces hit (at most one with abortOnHit).
HOST_API int SelectMesh(Mesh& mesh, GraphicsWindow* gw, Material* ma, HitRegion* hr,
                        int abortOnHit = FALSE, int numMat = 1);
// Offers every vertex, under tm, within the snap strength of p; keeps the nearest.
HOST_API void SnapMesh(Mesh& mesh, GraphicsWindow* gw, SnapInfo* snap, IPoint2* p,
                       const Matrix3& tm);
