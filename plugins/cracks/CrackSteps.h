#pragma once

#include "plugins/cracks/CrackGenerator.h"

// The steps of GenerateCracks, shared between its files.
namespace cracks::detail {

// Whether the filter around the centre spares face i from removal.
class SpareFilter {
public:
    SpareFilter(const MNMesh& mesh, const CrackSettings& s, const FaceCache& cache)
        : mesh_(mesh), s_(s), cache_(cache) {}
    bool Spared(int i) const;

private:
    const MNMesh& mesh_;
    const CrackSettings& s_;
    const FaceCache& cache_;
};

// Faces the selection lets the work examine.
inline bool Examined(const MNMesh& mesh, const FaceCache& cache, int i) {
    return !mesh.f[i].GetFlag(MN_DEAD) && i < cache.faceSel.GetSize() && cache.faceSel[i];
}

// Overlap mode: flags the coinciding pairs among the exposed faces; returns the pairs.
int MarkOverlaps(MNMesh& mesh, const CrackSettings& s, const FaceCache& cache,
                 const SpareFilter& filter);

}  // namespace cracks::detail
