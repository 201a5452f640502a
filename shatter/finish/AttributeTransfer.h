#pragma once

#include <map>
#include <vector>

#include "mesh/KXMesh.h"
#include "shatter/fragment/FaceDataAccess.h"

namespace Kalvex::Shatter {

// Per vertex of a result mesh: its barycentric coordinates (u, v, w for corners 0, 1, 2) in each
// input face it came from, keyed by the input face's index.
using VertexSourceWeights = std::vector<std::map<int, KXPoint3>>;

// Fills the weights from the faces that come from an input face: each corner's vertex gets its
// coordinates in that face, the first face in face order deciding an entry. Serial: faces that
// share a vertex write into the same entry.
void transferFaceAttributes(const KXMesh& input, const KXMesh& result, VertexSourceWeights& weights,
                            FaceSource source);

// Builds normal channel 0 of the result from the input's: faces kept whole share the input's
// normals, split faces interpolate them through the weights, and faces without a source face
// get their own face normal. Nothing happens when the result has normals or the input has
// none; true when the channel was built.
bool computeVertexNormals(const KXMesh& input, KXMesh& result, const VertexSourceWeights& weights,
                          FaceSource source);

// Gives the result the input's normals again (on), or drops its normals (off); a result that
// already has normals keeps them when on.
bool restoreVNormals(const KXMesh& input, KXMesh& result, bool on);

}  // namespace Kalvex::Shatter
