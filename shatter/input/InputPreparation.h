#pragma once

#include "host/geom/Interval.h"
#include "mesh/KXMesh.h"

namespace Kalvex::Shatter {

class KXShatter;

// How the input is cleaned before a lattice cuts it, read once on the calling thread.
struct InputCleanSettings {
    float relativeError = 0.0f;  // the tolerance is the shortest edge times this
    bool clean = true;           // test for openness at all; welding and capping need it
    bool weld = false;
    float weldThreshold = 0.0f;
    bool cap = false;
};

// The shortest distance between consecutive corners of any face; the largest float for none.
float shortestEdge(const KXMesh& mesh);

// Closes the input when it is open: one weld of its open borders, then, when the weld changed
// nothing, one cap of every open border. False when it stays open. The tolerance is the
// shortest edge of the cleaned mesh times the relative error.
bool closeInputMesh(KXMesh& mesh, const InputCleanSettings& settings, float& tolerance);

// Gives every face an engine record naming its own index as its input face.
void tagInputFaces(KXMesh& mesh);

// Writes every face's own index into its smoothing-group field: the source face that elements
// mode reads from the faces cut out of it.
void writeSourceFaceFields(KXMesh& mesh);

// The engine's side: the input is checked and cleaned once per input change. False when it has
// three faces or fewer, has positions that are not finite, or stays open; the input validity is
// then empty.
bool preShatter(KXShatter& engine, TimeValue t, Interval& valid);

// The elements-mode preparation: the same cleaning without the validity test, then the source
// face fields.
bool prepareInputMesh(KXShatter& engine, TimeValue t);

// Forgets the elements of the previous fragmentation: cluster members, tetrahedra with their
// lattice edges and sides, and the Voronoi cells. Corners, grid and seed points stay.
void resetFragments(KXShatter& engine);

}  // namespace Kalvex::Shatter
