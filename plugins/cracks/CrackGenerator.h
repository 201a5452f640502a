#pragma once

#include <vector>

#include "host/geom/BitArray.h"
#include "host/geom/Matrix3.h"
#include "host/poly/MNMesh.h"

// Opening cracks in a poly mesh: which selected faces a centre exposes, which of them go, the
// welding of the opened borders and the selection handed on. Knows nothing of the modifier.
namespace cracks {

// Component flags of the work, in the bits the poly mesh leaves to plug-ins.
inline constexpr DWORD kCrackWeld = MN_USER;            // vertex may weld; edge near a crack
inline constexpr DWORD kCrackCandidate = MN_USER << 1;  // face examined
inline constexpr DWORD kCrackRemove = MN_USER << 2;     // face goes; vertex of such a face

struct CrackSettings {
    float radius = 0.0f;
    // Share of faces that enter the overlap search without asking the filter: 1 - probability.
    float keep = 0.0f;
    float thresholdSq = 0.0001f;
    bool useThreshold = true;
    bool opposite = true;
    bool weld = false;
    bool hideEdges = false;
    float weldThreshold = 0.001f;
    // 1 - cos(angle to centre): faces turned further from the centre than this are exposed.
    float angleLimit = 1.0f;
    bool useFaceArea = false;
    // Twice the face area above which a face is exposed.
    float areaLimit = 0.002f;
    int seed = 0;
    // The centre's placement in object space, and its inverse.
    Matrix3 centre;
    Matrix3 centreInverse;
};

// Face data that only change with the input: kept between evaluations.
struct FaceCache {
    int numVerts = 0, numEdges = 0, numFaces = 0;
    BitArray faceSel;
    std::vector<Point3> centers;
    std::vector<Point3> normals;

    void Fill(const MNMesh& mesh);
    bool Matches(const MNMesh& mesh) const {
        return mesh.numv() == numVerts && mesh.nume() == numEdges && mesh.numf() == numFaces;
    }
};

struct CrackResult {
    int removed = 0;  // faces, or face pairs in overlap mode
    bool welded = false;
};

// Opens the cracks and leaves the examined region selected (vertices, edges and faces). The
// cache must have been filled from this mesh.
CrackResult GenerateCracks(MNMesh& mesh, const CrackSettings& settings, const FaceCache& cache);

}  // namespace cracks
