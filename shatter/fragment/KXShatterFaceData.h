#pragma once

#include "mesh/core/KXFaceData.h"

namespace Kalvex::Shatter {

// What the engine records on a fragment face: the element and side that produced it, the
// lattice corners of a face written from a tetrahedron, and the input face it came from. Small
// enough to live inside its face, so copying a fragment's faces allocates nothing. Faces of
// the input surface have a negative side; a face without the record reads as all -1.
class KXShatterFaceData final : public KXFaceDataKind<KXShatterFaceData> {
public:
    static constexpr int kType = 2;

    int getType() const override { return kType; }

    int elementId = -1;
    int cellSide = -1;
    int cornerIds[3] = {-1, -1, -1};
    int inputFace = -1;
};

}  // namespace Kalvex::Shatter
