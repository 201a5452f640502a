#pragma once

#include "mesh/core/KXMeshRecords.h"
#include "shatter/fragment/KXShatterFaceData.h"

namespace Kalvex::Shatter {

// The engine's record of a face; all -1 for a face that has none.
inline KXShatterFaceData shatterData(const KXFace& face) {
    KXShatterFaceData data;
    if (const KXFaceDataMap* map = face.findFaceDataMap())
        map->getFaceData(data);
    return data;
}

inline void setShatterData(KXFace& face, const KXShatterFaceData& data) {
    face.getFaceDataMap().setFaceData(data);
}

// Where the faces of a piece record the input face they come from: the engine's face data in
// mesh mode, the smoothing-group field in elements mode (-1, all bits set, for none).
enum class FaceSource { FaceData, SmoothingField };

inline int sourceFaceOf(const KXFace& face, FaceSource source) {
    return source == FaceSource::SmoothingField ? face.smoothing : shatterData(face).inputFace;
}

}  // namespace Kalvex::Shatter
