#include "shatter/stages/FragmentBatches.h"

#include <algorithm>
#include <string>

#include "mesh/parallel/KXParallel.h"
#include "shatter/KXShatter.h"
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

// Classifies the elements against the source, then cuts them batch by batch; false when Esc
// stopped a batch or there was nothing to cut.
bool KXShatter::sliceAllElements(const KXMesh& source, const KXMatrix4& latticeToMesh,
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
