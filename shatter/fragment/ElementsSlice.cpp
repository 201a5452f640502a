/*
 * Cuts a source mesh into one piece per lattice cell, then gives the surviving pieces their
 * attributes. Slicing either builds a cell's own solid or cuts the source by the cell's planes,
 * and records the outcome in the cell's flags. The smoothing field of piece faces links the two
 * stages: it carries the source face index, so it must stay untouched until finishing has read it.
 */
#include "shatter/fragment/ElementsSlice.h"

#include <algorithm>

#include "mesh/parallel/KXParallel.h"
#include "shatter/finish/AttributeTransfer.h"
#include "shatter/fragment/ElementPlanes.h"
#include "shatter/fragment/PieceCut.h"
#include "shatter/lattice/VoroLattice.h"

namespace Kalvex::Shatter {

namespace {

// Four triangles are the fewest that close a solid, so a piece with three faces is dropped and one
// with four stays.
constexpr int kMinKeptFaces = 4;
constexpr int kNoSourceFace = -1;

void cutCell(KXMesh& piece, VoroCell& cell, const KXMatrix4& latticeToMesh, const KXMesh& source,
             const CutSettings& settings) {
    if (cell.isRemoved())
        return;
    if (!cell.isInside()) {
        // A cell wholly inside is a piece of cap faces: none of them has a source face.
        cell.buildMesh(piece, settings.innerMaterial, latticeToMesh, true);
        for (KXFace& face : piece.getFaces())
            face.smoothing = kNoSourceFace;
        orientOutward(piece);
    } else {
        const CutPlanes planes = voroCellPlanes(cell, latticeToMesh, settings.distanceTolerance);
        const PieceCutJob job{&source, &source, &planes, cell.getId(), FaceSource::SmoothingField};
        switch (cutElementPiece(job, settings, piece)) {
            case PieceKind::Removed:
                piece.clearFaces(false);
                cell.markRemoved();
                break;
            case PieceKind::Inner:
                cell.setInside(false);
                break;
            case PieceKind::Surface:
            case PieceKind::Dropped:  // emptied, and dropped with the empty pieces below
                break;
        }
    }
    piece.clearEdges(true);
    piece.clearVertFaces(true);
    if (cell.isRemoved())
        piece.clearFaces(false);
}

}  // namespace

bool sliceElementPieces(std::vector<KXMesh>& pieces, VoroLattice& lattice,
                        const KXMatrix4& latticeToMesh, const KXMesh& source,
                        const CutSettings& settings) {
    // This exit leaves the caller's pieces as they were, not emptied.
    if (lattice.getNumCells() == 0)
        return false;
    std::vector<VoroCell>& cells = lattice.getCells();
    // Sized before the parallel loop, so that each task writes only the piece and cell at its own
    // index.
    pieces.assign(cells.size(), KXMesh(kMeshFaces));
    parallelForEach(0, static_cast<int>(cells.size()), [&](int i) {
        const auto k = static_cast<std::size_t>(i);
        cutCell(pieces[k], cells[k], latticeToMesh, source, settings);
    });
    // Erasing shifts later pieces down: if piece 1 of 3 goes, cell 2's piece ends at index 1, so
    // piece and cell indices no longer match.
    pieces.erase(std::remove_if(pieces.begin(), pieces.end(),
                                [](const KXMesh& p) { return p.getNumFaces() < kMinKeptFaces; }),
                 pieces.end());
    return !pieces.empty();
}

void finishElementPieces(std::vector<KXMesh>& pieces, const KXMesh& input,
                         const BoxMapParams& mapping) {
    parallelForEach(0, static_cast<int>(pieces.size()), [&](int i) {
        KXMesh& piece = pieces[static_cast<std::size_t>(i)];
        // Local to the task and handed through the calls below, so the attribute transfer must run
        // first.
        VertexSourceWeights weights;
        transferFaceAttributes(input, piece, weights, FaceSource::SmoothingField);
        piece.clearValidFlags(kMeshUVWMaps | kMeshVNormalMaps);
        mapInnerFacesUVW(input, piece, mapping, weights, FaceSource::SmoothingField);
        computeVertexNormals(input, piece, weights, FaceSource::SmoothingField);
    });
}

}  // namespace Kalvex::Shatter
