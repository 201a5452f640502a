#include "shatter/fragment/SliceBodies.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <thread>

#include "mesh/parallel/KXParallel.h"
#include "shatter/clusters/Cluster.h"
#include "shatter/fragment/ElementPlanes.h"
#include "shatter/fragment/FaceDataAccess.h"
#include "shatter/fragment/PieceCut.h"
#include "shatter/fragment/SourceTree.h"
#include "shatter/fragment/WorkQueue.h"
#include "shatter/lattice/Tetrahedron.h"
#include "shatter/lattice/VoroLattice.h"

namespace Kalvex::Shatter {

namespace {

// Which of the batch's lists an element joins.
enum class Listing { Removed, Surface, Inner, WholeInside };

struct ElementResult {
    Listing listing = Listing::Removed;
    KXMesh piece;
};

// Polls Esc once per element and shares what it saw through the process-wide cancel flag; a
// body that has seen a cancel stops at once.
template <class PerElement>
struct ElementBody {
    int begin;
    const CutSettings* settings;
    std::vector<ElementResult>* results;
    std::atomic<bool>* cancelled;
    const PerElement* perElement;

    void operator()(const KXRange& r) const {
        bool local = false;
        for (int i = r.begin(); i != r.end(); ++i) {
            if (!local && settings->cancelPoll)
                local = settings->cancelPoll();
            mergeCancelState(local);
            if (local) {
                cancelled->store(true, std::memory_order_relaxed);
                return;
            }
            (*perElement)(i, (*results)[static_cast<std::size_t>(i - begin)]);
        }
    }
};

// How the pieces join a batch: appended to its mesh, or handed over whole for the merge to
// append, which copies each piece once.
enum class Joining { Append, HandOver };

// The pieces join the batch in element order, whatever order the workers finished in.
void appendResults(std::vector<ElementResult>& results, std::size_t from, std::size_t to,
                   int firstId, SliceBatch& out, Joining joining = Joining::Append) {
    auto join = [&](KXMesh& piece) {
        if (joining == Joining::HandOver)
            out.pieces.push_back(std::move(piece));
        else
            out.mesh += piece;
    };
    for (std::size_t k = from; k < to; ++k) {
        const int id = firstId + static_cast<int>(k);
        ElementResult& r = results[k];
        switch (r.listing) {
            case Listing::Removed:
                out.removedIds.push_back(id);
                continue;
            case Listing::WholeInside:
                // Written whole after the last batch: no piece of the slicing, so not counted.
                out.wholeInsideIds.push_back(id);
                continue;
            case Listing::Surface:
                out.surfaceIds.push_back(id);
                join(r.piece);
                break;
            case Listing::Inner:
                out.innerIds.push_back(id);
                join(r.piece);
                break;
        }
        ++out.count;
        r.piece = KXMesh();
    }
}

template <class PerElement>
bool runElements(int begin, int end, const CutSettings& settings, SliceBatch& out,
                 const PerElement& perElement) {
    std::vector<ElementResult> results(static_cast<std::size_t>(end > begin ? end - begin : 0));
    std::atomic<bool> cancelled{false};
    g_cancelFlag.store(0, std::memory_order_relaxed);
    g_cancelLock.enabled = g_taskScheduler.isActive() ? 1 : 0;
    parallelFor(begin, end,
                ElementBody<PerElement>{begin, &settings, &results, &cancelled, &perElement});
    if (cancelled.load() || g_cancelFlag.load() != 0)
        return false;

    appendResults(results, 0, results.size(), begin, out);
    return true;
}

// The state the workers of one pass ahead share with the calling thread: how many elements of
// each batch are still being cut, and a counter bumped whenever something the caller may wait
// for happens (a batch completes, a worker stops on a cancel, the pass ends).
struct AheadProgress {
    std::vector<int> batchEnds;
    std::unique_ptr<std::atomic<int>[]> remaining;
    std::atomic<unsigned> events{0};
    std::atomic<bool> cancelled{false};
    std::atomic<bool> passDone{false};

    explicit AheadProgress(const std::vector<int>& ends)
        : batchEnds(ends), remaining(new std::atomic<int>[ends.size()]) {
        int begin = 0;
        for (std::size_t k = 0; k < ends.size(); ++k) {
            remaining[k].store(ends[k] - begin);
            begin = ends[k];
        }
    }
    std::size_t batchOf(int element) const {
        return static_cast<std::size_t>(
            std::upper_bound(batchEnds.begin(), batchEnds.end(), element) - batchEnds.begin());
    }
    void signal() {
        events.fetch_add(1, std::memory_order_release);
        events.notify_all();
    }
    // True once batch k is complete; false when the pass stopped before it was.
    bool waitFor(std::size_t k) {
        for (;;) {
            const unsigned seen = events.load(std::memory_order_acquire);
            if (remaining[k].load(std::memory_order_acquire) == 0)
                return true;
            if (cancelled.load() || passDone.load())
                return remaining[k].load(std::memory_order_acquire) == 0;
            events.wait(seen, std::memory_order_acquire);
        }
    }
};

// One item of a pass ahead: build a node of the source tree, or cut an element.
struct AheadItem {
    int node = -1;
    int element = -1;
};

template <class PerElement>
struct AheadWork {
    const CutSettings* settings;
    std::vector<ElementResult>* results;
    AheadProgress* progress;
    const PerElement* perElement;
    SourceTree* tree;
    WorkQueue<AheadItem>* queue;

    void operator()(const AheadItem& item) const {
        if (item.node >= 0)
            buildNode(item.node);
        else
            cutElement(item.element);
    }

    // The newest item runs first: the lower half and the lower element come out first.
    void buildNode(int node) const {
        const std::vector<int> children = tree->build(node);
        for (auto c = children.rbegin(); c != children.rend(); ++c)
            queue->push({*c, -1});
        if (children.empty())
            pushElements(tree->elementsOf(node));
    }
    void pushElements(const std::vector<int>& elements) const {
        for (auto e = elements.rbegin(); e != elements.rend(); ++e)
            queue->push({-1, *e});
    }

    void cutElement(int i) const {
        bool local = settings->cancelPoll && settings->cancelPoll();
        mergeCancelState(local);
        if (local) {
            progress->cancelled.store(true);
            progress->signal();
            queue->stop();
            return;
        }
        (*perElement)(i, (*results)[static_cast<std::size_t>(i)]);
        if (tree)
            tree->elementDone(i);
        if (progress->remaining[progress->batchOf(i)].fetch_sub(1) == 1)
            progress->signal();
    }
};

// Every element, and with a tree every part, is an item of one queue that the workers of one
// parallel loop share, so that no batch boundary and no level of the tree leaves cores idle.
template <class PerElement>
void runPassAhead(int n, const CutSettings& settings, SourceTree* tree,
                  std::vector<ElementResult>& results, AheadProgress& progress,
                  const PerElement& perElement) {
    WorkQueue<AheadItem> queue;
    const AheadWork<PerElement> work{&settings, &results, &progress, &perElement, tree, &queue};
    if (tree) {
        work.pushElements(tree->wholeSourceElements());
        queue.push({SourceTree::kRoot, -1});
    } else {
        for (int i = n - 1; i >= 0; --i)
            queue.push({-1, i});
    }
    const int workers = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    parallelForEach(0, workers, [&](int) { queue.work(work); });
    queue.rethrowFailure();
}

// Cuts every element in one pass on the workers while the calling thread hands the batches to
// the sink in order as each completes. The batches, their order and their contents are those
// of running them one after the other.
template <class PerElement>
bool runElementsAhead(const CutSettings& settings, SourceTree* tree,
                      const std::vector<int>& batchEnds, const BatchSink& sink,
                      const PerElement& perElement) {
    const int n = batchEnds.empty() ? 0 : batchEnds.back();
    std::vector<ElementResult> results(static_cast<std::size_t>(n));
    AheadProgress progress(batchEnds);
    g_cancelFlag.store(0, std::memory_order_relaxed);
    g_cancelLock.enabled = g_taskScheduler.isActive() ? 1 : 0;
    std::exception_ptr failure;
    std::thread pass([&] {
        try {
            runPassAhead(n, settings, tree, results, progress, perElement);
        } catch (...) {
            failure = std::current_exception();
        }
        progress.passDone.store(true);
        progress.signal();
    });
    bool finished = true;
    int begin = 0;
    for (std::size_t k = 0; k < batchEnds.size() && finished; ++k) {
        finished = progress.waitFor(k) && !progress.cancelled.load() && g_cancelFlag.load() == 0;
        if (!finished)
            break;
        SliceBatch batch;
        appendResults(results, static_cast<std::size_t>(begin),
                      static_cast<std::size_t>(batchEnds[k]), 0, batch, Joining::HandOver);
        begin = batchEnds[k];
        sink(batch);
    }
    pass.join();
    if (failure)
        std::rethrow_exception(failure);
    return finished && !progress.cancelled.load() && g_cancelFlag.load() == 0;
}

// A cut piece decides its element's state: removed when nothing is left, a surface element
// when it keeps input surface, an inner one otherwise.
Listing listCutPiece(ShatterElement& element, PieceKind kind, bool setInsideBit) {
    switch (kind) {
        case PieceKind::Removed:
        case PieceKind::Dropped:  // elements mode only
            element.markRemoved();
            return Listing::Removed;
        case PieceKind::Surface:
            if (setInsideBit)
                element.setInside(true);
            return Listing::Surface;
        case PieceKind::Inner:
            element.setInside(false);
            return Listing::Inner;
    }
    return Listing::Removed;
}

// A finished piece waits for its batch with its faces alone, in lists no longer than they are:
// cut down from a larger part, it still has that part's room, and its edge records and vertex
// lists would double what the waiting pieces hold. Nothing reads them again. A removed element
// keeps nothing.
void settle(ElementResult& r) {
    if (r.listing == Listing::Removed) {
        r.piece = KXMesh();
        return;
    }
    r.piece.clearEdges(true);
    r.piece.clearVertFaces(true);
    r.piece.getFaces().shrink_to_fit();
    r.piece.getVerts().shrink_to_fit();
}

// The cut of one element, as a function of its index and its result slot.
auto tetrahedronCutter(std::vector<Tetrahedron>& tetrahedra, const SliceSources& sources,
                       const CutSettings& settings) {
    return [&tetrahedra, &sources, &settings](int i, ElementResult& r) {
        Tetrahedron& t = tetrahedra[static_cast<std::size_t>(i)];
        const int state = t.classifyAgainstMesh(*sources.probe);
        if (state == kStateOutside) {
            t.markRemoved();
            r.listing = Listing::Removed;
            return;
        }
        if (state == kStateInside) {
            t.clearRemoved();
            r.listing = Listing::WholeInside;
            return;
        }
        const CutPlanes planes = tetrahedronPlanes(t);
        const PieceCutJob job{&sources.sourceFor(i), sources.input, &planes, t.getId(),
                              FaceSource::FaceData};
        r.listing = listCutPiece(t, cutElementPiece(job, settings, r.piece), true);
        settle(r);
        if (r.listing != Listing::Removed)
            t.clearRemoved();
    };
}

auto voroCellCutter(VoroLattice& lattice, const KXMatrix4& latticeToMesh,
                    const SliceSources& sources, const CutSettings& settings) {
    std::vector<VoroCell>& cells = lattice.getCells();
    return [&cells, &latticeToMesh, &sources, &settings](int i, ElementResult& r) {
        VoroCell& cell = cells[static_cast<std::size_t>(i)];
        if (cell.isRemoved()) {
            r.listing = Listing::Removed;
            return;
        }
        if (!cell.isInside()) {
            cell.buildMesh(r.piece, settings.innerMaterial, latticeToMesh, false);
            orientOutward(r.piece);
            r.listing = Listing::Inner;
            return;
        }
        const CutPlanes planes = voroCellPlanes(cell, latticeToMesh, settings.distanceTolerance);
        const PieceCutJob job{&sources.sourceFor(i), sources.input, &planes, cell.getId(),
                              FaceSource::FaceData};
        r.listing = listCutPiece(cell, cutElementPiece(job, settings, r.piece), false);
        settle(r);
    };
}

}  // namespace

const KXMesh& SliceSources::sourceFor(int element) const {
    return tree ? tree->sourceFor(element) : *source;
}

std::vector<KXBBox> voroCellBoxes(const VoroLattice& lattice, const KXMatrix4& latticeToMesh) {
    std::vector<KXBBox> boxes(lattice.getCells().size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const VoroCell& cell = lattice.getCells()[i];
        if (cell.isRemoved() || !cell.isInside())
            continue;
        for (int v = 0; v < static_cast<int>(cell.getVertices().size()); ++v)
            boxes[i] += cell.meshVertex(v, latticeToMesh);
    }
    return boxes;
}

std::vector<KXBBox> tetrahedronBoxes(const std::vector<Tetrahedron>& tetrahedra) {
    std::vector<KXBBox> boxes(tetrahedra.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (int k = 0; k < 4; ++k)
            boxes[i] += tetrahedra[i].cornerPos(k);
    }
    return boxes;
}

bool sliceTetrahedra(std::vector<Tetrahedron>& tetrahedra, const SliceSources& sources,
                     const CutSettings& settings, int begin, int end, SliceBatch& out) {
    if (tetrahedra.empty())
        return false;
    return runElements(begin, end, settings, out, tetrahedronCutter(tetrahedra, sources, settings));
}

bool sliceTetrahedraAhead(std::vector<Tetrahedron>& tetrahedra, const SliceSources& sources,
                          const CutSettings& settings, const std::vector<int>& batchEnds,
                          const BatchSink& sink) {
    if (tetrahedra.empty())
        return false;
    return runElementsAhead(settings, sources.tree, batchEnds, sink,
                            tetrahedronCutter(tetrahedra, sources, settings));
}

bool sliceVoroCells(VoroLattice& lattice, const KXMatrix4& latticeToMesh,
                    const SliceSources& sources, const CutSettings& settings, int begin, int end,
                    SliceBatch& out) {
    if (lattice.getNumPoints() == 0 || lattice.getNumCells() == 0)
        return false;
    return runElements(begin, end, settings, out,
                       voroCellCutter(lattice, latticeToMesh, sources, settings));
}

bool sliceVoroCellsAhead(VoroLattice& lattice, const KXMatrix4& latticeToMesh,
                         const SliceSources& sources, const CutSettings& settings,
                         const std::vector<int>& batchEnds, const BatchSink& sink) {
    if (lattice.getNumPoints() == 0 || lattice.getNumCells() == 0)
        return false;
    return runElementsAhead(settings, sources.tree, batchEnds, sink,
                            voroCellCutter(lattice, latticeToMesh, sources, settings));
}

void mergeBatch(SliceAccumulator& into, SliceBatch& batch) {
    if (into.count)
        *into.count += batch.count;
    if (g_cancelFlag.load() != 0)
        return;
    if (into.mesh) {
        *into.mesh += batch.mesh;
        for (const KXMesh& piece : batch.pieces)
            *into.mesh += piece;
    }
    if (into.lists) {
        auto append = [](std::vector<int>& to, const std::vector<int>& from) {
            to.insert(to.end(), from.begin(), from.end());
        };
        append(into.lists->innerIds, batch.innerIds);
        append(into.lists->surfaceIds, batch.surfaceIds);
        append(into.lists->removedIds, batch.removedIds);
        append(into.lists->innerIds, batch.wholeInsideIds);
    }
    into.wholeInsideIds.insert(into.wholeInsideIds.end(), batch.wholeInsideIds.begin(),
                               batch.wholeInsideIds.end());
}

template <class T>
void registerElementFaces(const KXMesh& mesh, std::vector<T>& elements) {
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        const KXFaceDataMap* map = mesh.getFace(f).findFaceDataMap();
        KXShatterFaceData data;
        if (!map || !map->getFaceData(data))
            continue;
        if (data.elementId >= 0 && data.elementId < static_cast<int>(elements.size()))
            elements[static_cast<std::size_t>(data.elementId)].addFace(data.cellSide, f);
    }
}

template <class T>
float largestElementVolume(std::vector<T>& elements, const KXMesh& mesh) {
    parallelForEach(0, static_cast<int>(elements.size()),
                    [&](int i) { elements[static_cast<std::size_t>(i)].updateBox(mesh); });
    float largest = 0.0f;
    for (const T& e : elements) {
        if (e.isInside())
            largest = std::max(largest, e.getVolume());
    }
    return largest;
}

template <class T>
void addElementsToCluster(std::vector<T>& elements, Cluster& cluster) {
    std::vector<ShatterElement*> collected;
    KXBBox box;
    for (T& e : elements) {
        if (e.isRemoved())
            continue;
        collected.push_back(&e);
        e.addToCluster(&cluster);
        box += e.getBox();
    }
    cluster.appendElements(collected);
    cluster.extendBox(box);
}

template <class T>
void clearElementFaces(std::vector<T>& elements) {
    parallelForEach(0, static_cast<int>(elements.size()),
                    [&](int i) { elements[static_cast<std::size_t>(i)].clearFaces(); });
}

template void registerElementFaces(const KXMesh&, std::vector<Tetrahedron>&);
template void registerElementFaces(const KXMesh&, std::vector<VoroCell>&);
template float largestElementVolume(std::vector<Tetrahedron>&, const KXMesh&);
template float largestElementVolume(std::vector<VoroCell>&, const KXMesh&);
template void addElementsToCluster(std::vector<Tetrahedron>&, Cluster&);
template void addElementsToCluster(std::vector<VoroCell>&, Cluster&);
template void clearElementFaces(std::vector<Tetrahedron>&);
template void clearElementFaces(std::vector<VoroCell>&);

}  // namespace Kalvex::Shatter
