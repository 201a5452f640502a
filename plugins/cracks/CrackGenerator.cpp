/*
 * Finds the selected faces exposed to a centre, deletes them, welds the opened borders if asked
 * and hands the examined region on as the selection. The steps talk through component flags:
 * marking sets kCrackCandidate and kCrackRemove on faces, deletion reads the second and the final
 * selection the first. Centres, normals and the input selection come from the FaceCache by face
 * number, so marking has to finish before the deletion renumbers the faces.
 */
#include "plugins/cracks/CrackGenerator.h"

#include <cmath>

#include "host/runtime/CRand.h"
#include "plugins/cracks/CrackSteps.h"

namespace cracks {
namespace {

using detail::SpareFilter;

// Below this the angle and the radius count as zero, and the filter spares nothing.
constexpr float kFilterEpsilon = 0.0001f;
// Neighbouring faces whose unit normals agree this closely lie in one plane: their welded edge
// is hidden.
constexpr float kCoplanarDot = 0.9999f;

int markDirect(MNMesh& mesh, const FaceCache& cache, const SpareFilter& filter) {
    int removed = 0;
    for (int i = 0; i < mesh.numf(); ++i) {
        if (!detail::Examined(mesh, cache, i))
            continue;
        mesh.f[i].SetFlag(kCrackCandidate);
        if (!filter.Spared(i)) {
            mesh.f[i].SetFlag(kCrackRemove);
            ++removed;
        }
    }
    return removed;
}

void hideCoplanarWelds(MNMesh& mesh) {
    mesh.ClearEFlags(kCrackWeld);
    // The vertices of deleted faces were flagged before the deletion, which is how the edges along
    // a crack are found once the faces are gone.
    mesh.PropegateComponentFlags(MNM_SL_EDGE, kCrackWeld, MNM_SL_VERTEX, kCrackRemove);
    for (int ei = 0; ei < mesh.nume(); ++ei) {
        const MNEdge& edge = mesh.e[ei];
        if (!edge.GetFlag(kCrackWeld) || edge.f1 < 0 || edge.f2 < 0)
            continue;
        int j1 = mesh.f[edge.f1].EdgeIndex(ei), j2 = mesh.f[edge.f2].EdgeIndex(ei);
        bool visible =
            (j1 >= 0 && mesh.f[edge.f1].visedg[j1]) || (j2 >= 0 && mesh.f[edge.f2].visedg[j2]);
        if (!visible)
            continue;
        Point3 n1 = mesh.GetFaceNormal(edge.f1, true), n2 = mesh.GetFaceNormal(edge.f2, true);
        // 0.9999 is the cosine of about 0.8 degrees, so an edge between faces tilted by one degree
        // (0.99985) stays visible.
        if (DotProd(n1, n2) > kCoplanarDot)
            mesh.SetEdgeVis(ei, false);
    }
}

// Deletes the flagged faces, then welds what the cracks opened.
bool removeAndWeld(MNMesh& mesh, const CrackSettings& s) {
    // GenerateCracks clears just the selection bit on vertices, so leftovers of this bit go here;
    // the new marks must be set before the deletion takes the faces away.
    mesh.ClearVFlags(kCrackRemove);
    mesh.PropegateComponentFlags(MNM_SL_VERTEX, kCrackRemove, MNM_SL_FACE, kCrackRemove);
    mesh.DeleteFlaggedFaces(kCrackRemove, 0);
    mesh.CollapseDeadStructs();
    if (!s.weld)
        return false;
    for (MNVert& vert : mesh.v)
        vert.SetFlag(kCrackWeld);
    mesh.ClearSpecifiedNormals();
    if (!mesh.WeldBorderVerts(s.weldThreshold, kCrackWeld))
        return false;
    mesh.CollapseDeadStructs();
    // The weld changes the topology, and hideCoplanarWelds needs valid links between edges and
    // faces.
    mesh.InvalidateTopoCache(true);
    mesh.FillInMesh();
    if (s.hideEdges)
        hideCoplanarWelds(mesh);
    return true;
}

// The examined region, at every level, is what the stack receives as selected.
void selectExamined(MNMesh& mesh) {
    mesh.PropegateComponentFlags(MNM_SL_VERTEX, MN_SEL, MNM_SL_FACE, kCrackCandidate);
    for (int ei = 0; ei < mesh.nume(); ++ei) {
        const MNEdge& edge = mesh.e[ei];
        mesh.SetEdgeSel(ei, mesh.v[edge.v1].GetFlag(MN_SEL) && mesh.v[edge.v2].GetFlag(MN_SEL));
    }
    for (MNFace& face : mesh.f)
        if (face.GetFlag(kCrackCandidate))
            face.SetFlag(MN_SEL);
}

}  // namespace

namespace detail {

bool SpareFilter::Spared(int i) const {
    if (!(s_.angleLimit >= kFilterEpsilon && s_.radius >= kFilterEpsilon))
        return false;
    const Point3& c = cache_.centers[i];
    // Measured in the centre's own space, so a scaled centre turns the sphere into an ellipsoid; a
    // face outside it is exposed.
    if ((c * s_.centreInverse).Length() > s_.radius)
        return false;
    if (s_.useFaceArea && mesh_.GetFaceNormal(i, false).Length() > s_.areaLimit)
        return false;
    Point3 toFace = (c - s_.centre.GetTrans()).Normalize();
    // The sign is dropped, so facing towards or away from the centre counts alike: with a limit of
    // 0.5, a normal 70 degrees off that line (0.34) is spared and one at 30 degrees (0.87) is
    // exposed.
    return std::fabs(DotProd(cache_.normals[i], toFace)) < s_.angleLimit;
}

}  // namespace detail

void FaceCache::Fill(const MNMesh& mesh) {
    numVerts = mesh.numv(), numEdges = mesh.nume(), numFaces = mesh.numf();
    faceSel.ClearAll();
    mesh.getFacesByFlag(faceSel, MN_SEL);
    centers.assign(numFaces, Point3());
    normals.assign(numFaces, Point3());
    for (int i = 0; i < numFaces; ++i) {
        // Dead faces keep zero entries, so that face numbers still index both arrays.
        if (mesh.f[i].GetFlag(MN_DEAD))
            continue;
        mesh.ComputeCenter(i, centers[i]);
        normals[i] = mesh.GetFaceNormal(i, true);
    }
}

CrackResult GenerateCracks(MNMesh& mesh, const CrackSettings& s, const FaceCache& cache) {
    crt::srand(static_cast<unsigned>(s.seed));
    mesh.ClearVFlags(MN_SEL);
    mesh.ClearEFlags(MN_SEL);
    // The input selection already sits in cache.faceSel, so clearing it on the mesh loses nothing.
    mesh.ClearFFlags(MN_SEL | kCrackCandidate | kCrackRemove);
    SpareFilter filter(mesh, s, cache);
    CrackResult result;
    result.removed = s.useThreshold ? detail::MarkOverlaps(mesh, s, cache, filter)
                                    : markDirect(mesh, cache, filter);
    if (result.removed != 0)
        result.welded = removeAndWeld(mesh, s);
    selectExamined(mesh);
    return result;
}

}  // namespace cracks
