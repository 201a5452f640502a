#pragma once

#include "shatter/KXShatterStages.h"
#include "shatter/fragment/CutScale.h"
#include "shatter/fragment/CutSettings.h"
#include "shatter/lattice/Lattice.h"
#include "shatter/params/ParamStore.h"

class Mesh;

namespace Kalvex::Shatter {

struct ClusterSettings;
struct LatticePlacement;

// The build flags of the engine's own copy of the input: faces, edges, box, the three kinds of
// map channel, vertex faces and the triangle tree.
inline constexpr unsigned kEngineInputBuildFlags = kMeshFaces | kMeshEdges | kMeshBBox |
                                                   kMeshUVWMaps | kMeshVNormalMaps |
                                                   kMeshVertFaces | kMeshTriIndex | kMeshColorMaps;

// The fracture engine: one per application of the modifier. It owns its parameters, its copy of
// the input, the lattice with its elements and one record per stage. The stages themselves live
// in the folders beside this one.
class KXShatter {
public:
    KXShatter(::Mesh& mesh, int mode);
    // A deep copy that shares nothing with its source; its result validity and explode data
    // start empty.
    KXShatter(const KXShatter& other);
    KXShatter& operator=(const KXShatter&) = delete;
    ~KXShatter() = default;

    ParamStore params;
    Interval resultValid;
    int mode = kModeMesh;
    int outputStage = kOutputInput;
    int clusterKinds = 0;
    KXBBox vertBox;
    KXPoint3 width;
    KXMesh* output = nullptr;
    Lattice lattice;
    InputStage input;
    FragmentStage fragment;
    DamageStage damage;
    ClusterStage clusters;
    VertexAdjacency adjacency;
    SliceElementLists sliceLists;
    ExplodeResult explodeResult;

    int getMode() const { return mode; }
    int getNumPieces() const { return static_cast<int>(fragment.pieces.size()); }
    KXBBox getInputBox() const { return input.mesh.getBBox(); }
    void assignInputMesh(const KXMesh& mesh) { input.mesh = mesh; }

    // --- input stage (input/) ---
    // Replaces the input and announces its box size and placement; throws InputMeshBoxException
    // for an input without a box, and with prepare InputMeshException when cleaning fails.
    bool setMesh(KXMesh mesh, bool prepare);
    // Cleans the input in place and derives the absolute tolerance; faces record their own
    // index in their smoothing word.
    bool prepareInputMesh(TimeValue t);
    // Cleans the input once per input validity, before any lattice is cut through it; false
    // when valid does not hold t or the input cannot be used.
    bool preShatter(TimeValue t, Interval& valid);

    // --- lattice stage (lattice/) ---
    // Rebuilds the lattice points (and the tetrahedral grid) for t and sets their validity;
    // false for a degenerate input box, valid then left alone.
    bool updateLattice(TimeValue t, Interval& valid);

    // --- stage driver and fragment stage (stages/) ---
    // Runs the pipeline at t: input, lattice, the stages that are switched on, finishing.
    // valid is narrowed to the result's validity; throws the engine's exceptions.
    bool modify(TimeValue t, Interval& valid);
    // Cuts the input by every element into the fragment mesh; throws ElementsRestrictException
    // or CancelFragmentException.
    bool runFragment(TimeValue t, Interval& valid);
    // Elements mode: one separate piece per cell; false when none is left.
    bool fragmentElements(TimeValue t);

    // --- damage stage (damage/) ---
    bool updateDamage(TimeValue t, Interval& valid);  // false: no elements or no valid fragments

    // --- shared services ---
    // Rotation, translation and stretch taken from three transform parameters (-1: that part
    // is left out), narrowing valid.
    KXMatrix4 getMeshPositionTM(TimeValue t, Interval& valid, int translationId, int rotationId,
                                int scaleId);
    void getLatticeType(int& type, int& subtype, TimeValue t, Interval& valid);
    // The counts the modifier shows; clusters is written only when the output has texture-map,
    // debris or crumb clusters.
    void getStatistics(TimeValue t, int& elements, int& fragments, int& clusters);
    // Empties the elements of the last fragmentation; lattice vertices, grid and seeds stay.
    void resetFragments();

    // --- cluster stage (clusters/) ---
    // Builds the cluster levels where their settings changed and turns the deepest into the
    // clustered mesh; only the finishing steps whose validity lapsed are redone. False without
    // a fragment result for t or without elements.
    bool updateClusters(TimeValue t, Interval& valid);
    // Drops the pieces of the removal clusters and joins each merge cluster's pieces; true.
    bool mergeClusterPieces(KXMesh& mesh, TimeValue t, const std::list<Cluster*>& removal,
                            const std::list<Cluster*>& merge);
    // Pale random colours for the clusters of the deepest level of kindMask, painted into the
    // mesh's cluster colour channel.
    void colorClusters(int kindMask, KXMesh& mesh, int seed);
    // Debris finishing on the clustered mesh; level is the kind mask of the hierarchy.
    bool removeTinyDebris(int level, KXMesh& mesh);
    bool removeDebris(TimeValue t, int level, KXMesh& mesh);
    bool smoothDebris(TimeValue t, int level, KXMesh& mesh, bool, int, bool glued);
    // Shrinks each piece about the mean of its vertices: all by previewScale, debris away from
    // the input surface further by a random share between singleScale and 1.
    void scaleClusterPieces(int level, KXMesh& mesh, TimeValue t, float singleScale,
                            float previewScale);

    // --- explode (explode/) ---
    // Copies the output and groups its faces by piece; false for a cluster level without
    // settings.
    bool explode(TimeValue t, bool glue, bool byElements, bool anyLatticeType);

    // Parameter defaults (see params/ParamDefaults.h), from this engine's input box.
    void setDefaultParams(bool fragmentOn, bool withDamage, bool withClusters);
    void initAllParams(bool fragmentOn, bool damageOn, bool clustersOn);
    void initDamageParams(bool damageOn);
    void initClusterParams(bool clustersOn);

private:
    void modifyMesh(TimeValue t);
    bool modifyElements(TimeValue t);
    void rejectInput();
    void finishOutput(TimeValue t);
    // The hooks where the damage and cluster stages run (stages/LaterStages.cpp).
    bool runDamageStage(TimeValue t, Interval& valid);
    bool runClusterStage(TimeValue t, Interval& valid);

    bool refreshInnerMaterial(TimeValue t, Interval& valid);
    void beginSlicing(TimeValue t);
    LatticePlacement placeForSlicing(TimeValue t);
    CutScale scaleForSlicing();
    CutSettings startFragmentMesh(TimeValue t, const CutScale& scale);
    void checkFragmentLimit(TimeValue t);
    void buildElements(TimeValue t, const KXMatrix4& meshToLattice);
    void buildTetrahedra(TimeValue t);
    bool sliceAllElements(const KXMesh& source, const KXMatrix4& cellsToMesh,
                          const CutSettings& settings, const KXPoint3& origin);
    bool sliceAbout(const KXMesh& source, const KXMatrix4& latticeToMesh,
                    const CutSettings& settings);
    void gatherElements();
    void invalidateLaterStages();
    // Empties the slice and material validities (and with resetElements the elements), pops
    // the stage's prompt and shows message for a while when given.
    void abortFragment(bool resetElements, const wchar_t* message);

    ElementLimit elementLimit(TimeValue t);
    bool buildTetraLattice(TimeValue t, Interval& validity);
    void updateVoronoiPoints(TimeValue t, Interval& validity);
    void updateElementsModePoints(TimeValue t, Interval& validity);
    void updateObjectPoints(TimeValue t, Interval& validity, const KXMatrix4& inputTM);
    KXMatrix4 readMatrix(int id, TimeValue t, Interval& validity);
    void init(int newMode);
    KXMesh* stageMesh(int stage);
    void relinkClusters();
    void buildClusters(TimeValue t, Interval& valid);
    void refreshClusters(TimeValue t, Interval& valid);
    void finishClusterMesh(TimeValue t, Interval& valid, const ClusterSettings& s, int mask,
                           bool afterBuild);
    void completeClusterMesh(TimeValue t, Interval& valid, bool preserveNormals);
    void paintClusters(const ClusterSettings& s, int mask);
};

}  // namespace Kalvex::Shatter
