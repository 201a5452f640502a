#include "shatter/stages/FragmentBatches.h"

#include <algorithm>
#include <string>

#include "mesh/parallel/KXParallel.h"
#include "shatter/KXShatter.h"
#include "shatter/fragment/CutScale.h"
#include "shatter/fragment/InsideTetrahedra.h"
#include "shatter/fragment/PieceCut.h"
#include "shatter/fragment/SliceBodies.h"
#include "shatter/fragment/SourceTree.h"
#include "shatter/lattice/ElementPreparation.h"
#include "shatter/lattice/SurfaceProbe.h"
#include "shatter/stages/Progress.h"

namespace Kalvex::Shatter {

BatchPlan::BatchPlan(int64_t count) {
    const float n = static_cast<float>(count);
    batches = std::clamp(static_cast<int>(n * 0.25f), 1, kMaxBatches);
    size = static_cast<int>(n / static_cast<float>(batches));
}

namespace {

// The source moved so that the origin of the cut is its zero, with the search trees the probe
// reads; the source itself when the cut is worked out where it lies.
const KXMesh& sourceAbout(const KXMesh& source, const KXPoint3& origin, KXMesh& moved) {
    if (origin == KXPoint3(0.0f))
        return source;
    moved = source;
    shiftVerts(moved, -origin);
    moved.calcBBox(true);
    moved.buildTriIndex(true);
    return moved;
}

KXMatrix4 shiftedBy(const KXMatrix4& m, const KXPoint3& offset) {
    KXMatrix4 shift;
    shift.setTranslate(offset);
    return m * shift;
}

}  // namespace

// Classifies the elements against the source, then cuts them batch by batch, about the origin
// of the cut; the pieces and the lattice corners are then put back where the source lies. False
// when Esc stopped a batch or there was nothing to cut.
bool KXShatter::sliceAllElements(const KXMesh& whereItLies, const KXMatrix4& cellsToMesh,
                                 const CutSettings& settings, const KXPoint3& origin) {
    KXMesh moved;
    const KXMesh& source = sourceAbout(whereItLies, origin, moved);
    const KXMatrix4 latticeToMesh = shiftedBy(cellsToMesh, -origin);
    const bool finished = sliceAbout(source, latticeToMesh, settings);
    if (origin != KXPoint3(0.0f)) {
        shiftVerts(fragment.mesh, origin);
        for (LatticeVertex& v : lattice.vertices)
            v.pos = cellsToMesh.pointTransform(v.gridPos);
    }
    return finished;
}

bool KXShatter::sliceAbout(const KXMesh& source, const KXMatrix4& latticeToMesh,
                           const CutSettings& settings) {
    const bool voronoi = lattice.type == kLatticeVoronoi;
    const SurfaceProbe probe(source, settings.distanceTolerance);
    std::vector<KXBBox> boxes;
    if (voronoi) {
        classifyVoronoiCells(lattice.voronoi, probe, latticeToMesh);
        clearElementFaces(lattice.voronoi.getCells());
        boxes = voroCellBoxes(lattice.voronoi, latticeToMesh);
    } else {
        std::vector<LatticeVertex>& vertices = lattice.vertices;
        parallelForEach(0, static_cast<int>(vertices.size()), [&](int i) {
            LatticeVertex& v = vertices[static_cast<std::size_t>(i)];
            v.pos = latticeToMesh.pointTransform(v.gridPos);
        });
        clearElementFaces(lattice.tetrahedra);
        boxes = tetrahedronBoxes(lattice.tetrahedra);
    }
    auto cutting = std::make_shared<const KXMesh>(cuttingSource(source));
    // The parts are cut in the same pass as the elements, as they are needed.
    SourceTree tree(cutting, boxes, settings.distanceTolerance, settings.flatnessTolerance);
    const SliceSources sources{&input.mesh, cutting.get(), &probe, &tree};

    SliceAccumulator into{&fragment.mesh, &sliceLists, &fragment.numFragments, {}};
    const int numElements = lattice.getNumElements();
    const BatchPlan plan(lattice.getNumCellsForStats());
    std::vector<int> ends(static_cast<std::size_t>(plan.batches));
    for (int k = 0; k < plan.batches; ++k)
        ends[static_cast<std::size_t>(k)] = std::min(plan.end(k, numElements), numElements);
    int merged = 0;
    auto sink = [&](SliceBatch& batch) {
        mergeBatch(into, batch);
        replacePrompt(progressPrompt(kFragmentPrompt, plan.percentBefore(merged++), true));
    };
    const bool finished =
        voronoi ? sliceVoroCellsAhead(lattice.voronoi, latticeToMesh, sources, settings, ends, sink)
                : sliceTetrahedraAhead(lattice.tetrahedra, sources, settings, ends, sink);
    if (finished && !voronoi)
        writeInsideTetrahedra(fragment.mesh, into.wholeInsideIds, lattice.tetrahedra,
                              settings.innerMaterial);
    if (voronoi)
        registerElementFaces(fragment.mesh, lattice.voronoi.getCells());
    else
        registerElementFaces(fragment.mesh, lattice.tetrahedra);
    fragment.mesh.clearEdges(true);
    fragment.mesh.clearVertFaces(true);
    return finished;
}

// All elements that hold geometry become the one cluster of the root level.
void KXShatter::gatherElements() {
    ClusterLevel& root = clusters.root;
    root.clear();
    root.setKindAndMask(kClusterFragmentLevel, kClusterFragmentLevel);
    Cluster& cluster = root.addCluster();
    if (lattice.type == kLatticeVoronoi) {
        std::vector<VoroCell>& cells = lattice.voronoi.getCells();
        fragment.maxElementVolume = largestElementVolume(cells, fragment.mesh);
        addElementsToCluster(cells, cluster);
    } else {
        fragment.maxElementVolume = largestElementVolume(lattice.tetrahedra, fragment.mesh);
        addElementsToCluster(lattice.tetrahedra, cluster);
    }
}

}  // namespace Kalvex::Shatter
