#pragma once

#include <array>
#include <list>
#include <map>
#include <utility>
#include <vector>

#include <boost/dynamic_bitset.hpp>

#include "mesh/channels/KXMap.h"
#include "mesh/core/KXMeshRecords.h"
#include "mesh/core/KXSmallList.h"
#include "mesh/geometry/KXBBox.h"
#include "mesh/geometry/KXMatrix4.h"
#include "mesh/geometry/KXPoint2.h"
#include "mesh/geometry/KXRay.h"
#include "mesh/search/KXSpatialIndex.h"

class Mesh;

namespace Kalvex {

using KXBitset = boost::dynamic_bitset<uint32_t>;
// The edges and the face corners at one vertex; most vertices have no more than six of either.
using KXVertEdgeList = KXSmallList<int, 6>;
using KXVertCornerList = KXSmallList<KXFaceCorner, 6>;

struct KXSliceParams;
struct KXCap;
struct KXCapPlane;
struct KXCapPolygon;
struct KXCapVertex;
struct KXRayHit;
using KXCapUV = std::map<int, std::pair<int, KXPoint2>>;

// The indexed triangle mesh of the library and the engine. Vertices and faces are always
// present; every other member is a cache or channel whose currency is one bit of the validity
// word. Builders take a force flag; edits clear the bits of what they make stale.
class KXMesh {
public:
    using ColorMaps = std::map<int, KXMap<KXColor>>;
    using UVWMaps = std::map<int, KXMap<KXPoint3>>;
    using VNormalMaps = std::map<int, KXVNormalMap>;

    // --- construction, copy, assignment and append (core/) ---
    explicit KXMesh(unsigned validFlags = 0);
    KXMesh(::Mesh& mesh, unsigned buildFlags);  // convert/
    KXMesh(const KXMesh& o);
    // Takes every member whatever its bit; the source is left empty with a clear word.
    KXMesh(KXMesh&& o) noexcept;
    KXMesh& operator=(const KXMesh& o);
    // Takes the members whose bit the source has; the source keeps its word but for the two
    // trees, which move with the rest.
    KXMesh& operator=(KXMesh&& o) noexcept;
    ~KXMesh();
    KXMesh& operator+=(const KXMesh& o);

    // --- validity ---
    unsigned getValidFlags() const { return valid_; }
    void setValidFlags(unsigned flags) { valid_ = flags; }
    void addValidFlags(unsigned flags) { valid_ |= flags; }
    void clearValidFlags(unsigned flags) { valid_ &= ~flags; }
    bool isValid(unsigned flags) const { return (valid_ & flags) == flags; }

    // --- records ---
    int getNumVerts() const { return static_cast<int>(verts_.size()); }
    int getNumFaces() const { return static_cast<int>(faces_.size()); }
    int getNumEdges() const { return static_cast<int>(edges_.size()); }
    int getNumPolygons() const { return static_cast<int>(polygons_.size()); }
    int getNumElements() const { return static_cast<int>(elements_.size()); }
    std::vector<KXVertex>& getVerts() { return verts_; }
    const std::vector<KXVertex>& getVerts() const { return verts_; }
    std::vector<KXFace>& getFaces() { return faces_; }
    const std::vector<KXFace>& getFaces() const { return faces_; }
    std::vector<KXEdge>& getEdges() { return edges_; }
    const std::vector<KXEdge>& getEdges() const { return edges_; }
    std::vector<KXPolygon>& getPolygons() { return polygons_; }
    const std::vector<KXPolygon>& getPolygons() const { return polygons_; }
    std::vector<KXElement>& getElements() { return elements_; }
    const std::vector<KXElement>& getElements() const { return elements_; }
    std::vector<KXVertEdgeList>& getVertEdges() { return vertEdges_; }
    const std::vector<KXVertEdgeList>& getVertEdges() const { return vertEdges_; }
    std::vector<KXVertCornerList>& getVertFaces() { return vertFaces_; }
    const std::vector<KXVertCornerList>& getVertFaces() const { return vertFaces_; }
    KXVertex& getVertex(int i) { return verts_[i]; }
    const KXVertex& getVertex(int i) const { return verts_[i]; }
    KXPoint3 getVertPos(int i) const { return verts_[i].pos(); }
    KXFace& getFace(int i) { return faces_[i]; }
    const KXFace& getFace(int i) const { return faces_[i]; }
    KXEdge& getEdge(int i) { return edges_[i]; }
    const KXEdge& getEdge(int i) const { return edges_[i]; }
    KXBBox getBBox() const { return bbox_; }
    void setBBox(const KXBBox& box) { bbox_ = box; }
    void setVertex(int i, const KXPoint3& p) {
        verts_[i].x = p.x, verts_[i].y = p.y, verts_[i].z = p.z;
    }
    void setVertexRecord(int i, const KXVertex& v) { verts_[i] = v; }
    void setEdge(int i, const KXEdge& e) { edges_[i] = e; }
    void setFace(int i, const KXFace& f) { faces_[i] = f; }
    void setPolygon(int i, const KXPolygon& p) { polygons_[i] = p; }

    // --- map channels (channels/) ---
    ColorMaps& getColorMaps() { return colorMaps_; }
    const ColorMaps& getColorMaps() const { return colorMaps_; }
    UVWMaps& getUVWMaps() { return uvwMaps_; }
    const UVWMaps& getUVWMaps() const { return uvwMaps_; }
    VNormalMaps& getVNormalMaps() { return normalMaps_; }
    const VNormalMaps& getVNormalMaps() const { return normalMaps_; }
    KXMap<KXColor>& getColorMap(int id);
    KXMap<KXPoint3>& getUVWMap(int id);
    KXVNormalMap& getVNormalMap(int id);
    bool hasUVWMaps() const { return (valid_ & kMeshUVWMaps) != 0; }
    bool hasVNormalMaps() const { return (valid_ & kMeshVNormalMaps) != 0; }
    bool hasColorMaps() const { return (valid_ & kMeshColorMaps) != 0; }
    void setColorMapsValid() { valid_ |= kMeshColorMaps; }
    void setUVWMapsValid() { valid_ |= kMeshUVWMaps; }
    void setVNormalMapsValid() { valid_ |= kMeshVNormalMaps; }
    void clearColorMapsValid() { valid_ &= ~kMeshColorMaps; }
    void clearUVWMapsValid() { valid_ &= ~kMeshUVWMaps; }
    void clearVNormalMapsValid() { valid_ &= ~kMeshVNormalMaps; }
    static int testColorMapsFlag(unsigned flags) { return (flags & kMeshColorMaps) ? 1 : 0; }
    static int testUVWMapsFlag(unsigned flags) { return (flags & kMeshUVWMaps) ? 1 : 0; }
    static int testVNormalMapsFlag(unsigned flags) { return (flags & kMeshVNormalMaps) ? 1 : 0; }

    // --- derived data (core/) ---
    void calcBBox(bool force);
    void buildEdges(bool force, bool splitEdgeless);
    void buildPolygons(bool force);
    void buildElements(bool force);
    void buildVertFaces(bool force);
    void buildVertIndex(bool force);  // search/
    void buildTriIndex(bool force);   // search/
    void purgeDeletedFaces(bool force);
    void rebuild(const bool options[7]);
    void rebuild(bool o0, bool o1, bool o2, bool o3, bool o4, bool o5);

    // --- editing (core/) ---
    // Every valid channel keeps one map face per face: adding, appending, clearing and removing
    // faces extend or shrink the valid channels with them. addTriangles alone leaves the channels
    // to its caller, the triangulation, which gives the new faces map faces of their own.
    int addVertex(const KXPoint3& p);
    int addVertex(float x, float y, float z) { return addVertex(KXPoint3(x, y, z)); }
    int addFaces(unsigned count, const KXFace& face);
    void addFace(int a, int b, int c, int smoothing);
    int addTriangles(const std::vector<std::array<int, 3>>& triangles);
    int addPolygon(int n, const int* ids);

    void clearVerts();
    void clearFaces(bool updateFlags);
    void clearEdges(bool updateFlags);
    void clearPolygons(bool updateFlags);
    void clearElements(bool updateFlags);
    void clearBBox(bool updateFlags);
    void clearUVWMaps(bool updateFlags);
    void clearVNormalMaps(bool updateFlags);
    void clearVertFaces(bool updateFlags);
    void clearColorMaps(bool updateFlags);
    void clearMaps(bool updateFlags);

    void setVertFlags(int mask);
    void clearVertFlags(int mask);
    void setEdgeFlags(int mask);
    void clearEdgeFlags(int mask);
    void setFaceFlags(unsigned mask);
    void clearFaceFlags(unsigned mask);
    void setVertScratch(int value);
    void setVertsSelected(bool on);
    void setEdgesSelected(bool on);
    void setFacesSelected(bool on);
    void setFaceEdgesSelected(bool on);
    void setVertSelection(const KXBitset& verts);

    bool getFaceNormal(int face, float eps, KXPoint3& out) const;
    bool getFaceNormal(const KXFace& face, float eps, KXPoint3& out) const;
    KXPoint3 getFaceNormal(int face, float eps) const;
    float getFaceArea(const KXFace& face) const;
    float getFaceArea(int face) const;
    bool flagDegenerateFaces(unsigned flag, float minArea);
    std::pair<bool, std::vector<int>> getSmallFaces(float minArea) const;
    bool flagIsolatedVerts(int flag);
    bool getOpenEdges(KXBitset& verts, KXBitset& edges, bool stopAtFirst) const;
    bool hasOpenEdges() const;
    void markFaceEdges(int face);
    void transformVerts(const KXMatrix4& m);

    // --- per-face data (core/) ---
    bool ensureFaceDataMaps();
    void clearFaceData(int type);
    void eraseFaceData(int type);
    void releaseFaceDataMaps();

    // --- conversion (convert/) ---
    bool toMesh(::Mesh& mesh, bool elementSelToPolys, bool polySelToFaces, bool useEdgeRecords);
    bool getArrayCounts(int* numVerts, int* numFaces, int* numUVW, int* numNormals,
                        int* numColours) const;
    int getArrays(float* verts, int* faces, float* uvwValues, int* uvwFaces, float* normalValues,
                  int* normalFaces, float* colourValues, int* colourFaces, int* faceSel) const;
    int setFromArrays(int numVerts, const float* verts, int numFaces, const int* faces, int numUVW,
                      const float* uvwValues, const int* uvwFaces, int numNormals,
                      const float* normalValues, const int* normalFaces, int numColours,
                      const float* colourValues, const int* colourFaces, const int* faceSel);

    // --- cutting (cut/) ---
    // Cuts by the plane n.p = d and drops the part where d - n.p > tolerance. Removed and
    // replaced records stay in the lists, flagged deleted; the vertices on the cut carry
    // kVertOnCut. newFaces receives the number of faces appended. Needs current edges.
    bool sliceSimpleRemove(KXPoint3& n, float d, float tolerance, int& newFaces);
    // The general plane cut; it compacts what it removes. Needs current edges and no face or edge
    // flagged deleted.
    bool slice(KXSliceParams& params);
    // Splits every edge of the given faces at its midpoint and re-triangulates each face that
    // touches a split edge.
    bool subdivideFaces(KXBitset faces);

    // --- border loops, capping and triangulation (cut/) ---
    bool getPlaneBorderLoops(const KXPoint3& normal, float d, float tolerance, KXCap& cap,
                             int edgeMask, int vertMask);
    bool collectBorderLoops(std::list<KXCapPlane>& planes, int edgeMask, float tolerance);
    bool capPlane(const KXPoint3& normal, float d, float tolerance, float angleTolerance,
                  bool buildEdges, bool buildUVW, bool buildNormals, int faceFlags, int edgeMask,
                  int vertMask, bool updateFlags, bool keepColors);
    bool capOpenBorders(unsigned keepFlags, int faceFlags, int edgeMask, float tolerance,
                        float angleTolerance);
    bool capContours(KXPoint3& normal, const KXCapPolygon& polygon, int& firstFace, bool retry,
                     bool fixOrientation, float tolerance, float angleTolerance, KXCapUV* uvs);
    int triangulatePolygon(std::vector<KXCapVertex>& polygon, float angleTolerance, float tolerance,
                           bool addPartial);

    // --- spatial queries and welding (search/) ---
    bool getTriTreeBoxes(std::vector<KXBBox>& out);
    bool getVertTreeBoxes(std::vector<KXBBox>& out);
    bool getRayFaces(const KXRay& ray, float eps, std::vector<int>& faces) const;
    bool intersectRay(const KXRay& ray, std::list<KXRayHit>& hits, float tolerance,
                      bool frontOnly) const;
    bool intersectsRay(const KXRay& ray, float tolerance, bool frontOnly) const;
    bool intersectRayFace(const KXRay& ray, float& t, KXPoint3& normal, int& face, float tolerance,
                          bool frontOnly);
    bool weldVerts(const KXBitset& verts, float radius);
    bool weldVerts(const KXBitset& verts, float radius, KXBitset& merged);
    bool findCloseVerts(const std::vector<size_t>& verts,
                        std::vector<std::vector<size_t>>& neighbours, float radius, bool sorted);
    KXVertexTree& getVertexTree() { return vertIndex_; }
    const KXVertexTree& getVertexTree() const { return vertIndex_; }
    KXTriangleTree& getTriangleTree() { return triIndex_; }
    const KXTriangleTree& getTriangleTree() const { return triIndex_; }

    // --- selection conversion (core/) ---
    bool convertSelection(int toKind, int toFlags, int fromKind, int fromFlags, bool all, bool set);
    KXBitset getFaceSelection() const;
    KXBitset getVertSelection() const;

    // --- deleting (core/) ---
    bool deleteFacesByFlag(unsigned mask);
    bool deleteEdgesByFlag(unsigned mask);
    bool deletePolygonsByFlag(unsigned mask);
    bool deleteElementsByFlag(unsigned mask);
    bool deleteVertsByFlag(unsigned mask);
    bool deleteFlaggedFaces() { return deleteFacesByFlag(kFaceDeleted); }
    bool deleteFlaggedEdges() { return deleteEdgesByFlag(kEdgeDeleted); }
    bool deleteFlaggedPolygons() { return deletePolygonsByFlag(kPolygonDeleted); }
    bool deleteFlaggedElements() { return deleteElementsByFlag(kElementDeleted); }
    bool deleteFlaggedVerts() { return deleteVertsByFlag(kVertDeleted); }
    void deleteFaces(const KXBitset& faces, KXBitset* vertsOut, unsigned keepMask);
    void deleteVerts(const KXBitset& verts);
    void purgeDeleted();
    // Marks map face `face` of every valid channel; compactMapFaces then drops the marked ones.
    void removeMapFace(int face);
    void compactMapFaces();

private:
    // --- steps of the core operations (core/) ---
    struct DeleteKeep {
        bool edges = false, polygons = false, elements = false;
        unsigned channels = 0;
    };
    void dropBits(bool updateFlags, unsigned bits);
    void padValidChannels(int count);
    // Where the appended records start: the counts of this mesh before an append.
    struct AppendBase {
        int verts, faces, edges, polygons;
    };
    void appendFaces(const KXMesh& o, const AppendBase& at);
    void appendEdges(const KXMesh& o, const AppendBase& at);
    void appendPolygons(const KXMesh& o, const AppendBase& at, bool withElements);
    int addSideEdge(int face, int side, int a, int b);
    int duplicateCorner(int face, int corner);
    void splitOffFace(int face);
    const KXEdge* sideEdge(const KXFace& face, int side) const;
    void selectOpenEdges();
    bool removeFaces(unsigned mask, bool withChannels);
    void dropMapFaces(const std::vector<char>& dropped, unsigned kinds);
    void flagFacesForDeletion(const KXBitset& faces, KXBitset* vertsOut);
    void keepEdgesAfterDelete(const std::vector<char>& dropped, const std::vector<int>& faceIds);
    void keepPolygonsAfterDelete(const std::vector<int>& faceIds, bool keepElements);
    void dropEmptyElements(const std::vector<char>& droppedPolygons,
                           const std::vector<int>& polygonIds);

    // --- steps of the host conversion (convert/) ---
    void importVerts(const ::Mesh& mesh);
    std::vector<char> importFaces(const ::Mesh& mesh);
    void importBBox(const ::Mesh& mesh);
    void importNormals(::Mesh& mesh, const std::vector<int>& remap);
    void importUVWs(const ::Mesh& mesh, const std::vector<int>& remap);
    void importColors(const ::Mesh& mesh, const std::vector<int>& remap);
    void selectElementPolygons(bool viaPolygons);
    void selectPolygonFaces();
    void exportRecords(::Mesh& mesh) const;
    void exportEdges(::Mesh& mesh, bool edgeRecords) const;
    void exportChannels(::Mesh& mesh) const;

    std::vector<KXVertex> verts_;
    std::vector<KXEdge> edges_;
    std::vector<KXFace> faces_;
    std::vector<KXPolygon> polygons_;
    std::vector<KXElement> elements_;
    std::vector<KXVertEdgeList> vertEdges_;
    std::vector<KXVertCornerList> vertFaces_;
    ColorMaps colorMaps_;
    UVWMaps uvwMaps_;
    VNormalMaps normalMaps_;
    KXBBox bbox_;
    unsigned valid_ = 0;
    KXVertexTree vertIndex_;
    KXTriangleTree triIndex_;
};

// Parity test by up to three ray casts against a mesh whose triangle tree is built.
bool isPointInsideMesh(KXPoint3 p, const KXMesh& mesh, float tolerance);

}  // namespace Kalvex
