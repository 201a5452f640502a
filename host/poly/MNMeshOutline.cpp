/*
 * Builds the joined polygon aside from the corners of several faces and stores it last, because
 * the outline may use corners of the target, which must stay readable until then.
 */
#include "host/poly/MNMeshOutline.h"

#include <utility>

void ReplaceByOutline(MNMesh& m, int target, const std::vector<MNCorner>& outline) {
    MNFace joined = m.f[target];
    joined.SetDeg(static_cast<int>(outline.size()));
    for (int k = 0; k < joined.deg; ++k) {
        const MNCorner& c = outline[static_cast<size_t>(k)];
        const MNFace& from = m.f[c.face];
        joined.vtx[k] = from.vtx[c.side];
        joined.visedg.Set(k, from.visedg[c.side]);
        joined.edgsel.Set(k, from.edgsel[c.side]);
    }
    for (int mp = -NUM_HIDDENMAPS; mp < m.MNum(); ++mp) {
        MNMap* map = m.M(mp);
        if (!map || !map->Used() || map->numf() != m.numf())
            continue;
        // Collected apart for the same reason: overwriting the target's map face early would lose
        // corners still to be read.
        MNMapFace mf;
        mf.deg = joined.deg;
        for (const MNCorner& c : outline)
            mf.tv.push_back(map->f[c.face].tv[c.side]);
        map->f[target] = std::move(mf);
    }
    m.f[target] = std::move(joined);
}
