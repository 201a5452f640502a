#include "shatter/input/InputPreparation.h"

#include <cmath>
#include <limits>

#include "mesh/parallel/KXParallel.h"
#include "shatter/KXShatter.h"
#include "shatter/fragment/FaceDataAccess.h"
#include "shatter/params/ParamIds.h"

namespace Kalvex::Shatter {

namespace {

// What capOpenBorders keeps current for the caps it adds: faces, box and every map channel.
constexpr unsigned kCapKeepFlags =
    kMeshFaces | kMeshBBox | kMeshUVWMaps | kMeshVNormalMaps | kMeshColorMaps;
// A mesh of this many faces or fewer cannot enclose a volume.
constexpr int kMinInputFaces = 3;

InputCleanSettings readCleanSettings(ParamStore& params, TimeValue t) {
    // A private interval: these reads must not narrow the input validity.
    Interval unbounded = FOREVER;
    InputCleanSettings s;
    s.relativeError = params.getFloat(kParamRelativeError, t, unbounded);
    s.clean = params.getInt(kParamMeshPreShatter, t, unbounded) != 0;
    if (s.clean) {
        s.weld = params.getInt(kParamMeshPreWeld, t, unbounded) != 0;
        s.weldThreshold = params.getFloat(kParamMeshPreWeldThreshold, t, unbounded);
        s.cap = params.getInt(kParamMeshPreCap, t, unbounded) != 0;
    }
    return s;
}

bool hasFinitePositions(const KXMesh& mesh) {
    for (const KXVertex& v : mesh.getVerts()) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return false;
    }
    return true;
}

void resizeCleared(KXBitset& bits, int size) {
    bits.clear();
    bits.resize(static_cast<std::size_t>(size));
}

// The cleaning both modes share: close the mesh, record every face's own index, build the
// triangle tree anew (the one kept from before welding and capping would answer for faces that
// no longer exist), publish the tolerance and forget the seed points cut from the old input.
bool cleanEngineInput(KXShatter& engine, TimeValue t) {
    KXMesh& mesh = engine.input.mesh;
    if (mesh.getNumFaces() <= kMinInputFaces || !hasFinitePositions(mesh))
        return false;
    float tolerance = 0.0f;
    if (!closeInputMesh(mesh, readCleanSettings(engine.params, t), tolerance))
        return false;
    tagInputFaces(mesh);
    mesh.buildTriIndex(true);
    // The tolerance is written as a value alone, its validity left as it is.
    engine.params.setParam(kParamAbsErr, t, tolerance, NEVER, 0);
    VoroLattice& voronoi = engine.lattice.voronoi;
    voronoi.clearPoints();
    voronoi.clearCells();
    voronoi.resetSurfaceFaces();
    return true;
}

}  // namespace

float shortestEdge(const KXMesh& mesh) {
    float shortest = std::numeric_limits<float>::max();
    for (const KXFace& f : mesh.getFaces()) {
        for (int k = 0; k < 3; ++k) {
            const float l = (mesh.getVertPos(f.v[(k + 1) % 3]) - mesh.getVertPos(f.v[k])).length();
            shortest = std::min(shortest, l);
        }
    }
    return shortest;
}

bool closeInputMesh(KXMesh& mesh, const InputCleanSettings& settings, float& tolerance) {
    const float m = settings.relativeError;
    tolerance = shortestEdge(mesh) * m;
    if (!settings.clean)
        return true;
    bool weldPending = settings.weld;
    bool capPending = settings.cap;
    mesh.buildEdges(false, true);
    KXBitset verts, edges;
    resizeCleared(verts, mesh.getNumVerts());
    resizeCleared(edges, mesh.getNumEdges());
    for (;;) {
        if (mesh.getOpenEdges(verts, edges, !weldPending && !capPending)) {
            tolerance = shortestEdge(mesh) * m;
            return true;
        }
        bool welded = false;
        if (weldPending) {
            welded = mesh.weldVerts(verts, settings.weldThreshold);
            weldPending = false;
        }
        if (capPending) {
            // After a weld that changed something, look at the borders again before capping.
            if (!welded) {
                if (!mesh.capOpenBorders(kCapKeepFlags, 0, 0, tolerance, m))
                    return false;
                capPending = false;
            }
        } else if (!welded) {
            return false;
        }
        mesh.buildEdges(true, true);
        resizeCleared(verts, mesh.getNumVerts());
        resizeCleared(edges, mesh.getNumEdges());
    }
}

void tagInputFaces(KXMesh& mesh) {
    for (int j = 0; j < mesh.getNumFaces(); ++j) {
        KXShatterFaceData data;
        data.inputFace = j;
        setShatterData(mesh.getFace(j), data);
    }
}

void writeSourceFaceFields(KXMesh& mesh) {
    parallelForEach(0, mesh.getNumFaces(), [&](int f) { mesh.getFace(f).smoothing = f; });
}

bool preShatter(KXShatter& engine, TimeValue t, Interval& valid) {
    if (valid.Empty() || !valid.InInterval(t))
        return false;
    InputStage& input = engine.input;
    if (input.valid.InInterval(t)) {
        input.valid = valid;
        return true;
    }
    if (input.mesh.getNumFaces() <= kMinInputFaces) {
        input.valid = NEVER;
        return false;
    }
    input.valid = valid;
    FragmentStage& fragment = engine.fragment;
    fragment.sliceValid = fragment.pointsValid = fragment.elementsValid = fragment.materialValid =
        NEVER;
    if (!cleanEngineInput(engine, t)) {
        input.valid = NEVER;
        return false;
    }
    narrowInterval(valid, input.valid);
    return true;
}

bool prepareInputMesh(KXShatter& engine, TimeValue t) {
    if (!cleanEngineInput(engine, t))
        return false;
    writeSourceFaceFields(engine.input.mesh);
    return true;
}

void resetFragments(KXShatter& engine) {
    ClusterLevel& root = engine.clusters.root;
    root.clearElements();
    Lattice& lattice = engine.lattice;
    if (!lattice.edges.empty() || !lattice.faces.empty() || !lattice.tetrahedra.empty()) {
        for (LatticeVertex& v : lattice.vertices) {
            v.edgeIds.clear();
            v.faceIds.clear();
        }
        lattice.tetrahedra.clear();
        lattice.faces.clear();
        lattice.edges.clear();
    }
    lattice.voronoi.clearCells();
    root.clear();
}

}  // namespace Kalvex::Shatter
