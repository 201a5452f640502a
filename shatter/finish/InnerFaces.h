#pragma once

#include <array>

#include "mesh/KXMesh.h"
#include "shatter/finish/AttributeTransfer.h"

namespace Kalvex::Shatter {

// The inner faces' material: bits 16 to 31 of every face flagged inner become id.
void setInnerFaceMaterial(unsigned id, KXMesh& mesh);

// The box projection of the inner faces. Side i of the box (0 +x, 1 -x, 2 +y, 3 -y, 4 +z, 5 -z)
// projects through its own turn of the mapping frame.
struct BoxMapParams {
    static constexpr int kBoxMode = 1;
    // Scene units per inch: the map scale setting counts in inches.
    static constexpr float kUnitsPerMapScale = 39.37f;

    int mode = kBoxMode;
    int reserved = 1;
    KXPoint3 scale{1.0f, 1.0f, 1.0f};
    bool flipU = false, flipV = false, flipW = false;
    KXMatrix4 transform;

    using SideMatrices = std::array<KXMatrix4, 6>;

    // The mapping the engine uses: the mapping gizmo scaled by the map scale setting.
    static BoxMapParams fromGizmo(const KXMatrix4& gizmo, float mapScale);

    int sideOf(KXPoint3 normal) const;
    void buildSideMatrices(SideMatrices& out) const;
    KXPoint3 mapPoint(const KXPoint3& point, int side) const;
};

// Projects, in one UVW channel, every face with a bit of flagMask in its flags; each such face
// gets three values of its own at 3i to 3i + 2.
void boxMapInnerFaces(const KXMesh& mesh, KXMap<KXPoint3>& channel, const BoxMapParams& params,
                      unsigned flagMask);

// Rebuilds the result's UVW channels from the input's: faces from an input face take that face's
// coordinates (interpolated through the weights where the face is not one of its own corners),
// inner faces get the box projection. Nothing happens when the result's channels are valid or
// the input has none.
void mapInnerFacesUVW(const KXMesh& input, KXMesh& result, const BoxMapParams& params,
                      const VertexSourceWeights& weights, FaceSource source);

}  // namespace Kalvex::Shatter
