#pragma once

#include "mesh/KXMesh.h"
#include "shatter/fragment/CutSettings.h"
#include "shatter/fragment/FaceDataAccess.h"

namespace Kalvex::Shatter {

// What became of an element's piece.
enum class PieceKind {
    Removed,  // nothing of the mesh is left in the element
    Surface,  // the piece keeps part of the input surface
    Inner,    // the piece is made of cap faces alone
    Dropped   // elements mode: a surface piece too small to close around anything, emptied;
              // the element is not removed for it
};

// One cut of a source mesh down to an element. The source is the input or a closed part of it;
// the input is the engine's prepared input, which the face records refer to.
struct PieceCutJob {
    const KXMesh* source = nullptr;
    const KXMesh* input = nullptr;
    const CutPlanes* planes = nullptr;
    int elementId = -1;
    FaceSource faceSource = FaceSource::FaceData;
};

// Cuts the source by every plane, caps each cut, cleans the piece and tags its faces. A piece
// that the normal path leaves open is cut again without the clean-up, and what is still open is
// closed with caps, so that every element that holds mesh gets a closed piece.
PieceKind cutElementPiece(const PieceCutJob& job, const CutSettings& settings, KXMesh& piece);

// The mesh a body copies per element: the input without map channels, which the cut pieces do
// not carry (the finishing rebuilds them from the input).
KXMesh cuttingSource(const KXMesh& input);

// A mirroring placement turns a cell's own polyhedron inside out: turn it back.
void orientOutward(KXMesh& piece);

// After a cut and its clean-up the piece may be open only along the cut: every open edge has
// both ends on the plane. Reads the edge records, which must be current.
bool bordersOnPlane(const KXMesh& piece, const CutPlane& plane, float tolerance);

// Every directed side of the live faces is matched by its reverse.
bool isClosedPiece(const KXMesh& mesh);

// Gives every face the element id in its engine record and the inner faces the inner material;
// true when some face is not inner (the piece keeps input surface).
bool tagPieceFaces(KXMesh& piece, int elementId, int innerMaterial);
// The elements-mode form: pieces carry no face records.
bool tagInnerMaterial(KXMesh& piece, int innerMaterial);

// Removes pairs of faces over the same corners that run opposite ways, and the corners only
// they held; compacts the piece and rebuilds its edges when a pair went. True when one did.
bool removeMembranes(KXMesh& piece);

// Gives each further fan of faces at a corner a corner of its own at the same place, so that
// parts of a piece that touch at a point share no corner. Leaves the edges and the vertex face
// lists stale; true when a corner was split.
bool splitPinchedCorners(KXMesh& piece);

// Deletes inner faces left dangling by a failed cap: those with two or more open sides, and
// pairs that close onto each other. Needs the edges; compacts nothing.
void removeDanglingCaps(KXMesh& piece);

}  // namespace Kalvex::Shatter
