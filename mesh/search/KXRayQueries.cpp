#include <algorithm>
#include <cfloat>
#include <list>

#include "mesh/KXMesh.h"
#include "mesh/geometry/GeometryUtils.h"
#include "mesh/search/KXFlannIndex.h"
#include "mesh/search/KXTreeWalk.h"

namespace Kalvex {

namespace {

// A face whose cross product is shorter than this share of its longest side squared (the sine
// of its angle) has no area; hits this far behind the origin still count, so that a ray
// starting on a face finds it.
constexpr float kNormalEps = FLT_EPSILON;
constexpr float kBehindOrigin = -FLT_EPSILON;
// Candidate lists start with room for one face in this many.
constexpr int kCandidateShare = 50;
constexpr size_t kReservedVertexCandidates = 100;

bool within(const KXPoint3& bary, float lo, float hi) {
    return bary.x >= lo && bary.x <= hi && bary.y >= lo && bary.y <= hi && bary.z >= lo &&
           bary.z <= hi;
}

// Faces flagged deleted are indexed too and may name vertices that are gone.
bool hasCorners(const KXMesh& mesh, int face) {
    const KXFace& f = mesh.getFace(face);
    int count = mesh.getNumVerts();
    return f.v[0] >= 0 && f.v[0] < count && f.v[1] >= 0 && f.v[1] < count && f.v[2] >= 0 &&
           f.v[2] < count;
}

// The unit normal of a face with area. Whether it has area is a question of its shape, not of
// its size: an absolute bound on the cross product would take every face of a model scaled
// down far enough for one without area, and rays would pass through it.
bool shapeNormal(const KXMesh& mesh, int face, KXPoint3& normal) {
    const KXFace& f = mesh.getFace(face);
    const KXPoint3 a = mesh.getVertPos(f.v[0]), b = mesh.getVertPos(f.v[1]),
                   c = mesh.getVertPos(f.v[2]);
    const float longest = std::max({(b - a).dot(b - a), (c - b).dot(c - b), (a - c).dot(a - c)});
    normal = (b - a) ^ (c - a);
    return normal.normalize(kNormalEps * longest);
}

struct KXFaceHit {
    KXPoint3 normal;
    float t = 0.0f;
    KXPoint3 bary;
};

// The ray against the plane of one face through the point onPlane: false for a face without
// area, a face seen from behind when only front faces count, a ray parallel to the plane and
// a plane behind the origin. The second form takes the face's first corner.
bool hitFacePlane(const KXMesh& mesh, int face, const KXPoint3& onPlane, const KXRay& ray,
                  bool frontOnly, KXFaceHit& hit) {
    if (!hasCorners(mesh, face) || !shapeNormal(mesh, face, hit.normal))
        return false;
    float facing = hit.normal.dot(ray.direction);
    if ((frontOnly && facing >= 0.0f) || facing == 0.0f)
        return false;
    hit.t = (hit.normal.dot(onPlane) - hit.normal.dot(ray.origin)) / facing;
    if (!(hit.t > kBehindOrigin))
        return false;
    const KXFace& f = mesh.getFace(face);
    hit.bary = barycentric(mesh.getVertPos(f.v[0]), mesh.getVertPos(f.v[1]),
                           mesh.getVertPos(f.v[2]), ray.origin + ray.direction * hit.t);
    return true;
}

bool hitFacePlane(const KXMesh& mesh, int face, const KXRay& ray, bool frontOnly, KXFaceHit& hit) {
    if (!hasCorners(mesh, face))
        return false;
    return hitFacePlane(mesh, face, mesh.getVertPos(mesh.getFace(face).v[0]), ray, frontOnly, hit);
}

// Hits within the tolerance of each other count once: the first listed one in that window
// gives way to the new one.
void mergeHit(std::list<KXRayHit>& hits, const KXRayHit& hit, float tolerance) {
    auto at = hits.begin();
    while (at != hits.end() && at->t < hit.t - tolerance)
        ++at;
    if (at != hits.end() && at->t <= hit.t + tolerance)
        at = hits.erase(at);
    hits.insert(at, hit);
}

std::vector<int> rayCandidates(const KXMesh& mesh, const KXRay& ray, float eps) {
    std::vector<int> faces;
    faces.reserve(static_cast<size_t>(mesh.getNumFaces() / kCandidateShare));
    mesh.getRayFaces(ray, eps, faces);
    return faces;
}

}  // namespace

// Faces the tree holds that are no longer in the mesh (the tree is only rebuilt on request)
// are left out.
bool KXMesh::getRayFaces(const KXRay& ray, float eps, std::vector<int>& faces) const {
    const KXTriangleTree::Impl* impl = triIndex_.impl();
    const KXTriangleIndex* triangles = impl ? impl->triangles() : nullptr;
    if (impl && !triangles)
        return false;
    if (!triangles || !triangles->root() || !isUsableRay(ray))
        return !faces.empty();
    const std::vector<int>& order = triangles->faceOrder();
    int count = getNumFaces();
    walkRay(triangles->root(), bbox_, ray, KXRayWalk{eps, false}, [&](int left, int right) {
        for (int i = left; i < right; ++i)
            if (order[i] < count)
                faces.push_back(order[i]);
    });
    return !faces.empty();
}

bool KXMesh::intersectRay(const KXRay& ray, std::list<KXRayHit>& hits, float tolerance,
                          bool frontOnly) const {
    for (int face : rayCandidates(*this, ray, tolerance)) {
        KXFaceHit hit;
        if (hitFacePlane(*this, face, ray, frontOnly, hit) && within(hit.bary, 0.0f, 1.0f) &&
            hit.t >= 0.0f)
            mergeHit(hits, {face, hit.t}, tolerance);
    }
    return !hits.empty();
}

bool KXMesh::intersectsRay(const KXRay& ray, float tolerance, bool frontOnly) const {
    for (int face : rayCandidates(*this, ray, tolerance)) {
        KXFaceHit hit;
        if (hitFacePlane(*this, face, ray, frontOnly, hit) &&
            within(hit.bary, -tolerance, 1.0f + tolerance))
            return true;
    }
    return false;
}

// The candidates are the faces around the vertices whose leaves the ray meets in the vertex
// tree; the first face that passes wins, which need not be the nearest.
bool KXMesh::intersectRayFace(const KXRay& ray, float& t, KXPoint3& normal, int& face,
                              float tolerance, bool frontOnly) {
    if (!isUsableRay(ray))
        return false;
    buildVertIndex(false);
    const KXVertexTree::Impl* impl = vertIndex_.impl();
    if (!impl || !impl->hasView)
        return false;
    std::vector<int> rows;
    rows.reserve(kReservedVertexCandidates);
    impl->view.rayRows(impl->view, ray, tolerance, rows);
    if (rows.empty())
        return false;
    buildVertFaces(false);
    KXBitset tested(faces_.size());
    for (int row : rows) {
        size_t vert = static_cast<size_t>(impl->vertexOf(static_cast<size_t>(row)));
        if (vert >= vertFaces_.size() || vert >= verts_.size())
            continue;
        for (const KXFaceCorner& corner : vertFaces_[vert]) {
            size_t f = static_cast<size_t>(corner.face);
            if (f >= tested.size() || tested[f])
                continue;
            tested.set(f);
            KXFaceHit hit;
            if (hitFacePlane(*this, corner.face, verts_[vert].pos(), ray, frontOnly, hit) &&
                within(hit.bary, -tolerance, 1.0f + tolerance)) {
                face = corner.face, normal = hit.normal, t = hit.t;
                return true;
            }
        }
    }
    return false;
}

// Points on the box's faces count as inside the box. Two casts that agree decide; a third
// breaks a tie, which a cast grazing an edge or running along a face can cause.
bool isPointInsideMesh(KXPoint3 p, const KXMesh& mesh, float tolerance) {
    KXBBox box = mesh.getBBox();
    for (int k = 0; k < 3; ++k)
        if (p[k] < box.min()[k] || p[k] > box.max()[k])
            return false;
    auto odd = [&](const KXPoint3& direction) {
        std::list<KXRayHit> hits;
        mesh.intersectRay({p, direction}, hits, tolerance, false);
        return hits.size() % 2 == 1;
    };
    bool first = odd({0.0f, 0.6f, 0.8f});
    if (first == odd({0.6f, 0.8f, 0.0f}))
        return first;
    return odd({0.6f, 0.0f, 0.8f});
}

}  // namespace Kalvex
