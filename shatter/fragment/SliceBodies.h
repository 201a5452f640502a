#pragma once

#include <functional>
#include <vector>

#include "mesh/KXMesh.h"
#include "shatter/KXShatterStages.h"
#include "shatter/fragment/CutSettings.h"

namespace Kalvex::Shatter {

class Cluster;
class SourceTree;
class SurfaceProbe;
class Tetrahedron;
class VoroLattice;

// The meshes one slicing run reads: the prepared input that face records refer to, the mesh the
// pieces are cut from (the input, or its stretched copy) and, for tetrahedra, the surface probe
// that classifies them.
struct SliceSources {
    const KXMesh* input = nullptr;
    const KXMesh* source = nullptr;
    const SurfaceProbe* probe = nullptr;
    // When given, each element is cut from its small part of the source instead. The slicing
    // in one pass builds the parts as it goes; the slicing of a range needs them built.
    SourceTree* tree = nullptr;

    const KXMesh& sourceFor(int element) const;
};

// The boxes a source tree halves by: the cells that get cut, in mesh space; an empty box for
// the others.
std::vector<KXBBox> voroCellBoxes(const VoroLattice& lattice, const KXMatrix4& latticeToMesh);
std::vector<KXBBox> tetrahedronBoxes(const std::vector<Tetrahedron>& tetrahedra);

// What one batch of elements produced, in element order: the pieces appended into one mesh,
// or, from the slicing in one pass, kept apart for the merge (they follow the mesh).
struct SliceBatch {
    KXMesh mesh{kMeshFaces};
    std::vector<KXMesh> pieces;
    std::vector<int> removedIds, surfaceIds, innerIds;
    std::vector<int> wholeInsideIds;  // tetrahedra wholly inside: written after the last batch
    int count = 0;                    // elements that hold geometry
};

// Cuts the pieces of elements [begin, end). Each element gets its own closed piece, appended in
// element order, so the result is the same on any number of threads. False when the run was
// cancelled (nothing of it may be used) or there are no elements.
bool sliceTetrahedra(std::vector<Tetrahedron>& tetrahedra, const SliceSources& sources,
                     const CutSettings& settings, int begin, int end, SliceBatch& out);
// Cells must have been classified (removed, inside) before; latticeToMesh maps cell space into
// the space of the source mesh.
bool sliceVoroCells(VoroLattice& lattice, const KXMatrix4& latticeToMesh,
                    const SliceSources& sources, const CutSettings& settings, int begin, int end,
                    SliceBatch& out);

// Takes each finished batch on the calling thread, in batch order.
using BatchSink = std::function<void(SliceBatch&)>;

// The same cuts over all elements in one pass: workers run ahead through the whole range while
// the calling thread hands the batches [batchEnds[k - 1], batchEnds[k]) to the sink in order.
// False, with the later batches never handed over, when Esc stopped the pass, or when there are
// no elements.
bool sliceTetrahedraAhead(std::vector<Tetrahedron>& tetrahedra, const SliceSources& sources,
                          const CutSettings& settings, const std::vector<int>& batchEnds,
                          const BatchSink& sink);
bool sliceVoroCellsAhead(VoroLattice& lattice, const KXMatrix4& latticeToMesh,
                         const SliceSources& sources, const CutSettings& settings,
                         const std::vector<int>& batchEnds, const BatchSink& sink);

// Everything the batches gave, merged on the calling thread.
struct SliceAccumulator {
    KXMesh* mesh = nullptr;
    SliceElementLists* lists = nullptr;
    int* count = nullptr;
    std::vector<int> wholeInsideIds;
};

// Moves a finished batch into the stage's results; a cancelled pass merges nothing.
void mergeBatch(SliceAccumulator& into, SliceBatch& batch);

// Every face with an engine record joins its element's face map under its side.
template <class T>
void registerElementFaces(const KXMesh& mesh, std::vector<T>& elements);

// The largest box volume among the elements that keep input surface, after each element's box
// has been updated from its faces.
template <class T>
float largestElementVolume(std::vector<T>& elements, const KXMesh& mesh);

// Every element that holds geometry joins the cluster, in element order.
template <class T>
void addElementsToCluster(std::vector<T>& elements, Cluster& cluster);

template <class T>
void clearElementFaces(std::vector<T>& elements);

}  // namespace Kalvex::Shatter
