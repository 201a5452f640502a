/*
 * Reads and changes flags on vertices, edges and faces, and carries them from one level to
 * another. Propagation walks the stored adjacency once, counts for each target how many neighbours
 * it has and how many are flagged, and only then changes targets. Selection of an edge is set on
 * the edge itself, but visibility is kept on the sides of its faces, so the two setters work
 * differently.
 */
#include "host/poly/MNMesh.h"

namespace {

// How many live neighbours of the source level each target component has, and how many of them
// carry the source flag. Adjacency is read where it is stored: face corners and edge ends.
struct FlagCounts {
    std::vector<int> touching, flagged;
    void add(int to, bool isFlagged) {
        ++touching[to];
        if (isFlagged)
            ++flagged[to];
    }
};

// An unknown level has size 0, which makes propagation return without doing anything.
int levelSize(const MNMesh& m, int level) {
    switch (level) {
        case MNM_SL_VERTEX:
            return m.numv();
        case MNM_SL_EDGE:
            return m.nume();
        case MNM_SL_FACE:
            return m.numf();
        default:
            return 0;
    }
}

bool liveFlag(const MNFlagged& c, DWORD fl) {
    return !c.GetFlag(MN_DEAD) && c.GetFlag(fl);
}

// Walks every live face corner and edge end once, pairing a component of level a with one of
// level b; visit(a index, b index).
template <class Visit>
void eachIncidence(const MNMesh& m, int a, int b, Visit visit) {
    // Tries the stored pair both ways round, so that one walk serves either direction of a level
    // pair and visit gets the level a index first.
    auto pair = [&](int la, int ia, int lb, int ib) {
        if (la == a && lb == b)
            visit(ia, ib);
        else if (la == b && lb == a)
            visit(ib, ia);
    };
    for (int fi = 0; fi < m.numf(); ++fi) {
        const MNFace& face = m.f[fi];
        if (face.GetFlag(MN_DEAD))
            continue;
        for (int j = 0; j < face.deg; ++j) {
            pair(MNM_SL_FACE, fi, MNM_SL_VERTEX, face.vtx[j]);
            if (face.edg[j] >= 0 && face.edg[j] < m.nume())
                pair(MNM_SL_FACE, fi, MNM_SL_EDGE, face.edg[j]);
        }
    }
    for (int ei = 0; ei < m.nume(); ++ei) {
        const MNEdge& edge = m.e[ei];
        if (edge.GetFlag(MN_DEAD))
            continue;
        pair(MNM_SL_EDGE, ei, MNM_SL_VERTEX, edge.v1);
        pair(MNM_SL_EDGE, ei, MNM_SL_VERTEX, edge.v2);
    }
}

const MNFlagged& component(const MNMesh& m, int level, int i) {
    switch (level) {
        case MNM_SL_VERTEX:
            return m.v[i];
        case MNM_SL_EDGE:
            return m.e[i];
        default:
            return m.f[i];
    }
}

MNFlagged& component(MNMesh& m, int level, int i) {
    // The const removed here was only added for the call, as m itself is not const.
    return const_cast<MNFlagged&>(component(static_cast<const MNMesh&>(m), level, i));
}

}  // namespace

bool MNMesh::getFacesByFlag(BitArray& set, DWORD fl) const {
    set.SetSize(numf());
    bool any = false;
    for (int i = 0; i < numf(); ++i)
        if (f[i].GetFlag(fl)) {
            set.Set(i);
            any = true;
        }
    return any;
}

void MNMesh::ClearVFlags(DWORD fl) {
    for (MNVert& x : v)
        x.ClearFlag(fl);
}

void MNMesh::ClearEFlags(DWORD fl) {
    for (MNEdge& x : e)
        x.ClearFlag(fl);
}

void MNMesh::ClearFFlags(DWORD fl) {
    for (MNFace& x : f)
        x.ClearFlag(fl);
}

int MNMesh::PropegateComponentFlags(int slTo, DWORD flTo, int slFrom, DWORD flFrom, bool ampersand,
                                    bool set) {
    int toCount = levelSize(*this, slTo);
    if (slTo == slFrom || toCount == 0 || levelSize(*this, slFrom) == 0)
        return 0;
    FlagCounts counts{std::vector<int>(toCount, 0), std::vector<int>(toCount, 0)};
    eachIncidence(*this, slTo, slFrom, [&](int to, int from) {
        counts.add(to, liveFlag(component(*this, slFrom, from), flFrom));
    });
    int changed = 0;
    for (int i = 0; i < toCount; ++i) {
        MNFlagged& c = component(*this, slTo, i);
        if (c.GetFlag(MN_DEAD))
            continue;
        // For a quad with three flagged corners, touching is 4 and flagged is 3: enough for the
        // any test, not for the ampersand test. The check for above 0 keeps a target without
        // neighbours from passing as 0 of 0.
        bool hit = ampersand ? counts.touching[i] > 0 && counts.flagged[i] == counts.touching[i]
                             : counts.flagged[i] > 0;
        // Targets that miss are left alone, not cleared, and those already in the wanted state are
        // not counted in the result.
        if (!hit || c.GetFlag(flTo) == set)
            continue;
        c.SetFlag(flTo, set);
        ++changed;
    }
    return changed;
}

void MNMesh::SetEdgeVis(int ee, bool vis) {
    if (ee < 0 || ee >= nume())
        return;
    // f2 is -1 on a border edge; otherwise both faces get the same value so that their sides
    // agree.
    for (int fi : {e[ee].f1, e[ee].f2}) {
        if (fi < 0)
            continue;
        int j = f[fi].EdgeIndex(ee);
        if (j >= 0)
            f[fi].visedg.Set(j, vis);
    }
}

void MNMesh::SetEdgeSel(int ee, bool sel) {
    if (ee >= 0 && ee < nume())
        e[ee].SetFlag(MN_SEL, sel);
}
