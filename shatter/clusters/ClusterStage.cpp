/*
 * Runs the cluster stage from the fragment mesh to the finished, coloured cluster mesh.
 * updateClusters rebuilds the levels when allValid has lapsed and otherwise only refreshes the
 * finishing steps. A build glues the pieces, sets the debris aside and stores baseMesh before
 * finishing; a refresh starts again from that copy, so smoothing and scaling never pile up.
 * Colours come last, since they are painted on the finished mesh.
 */
#include "shatter/KXShatter.h"
#include "shatter/api/KXExceptions.h"
#include "shatter/api/KXParamIds.h"
#include "shatter/clusters/ClusterKinds.h"
#include "shatter/clusters/ClusterLookup.h"
#include "shatter/clusters/ClusterSettings.h"
#include "shatter/finish/AttributeTransfer.h"
#include "shatter/finish/InnerFaces.h"
#include "shatter/finish/Seams.h"
#include "shatter/stages/Progress.h"

namespace Kalvex::Shatter {

namespace {

constexpr const wchar_t* kGluingPrompt = L"Gluing process...";
constexpr int kClusterMessageMs = 2000;

// The material the inner faces take: the setting counts from 1, the faces from 0.
unsigned innerMaterial(int id) {
    return static_cast<unsigned>(innerMaterialFromSetting(id));
}

// A mask of 65 (1 + 64) has debris in any case, one of 5 (1 + 4) only when black areas count as
// debris.
bool hasDebris(int mask, const ClusterSettings& s) {
    return (mask & kClusterByDebris) || ((mask & kClusterByTxtMap) && s.blackAsDebris);
}

// The levels are made from the sliced fragments, so they cannot outlast them; with damage on, they
// depend on the damage result as well.
Interval structureBase(const KXShatter& engine, bool damageOn) {
    Interval all = engine.fragment.sliceValid;
    if (damageOn)
        all &= engine.damage.totalValid;
    return all;
}

KindContext kindContext(const KXShatter& engine) {
    KindContext ctx;
    ctx.numElements = engine.lattice.getNumElements();
    ctx.tetraLattice = engine.lattice.type == kLatticeTetra;
    ctx.cancelPoll = &EscCancel::isPressed;
    ctx.showPrompt = &replacePrompt;
    return ctx;
}

// Nothing of the stage holds any more; the levels built before the cancelled one stay, so the
// next build starts from them.
[[noreturn]] void cancelClustering(ClusterStage& stage) {
    // With allValid at NEVER the next update takes the build path, not a refresh of half-built
    // levels.
    for (Interval* v : {&stage.allValid, &stage.colorValid, &stage.materialValid, &stage.strValid})
        *v = NEVER;
    // Matches the pushPrompt in buildClusters, which the exception keeps from reaching its own
    // popPrompt.
    popPrompt();
    CancelClusteringException cancel(kMsgClusteringAborted);
    displayTempPrompt(cancel.wideMessage(), kClusterMessageMs);
    throw cancel;
}

// The damaged clusters leave the mesh unless the clusters use the damage; with gluing on, the
// pieces of each cluster of the final level become one.
void glueClusters(KXShatter& engine, TimeValue t, ClusterLevel& final, const ClusterSettings& s) {
    std::list<Cluster*> removal, merge;
    if ((final.getMask() & kClusterDamageLevel) && !s.useDamage) {
        // The damaged flags are read on the level of mask 3, fragments plus damage, whatever
        // further kinds the final level adds.
        ClusterLevel& damageLevel =
            engine.clusters.root.findLevel(kClusterFragmentLevel | kClusterDamageLevel, false);
        for (Cluster& c : damageLevel.getClusters()) {
            if (c.getFlags() & kClusterDamaged)
                removal.push_back(&c);
        }
    }
    if (s.glue) {
        for (Cluster& c : final.getClusters())
            merge.push_back(&c);
        replacePrompt(kGluingPrompt);
    }
    engine.mergeClusterPieces(engine.clusters.mesh, t, removal, merge);
    if (s.glue)
        replacePrompt(kClusteringPrompt);
    // Has to follow the merge, so that the marks are set on the faces that remain.
    markInnerFaces(engine.clusters.mesh);
}

// Debris too small to keep goes first; the mesh with the rest of the debris is kept for a later
// restore, and the mesh without it, when asked, is the base of the finishing steps.
void setDebrisAside(KXShatter& engine, TimeValue t, const ClusterLevel& final,
                    const ClusterSettings& s, int mask) {
    ClusterStage& stage = engine.clusters;
    const bool debris = hasDebris(final.getMask(), s);
    if (debris)
        engine.removeTinyDebris(mask, stage.mesh);
    // Copied between the two removals: it lacks the tiny debris but still has the rest. Without
    // removal it equals baseMesh.
    stage.debrisMesh = stage.mesh;
    if (s.singleRemove && debris)
        engine.removeDebris(t, mask, stage.mesh);
    stage.baseMesh = stage.mesh;
}

}  // namespace

bool KXShatter::updateClusters(TimeValue t, Interval& valid) {
    // Without valid fragments or elements there is nothing to cluster; the caller's interval is
    // then left untouched.
    if (!fragment.sliceValid.InInterval(t) || lattice.getNumElements() == 0)
        return false;
    if (clusters.allValid.InInterval(t))
        refreshClusters(t, valid);
    else
        buildClusters(t, valid);
    return true;
}

// Fills in the maps the mesh lacks. The weights are sized for the current vertices, so this must
// run after the steps that add or delete vertices. The texture and normal maps are each made only
// if still absent after the face attributes were transferred.
void KXShatter::completeClusterMesh(TimeValue t, Interval& valid, bool preserveNormals) {
    KXMesh& mesh = clusters.mesh;
    VertexSourceWeights weights(static_cast<std::size_t>(mesh.getNumVerts()));
    transferFaceAttributes(input.mesh, mesh, weights, FaceSource::FaceData);
    if (!mesh.hasUVWMaps()) {
        const float s =
            params.getFloat(kParamMeshMapScale, t, valid) * BoxMapParams::kUnitsPerMapScale;
        BoxMapParams mapping;
        params.getParam(kParamMappingGizmoTM, t, mapping.transform, valid, 0);
        mapping.transform.preScale(KXPoint3(s, s, s));
        mapInnerFacesUVW(input.mesh, mesh, mapping, weights, FaceSource::FaceData);
    }
    if (!mesh.hasVNormalMaps() && preserveNormals)
        computeVertexNormals(input.mesh, mesh, weights, FaceSource::FaceData);
}

// Works on clusters.mesh in place, so the caller must hand it an unfinished mesh. The order
// matters: subdivision and smoothing change the shape and drop normals, completion then makes the
// missing maps, and scaling comes last so that the mapping is taken from the pieces at full size.
void KXShatter::finishClusterMesh(TimeValue t, Interval& valid, const ClusterSettings& s, int mask,
                                  bool afterBuild) {
    KXMesh& mesh = clusters.mesh;
    const bool debris = hasDebris(mask, s);
    if (s.glue) {
        // New vertices make the stored neighbour lists wrong, so smoothSeams must not take them as
        // valid.
        if (subdivideSeams(mesh, s.tessellate))
            adjacency.valid = NEVER;
        const ClusterLookup lookup(clusters.root, mask);
        smoothSeams(
            mesh, s.relax,
            [&](int id) {
                const Cluster* c = lookup.byElement(id);
                return c ? c->getNumElements() : 0;
            },
            adjacency);
        // Normals made before the smoothing no longer fit the surface; once cleared, they are
        // computed anew below when they are to be preserved.
        if (afterBuild)
            mesh.clearVNormalMapsValid();
    }
    if (s.singleTessellate && debris)
        smoothDebris(t, mask, mesh, s.singleTessellate, s.seed, s.glue);
    if (!mesh.hasUVWMaps() || (!mesh.hasVNormalMaps() && s.preserveNormals))
        completeClusterMesh(t, valid, s.preserveNormals);
    // On a refresh the scale alone decides. Without debris this changes nothing, as
    // scaleClusterPieces passes over other clusters while the preview scale is 1.
    const bool scaleDebris = afterBuild ? s.singleScale < 1.0f && debris : s.singleScale < 1.0f;
    if (s.preview < 1.0f || scaleDebris)
        scaleClusterPieces(mask, mesh, t, s.singleScale, s.preview);
}

void KXShatter::paintClusters(const ClusterSettings& s, int mask) {
    if (s.previewColor)
        colorClusters(mask, clusters.mesh, s.seed);
    else
        clusters.mesh.clearColorMapsValid();
}

void KXShatter::refreshClusters(TimeValue t, Interval& valid) {
    clusterKinds |= clusters.kindMask;
    const int mask = clusters.kindMask;
    if (!clusters.materialValid.InInterval(t)) {
        clusters.materialValid = FOREVER;
        // The material goes onto the base mesh, so that later refreshes keep it too.
        setInnerFaceMaterial(
            innerMaterial(params.getInt(kParamMeshMaterialId, t, clusters.materialValid)),
            clusters.baseMesh);
        clusters.strValid = NEVER;  // the output is made from the base again below
    }
    ClusterIntervals fresh;
    const ClusterSettings s = readClusterSettings(params, t, fresh, ClusterPath::kRefresh);
    Interval finishValid = FOREVER;
    if (!clusters.strValid.InInterval(t)) {
        clusters.mesh = clusters.baseMesh;
        finishClusterMesh(t, finishValid, s, mask, false);
        // The copy from the base carries no colours of the old output, so they have to be painted
        // again.
        clusters.colorValid = NEVER;
    }
    // Also replaced when the mesh was kept, since the settings were read afresh at t.
    clusters.strValid = fresh.str;
    if (!clusters.colorValid.InInterval(t)) {
        paintClusters(s, mask);
        clusters.colorValid = fresh.color;
    }
    clusters.allValid = structureBase(*this, s.damageOn) & fresh.all;
    valid &= clusters.materialValid & clusters.allValid & clusters.strValid & clusters.colorValid &
             finishValid;
}

void KXShatter::buildClusters(TimeValue t, Interval& valid) {
    // An explosion made from the previous cluster mesh no longer fits.
    explodeResult.valid = NEVER;
    clusters.materialValid = FOREVER;
    const unsigned material =
        innerMaterial(params.getInt(kParamMeshMaterialId, t, clusters.materialValid));
    ClusterIntervals fresh;
    const ClusterSettings s = readClusterSettings(params, t, fresh, ClusterPath::kBuild);
    pushPrompt(kClusteringPrompt);
    EscCancel::start();
    // Set before the work starts; a cancelled build overwrites both with NEVER.
    clusters.allValid = structureBase(*this, s.damageOn) & fresh.all;
    clusters.strValid = fresh.str;

    clusters.mesh = fragment.mesh;
    setInnerFaceMaterial(material, clusters.mesh);
    clusters.kindMask = clusterKinds;
    replacePrompt(kClusteringPrompt);
    if (!buildClusterLevels(*this, s, clusters.kindMask, kindContext(*this)))
        cancelClustering(clusters);
    const int mask = clusters.kindMask;
    ClusterLevel& final = clusters.root.findLevel(mask, false);
    glueClusters(*this, t, final, s);
    setDebrisAside(*this, t, final, s, mask);
    // Gluing and debris removal changed the vertices, so neighbour lists from an earlier mesh are
    // of no use.
    adjacency.valid = NEVER;

    Interval finishValid = FOREVER;
    finishClusterMesh(t, finishValid, s, mask, true);
    clusters.colorValid = fresh.color;
    paintClusters(s, mask);
    valid &= clusters.allValid & clusters.materialValid & clusters.strValid & clusters.colorValid &
             finishValid;
    clusterKinds = mask;
    popPrompt();
}

}  // namespace Kalvex::Shatter
