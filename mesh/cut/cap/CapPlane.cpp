// Closing the openings of a mesh: the driving loops over the cap polygons and the bookkeeping
// of the new faces (flags, edges, polygons and every map channel).
#include <list>

#include "mesh/KXMesh.h"
#include "mesh/cut/KXCap.h"
#include "mesh/cut/cap/CapFrame.h"

namespace Kalvex {

namespace {

// Cap vertices get plane coordinates scaled down to UVW: a unit of 100 scene units per tile.
constexpr float kCapUVWScale = 0.01f;
// The colour of cap faces in every colour channel: the host's default vertex colour.
const KXColor kCapColor(1.0f, 1.0f, 1.0f, 1.0f);

// What the caller keeps current for the new faces.
struct CapUpkeep {
    int faceFlags = 0;
    bool edges = false;
    bool polygons = false;
    bool normals = false;
    bool uvw = false;
    bool colors = false;
};

// Gives face f its map face in a channel, over any the face list already padded it with.
template <class Channel>
void putMapFace(Channel& channel, int f, const KXMapFace& mapFace) {
    if (f < channel.getNumFaces())
        channel.setFace(f, mapFace);
    else
        channel.addFace(mapFace);
}

// Joins side k of face f to the edge of its vertex pair, making the edge when there is none.
void linkSide(KXMesh& mesh, int f, int k) {
    KXFace& face = mesh.getFace(f);
    const int a = face.v[k];
    const int b = face.v[(k + 1) % 3];
    auto& vertEdges = mesh.getVertEdges();
    for (int e : vertEdges[a]) {
        KXEdge& edge = mesh.getEdge(e);
        if (edge.flags & kEdgeDeleted)
            continue;
        if ((edge.vert0 == a && edge.vert1 == b) || (edge.vert0 == b && edge.vert1 == a)) {
            edge.face1 = f;
            edge.side1 = static_cast<int16_t>(k);
            face.e[k] = e;
            return;
        }
    }
    KXEdge edge(a, b);
    edge.face0 = f;
    edge.side0 = static_cast<int16_t>(k);
    const int index = mesh.getNumEdges();
    mesh.getEdges().push_back(edge);
    vertEdges[a].push_back(index);
    vertEdges[b].push_back(index);
    mesh.getFace(f).e[k] = index;
}

// One value per channel for the whole cap polygon; its index per channel, ascending channel id.
std::vector<int> addCapNormal(KXMesh& mesh, const KXPoint3& normal) {
    std::vector<int> indices;
    for (auto& [id, channel] : mesh.getVNormalMaps()) {
        indices.push_back(channel.getNumValues());
        channel.reserveFaces(mesh.getNumFaces());
        channel.addValue(KXVNormal(-normal, 0));
    }
    return indices;
}

void addCapUVW(KXMesh& mesh, KXCapUV& uvs, int first) {
    for (auto& [id, channel] : mesh.getUVWMaps()) {
        for (auto& entry : uvs)
            entry.second.first = -1;
        channel.reserveValues(channel.getNumValues() + uvs.size());
        channel.reserveFaces(mesh.getNumFaces());
        for (int f = first; f < mesh.getNumFaces(); ++f) {
            KXMapFace mapFace;
            for (int k = 0; k < 3; ++k) {
                auto& [index, planePos] = uvs.at(mesh.getFace(f).v[k]);
                if (index < 0) {
                    index = channel.addValue(
                        KXPoint3(planePos.x * kCapUVWScale, planePos.y * kCapUVWScale, 0.0f));
                }
                mapFace[k] = index;
            }
            putMapFace(channel, f, mapFace);
        }
    }
}

// Every colour channel keeps one map face per face: the cap faces share one new value.
void addCapColors(KXMesh& mesh, int first) {
    for (auto& [id, channel] : mesh.getColorMaps()) {
        const int value = channel.addValue(kCapColor);
        channel.reserveFaces(mesh.getNumFaces());
        for (int f = first; f < mesh.getNumFaces(); ++f)
            putMapFace(channel, f, KXMapFace(value, value, value));
    }
}

void forgetFace(KXMesh& mesh, int g) {
    for (int k = 0; k < 3; ++k) {
        const int e = mesh.getFace(g).e[k];
        if (e < 0)
            continue;
        KXEdge& edge = mesh.getEdge(e);
        if (edge.face0 == g) {
            edge.face0 = edge.face1;
            edge.side0 = edge.side1;
        }
        edge.face1 = -1;
        edge.side1 = -1;
        mesh.getFace(g).e[k] = -1;
        if (edge.face0 < 0)
            edge.flags |= kEdgeDeleted;
    }
}

// A face lying in the plane (every corner on the cut) that faces the kept side bounds material
// the cut removed: it would sit back to back on the cap. It goes, and the cap covers its place.
void dropFacesOnTheCut(KXMesh& mesh, const KXPoint3& normal, int vertMask) {
    if (vertMask == 0)
        return;
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        const KXFace& face = mesh.getFace(f);
        if (face.flags & kFaceDeleted)
            continue;
        bool onCut = true;
        for (int v : face.v)
            onCut = onCut && (mesh.getVertex(v).flags & vertMask) != 0;
        KXPoint3 n;
        if (!onCut || !mesh.getFaceNormal(face, 0.0f, n))
            continue;
        if (n.dot(normal) > 0.0f) {
            forgetFace(mesh, f);
            mesh.getFace(f).flags |= kFaceDeleted;
        }
    }
}

// The bookkeeping of the faces from `first` to the end, all made for one cap polygon.
void finishCapFaces(KXMesh& mesh, int first, const KXPoint3& normal, const CapUpkeep& upkeep,
                    KXCapUV* uvs) {
    const std::vector<int> normalIndex =
        upkeep.normals ? addCapNormal(mesh, normal) : std::vector<int>();
    int polygon = -1;
    if (upkeep.polygons) {
        polygon = mesh.getNumPolygons();
        mesh.getPolygons().emplace_back();
    }
    for (int f = first; f < mesh.getNumFaces(); ++f) {
        mesh.getFace(f).flags |= static_cast<unsigned>(upkeep.faceFlags);
        if (upkeep.edges && !(mesh.getFace(f).flags & kFaceDeleted)) {
            for (int k = 0; k < 3; ++k)
                linkSide(mesh, f, k);
        }
        if (polygon >= 0 && !(mesh.getFace(f).flags & kFaceDeleted)) {
            mesh.getFace(f).polygon = polygon;
            mesh.getPolygons()[polygon].faces.push_back(f);
        }
        if (upkeep.normals) {
            std::size_t c = 0;
            for (auto& [id, channel] : mesh.getVNormalMaps()) {
                const int n = normalIndex[c++];
                putMapFace(channel, f, KXMapFace(n, n, n));
            }
        }
    }
    if (upkeep.uvw && uvs)
        addCapUVW(mesh, *uvs, first);
    if (upkeep.colors)
        addCapColors(mesh, first);
}

// Fills one cap polygon with its holes, or its outer contour alone when that is all that can
// be filled; the first new face in `first`.
bool fillPolygon(KXMesh& mesh, KXPoint3& normal, const KXCapPolygon& polygon, bool fixOrientation,
                 float tolerance, float angleTolerance, KXCapUV* uvs, int& first) {
    return mesh.capContours(normal, polygon, first, false, fixOrientation, tolerance,
                            angleTolerance, uvs) ||
           mesh.capContours(normal, polygon, first, true, fixOrientation, tolerance, angleTolerance,
                            uvs);
}

// The normal of a loop by Newell's sum, sound for loops that are not flat, and its centre.
KXPoint3 loopNormal(const KXMesh& mesh, const KXContour& loop, KXPoint3& centre) {
    KXPoint3 n(0.0f);
    centre = KXPoint3(0.0f);
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const KXPoint3 a = mesh.getVertPos(loop[i].vertex);
        const KXPoint3 b = mesh.getVertPos(loop[(i + 1) % loop.size()].vertex);
        n += KXPoint3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x),
                      (a.x - b.x) * (a.y + b.y));
        centre += a;
    }
    centre /= static_cast<float>(loop.size());
    return n;
}

// Open loops that lie in no one plane are left open by the planar pass; each is capped across
// the plane that fits it best, oriented against the faces along it.
bool capLoopsOffAnyPlane(KXMesh& mesh, CapUpkeep upkeep, int edgeMask, float tolerance,
                         float angleTolerance) {
    KXCap loops;
    mesh.getPlaneBorderLoops(KXPoint3(0.0f, 0.0f, 1.0f), 0.0f, tolerance, loops, edgeMask, 0);
    upkeep.edges = true;  // the loops of one pass must not see each other's caps as open
    bool capped = false;
    for (const KXContour& loop : loops.contours) {
        KXPoint3 centre;
        KXPoint3 n = loopNormal(mesh, loop, centre);
        if (loop.size() < 3 || !n.normalize(0.0f))
            continue;
        KXCap cap;
        cap.contours.push_back(loop);
        const float d = n.dot(centre);
        if (!cap::projectAndNest(mesh, n, d, cap))
            continue;
        KXCapUV uvs;
        KXCapUV* map = (upkeep.uvw || upkeep.colors) ? &uvs : nullptr;
        int first = -1;
        if (!mesh.capContours(n, cap.polygons.front(), first, false, true, tolerance,
                              angleTolerance, map))
            continue;
        capped = true;
        finishCapFaces(mesh, first, n, upkeep, map);
    }
    return capped;
}

}  // namespace

bool KXMesh::capPlane(const KXPoint3& normal, float d, float tolerance, float angleTolerance,
                      bool buildEdges, bool buildUVW, bool buildNormals, int faceFlags,
                      int edgeMask, int vertMask, bool updateFlags, bool keepColors) {
    dropFacesOnTheCut(*this, normal, vertMask);
    KXCap cap;
    getPlaneBorderLoops(normal, d, tolerance, cap, edgeMask, vertMask);

    CapUpkeep upkeep;
    upkeep.faceFlags = faceFlags;
    upkeep.edges = buildEdges;
    upkeep.normals = buildNormals && hasVNormalMaps();
    upkeep.uvw = buildUVW;
    upkeep.colors = keepColors;

    bool capped = false;
    for (const KXCapPolygon& polygon : cap.polygons) {
        KXCapUV uvs;
        KXCapUV* map = (buildUVW || keepColors) ? &uvs : nullptr;
        KXPoint3 n = normal;
        int first = -1;
        if (!fillPolygon(*this, n, polygon, false, tolerance, angleTolerance, map, first))
            continue;
        capped = true;
        finishCapFaces(*this, first, normal, upkeep, map);
    }

    if (capped && updateFlags) {
        clearValidFlags(kMeshPolygons | kMeshElements);
        if (!buildEdges)
            clearValidFlags(kMeshEdges);
        if (!buildUVW)
            clearValidFlags(kMeshUVWMaps);
        if (!keepColors)
            clearValidFlags(kMeshColorMaps);
        if (!buildNormals)
            clearValidFlags(kMeshVNormalMaps);
        clearValidFlags(kMeshVertFaces | kMeshTriIndex);
    }
    return capped;
}

bool KXMesh::capOpenBorders(unsigned keepFlags, int faceFlags, int edgeMask, float tolerance,
                            float angleTolerance) {
    const unsigned kept = keepFlags & getValidFlags();
    CapUpkeep upkeep;
    upkeep.faceFlags = faceFlags;
    upkeep.edges = (kept & kMeshEdges) != 0;
    upkeep.polygons = (kept & kMeshPolygons) != 0;
    upkeep.normals = (kept & kMeshVNormalMaps) != 0;
    upkeep.uvw = (kept & kMeshUVWMaps) != 0;
    upkeep.colors = (kept & kMeshColorMaps) != 0;
    const bool elements = (kept & kMeshElements) != 0;

    std::list<KXCapPlane> planes;
    collectBorderLoops(planes, edgeMask, tolerance);

    bool capped = false;
    for (KXCapPlane& plane : planes) {
        for (const KXCapPolygon& polygon : plane.cap.polygons) {
            KXCapUV uvs;
            KXCapUV* map = (upkeep.uvw || upkeep.colors) ? &uvs : nullptr;
            int first = -1;
            if (!fillPolygon(*this, plane.normal, polygon, true, tolerance, angleTolerance, map,
                             first))
                continue;
            capped = true;
            finishCapFaces(*this, first, plane.normal, upkeep, map);
        }
    }
    if (capped && !upkeep.edges)
        buildEdges(true, false);
    if (hasOpenEdges() && capLoopsOffAnyPlane(*this, upkeep, edgeMask, tolerance, angleTolerance))
        capped = true;

    if (capped) {
        // The vertex face lists and the triangle tree know nothing of the cap faces.
        clearValidFlags(kMeshVertFaces | kMeshTriIndex);
        const std::pair<bool, unsigned> bits[] = {
            {upkeep.edges, kMeshEdges}, {upkeep.polygons, kMeshPolygons},
            {elements, kMeshElements},  {upkeep.normals, kMeshVNormalMaps},
            {upkeep.uvw, kMeshUVWMaps}, {upkeep.colors, kMeshColorMaps}};
        for (const auto& [keep, bit] : bits) {
            if (!keep)
                clearValidFlags(bit);
        }
    }
    return capped;
}

}  // namespace Kalvex
