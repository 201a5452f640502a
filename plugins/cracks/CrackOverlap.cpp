#include <nanoflann.hpp>

#include "host/runtime/CRand.h"
#include "plugins/cracks/CrackSteps.h"

// Overlap mode: exposed faces are removed only in pairs that coincide, centre on centre and
// corner on corner within the threshold (and, asked for, back to back).
namespace cracks::detail {
namespace {

// The runtime generator's range as a fraction: 1 / 32767.
constexpr float kRandScale = 0.000030518509f;

struct Entry {
    int face;
    Point3 center;
};

// The entry list as nanoflann's point cloud.
struct EntryCloud {
    const std::vector<Entry>& entries;
    size_t kdtree_get_point_count() const { return entries.size(); }
    float kdtree_get_pt(size_t i, size_t dim) const { return entries[i].center[int(dim)]; }
    template <class Box>
    bool kdtree_get_bbox(Box&) const {
        return false;
    }
};

using EntryTree =
    nanoflann::KDTreeSingleIndexAdaptor<nanoflann::L2_Simple_Adaptor<float, EntryCloud>, EntryCloud,
                                        3, uint32_t>;
constexpr size_t kLeafSize = 10;

// Faces exposed to the search, in face order. One draw per face index, whatever the face, so
// that the draws always follow face order.
std::vector<Entry> exposedFaces(MNMesh& mesh, const CrackSettings& s, const FaceCache& cache,
                                const SpareFilter& filter) {
    std::vector<Entry> entries;
    for (int i = 0; i < mesh.numf(); ++i) {
        float r = static_cast<float>(crt::rand()) * kRandScale;
        if (!Examined(mesh, cache, i))
            continue;
        mesh.f[i].SetFlag(kCrackCandidate);
        if (r <= s.keep || !filter.Spared(i))
            entries.push_back(Entry{i, cache.centers[i]});
    }
    return entries;
}

// Pairs each corner of q with the nearest unused corner of s strictly within the threshold
// (the lowest corner on a tie); false when one finds none. s may keep corners unmatched.
bool matchCorners(const MNMesh& mesh, int q, int s, float thresholdSq, std::vector<int>& partnerOfQ,
                  std::vector<char>& used) {
    const MNFace &fq = mesh.f[q], &fs = mesh.f[s];
    used.assign(fs.deg, 0);
    partnerOfQ.assign(fq.deg, -1);
    for (int j = 0; j < fq.deg; ++j) {
        const Point3& p = mesh.P(fq.vtx[j]);
        int best = -1;
        float bestD = thresholdSq;
        for (int k = 0; k < fs.deg; ++k) {
            float d = (mesh.P(fs.vtx[k]) - p).LengthSquared();
            if (!used[k] && d < bestD) {
                best = k;
                bestD = d;
            }
        }
        if (best < 0)
            return false;
        used[best] = 1;
        partnerOfQ[j] = best;
    }
    return true;
}

// Whether the matched corners run the other way round in s than in q: where s's first two
// corners sit among q's corners (q's corner count for one without a partner).
bool backToBack(const std::vector<int>& partnerOfQ) {
    int n = static_cast<int>(partnerOfQ.size());
    int p0 = n, p1 = n;
    for (int j = n - 1; j >= 0; --j) {
        if (partnerOfQ[j] == 0)
            p0 = j;
        if (partnerOfQ[j] == 1)
            p1 = j;
    }
    if (p0 == 0 && p1 > 1)
        return true;
    return p0 > p1 && !(p0 == n - 1 && p1 == 0);
}

}  // namespace

int MarkOverlaps(MNMesh& mesh, const CrackSettings& s, const FaceCache& cache,
                 const SpareFilter& filter) {
    std::vector<Entry> entries = exposedFaces(mesh, s, cache, filter);
    if (entries.size() < 2)
        return 0;
    EntryCloud cloud{entries};
    EntryTree tree(3, cloud, nanoflann::KDTreeSingleIndexAdaptorParams(kLeafSize));
    BitArray visited(mesh.numf());
    mesh.ClearFFlags(kCrackRemove);
    std::vector<int> partner(mesh.numf(), -1);
    std::vector<std::pair<uint32_t, float>> hits;
    std::vector<int> corners;
    std::vector<char> used;
    const nanoflann::SearchParams sorted(32, 0.0f, true);
    int pairs = 0;
    auto mark = [&](int a, int b) {
        visited.Set(a);
        visited.Set(b);
        mesh.f[a].SetFlag(kCrackRemove);
        mesh.f[b].SetFlag(kCrackRemove);
        ++pairs;
    };
    for (const Entry& q : entries) {
        if (visited[q.face])
            continue;
        hits.clear();
        float query[3] = {q.center.x, q.center.y, q.center.z};
        tree.radiusSearch(query, s.thresholdSq, hits, sorted);
        for (const auto& hit : hits) {
            int sf = entries[hit.first].face;
            if (visited[sf]) {
                // A face near one already paired goes with it, corners or not.
                mark(q.face, sf);
                continue;
            }
            if (sf == q.face || partner[q.face] == sf || partner[sf] == q.face)
                continue;
            partner[q.face] = sf;
            partner[sf] = q.face;
            if (!matchCorners(mesh, q.face, sf, s.thresholdSq, corners, used))
                continue;
            if (s.opposite && !backToBack(corners))
                continue;
            mark(q.face, sf);
        }
    }
    return pairs;
}

}  // namespace cracks::detail
