#pragma once

namespace Kalvex {

// Vertex flags.
inline constexpr int kVertSelected = 0x2;
inline constexpr int kVertAbove = 0x4;
inline constexpr int kVertBelow = 0x8;
inline constexpr int kVertDeleted = 0x10;
inline constexpr int kVertCutActive = 0x20;
inline constexpr int kVertNew = 0x40;
inline constexpr int kVertOnCut = 0x80;

// Edge flags.
inline constexpr int kEdgeVisible = 0x1;
inline constexpr int kEdgeSelected = 0x2;
inline constexpr int kEdgeDeleted = 0x4;
inline constexpr int kEdgeSplit = 0x8;
inline constexpr int kEdgeMarked = 0x10;

// Face flags. Side k of a face has its visible bit at kFaceEdgeVisible << k and its selected bit
// at kFaceEdgeSelected << k; bits 16 to 31 hold the material id.
inline constexpr unsigned kFaceSliced = 0x1;
inline constexpr unsigned kFaceSelected = 0x2;
inline constexpr unsigned kFaceDeleted = 0x4;
inline constexpr unsigned kFaceEdgeVisible = 0x8;
inline constexpr unsigned kFaceAllEdgesVisible = 0x38;
inline constexpr unsigned kFaceSplit = 0x40;
inline constexpr unsigned kFaceEdgeSelected = 0x80;
inline constexpr unsigned kFaceAllEdgesSelected = 0x380;
inline constexpr unsigned kFaceInner = 0x8000;
inline constexpr int kFaceMatIdShift = 16;
inline constexpr unsigned kFaceMatIdMask = 0xFFFF0000u;

// Polygon and element flags.
inline constexpr int kPolygonSelected = 0x2;
inline constexpr int kPolygonDeleted = 0x4;
inline constexpr int kElementSelected = 0x1;
inline constexpr int kElementDeleted = 0x2;

// Validity bits: which caches and channels of a mesh are current.
inline constexpr unsigned kMeshVertIndex = 0x1;
inline constexpr unsigned kMeshFaces = 0x2;
inline constexpr unsigned kMeshEdges = 0x4;
inline constexpr unsigned kMeshPolygons = 0x8;
inline constexpr unsigned kMeshElements = 0x10;
inline constexpr unsigned kMeshBBox = 0x20;
inline constexpr unsigned kMeshUVWMaps = 0x40;
inline constexpr unsigned kMeshVNormalMaps = 0x80;
inline constexpr unsigned kMeshVertFaces = 0x100;
inline constexpr unsigned kMeshTriIndex = 0x200;
inline constexpr unsigned kMeshColorMaps = 0x400;
inline constexpr unsigned kMeshAllValid = 0x7FF;
inline constexpr unsigned kMeshMapBits = kMeshUVWMaps | kMeshVNormalMaps | kMeshColorMaps;
// What removing deleted faces makes stale: everything but the vertex index and the box.
inline constexpr unsigned kMeshPurgeStale = kMeshAllValid & ~(kMeshVertIndex | kMeshBBox);

// Selection kinds of convertSelection: the validity bits of the caches they live in.
inline constexpr int kSelVerts = 1;
inline constexpr int kSelFaces = 2;
inline constexpr int kSelEdges = 4;
inline constexpr int kSelPolygons = 8;
inline constexpr int kSelElements = 16;

// Index -1 means "none" in every record field that refers to another record.
inline constexpr int kNone = -1;

}  // namespace Kalvex
