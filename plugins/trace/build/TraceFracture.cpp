/*
 * Splits the interior pixels into random pieces and cuts them apart in the mesh. fractureInterior
 * builds a Grower, which lists the interior pixels, shuffles them as seeds and grows a piece from
 * each seed still free; detachGroups then reads the finished pieces and cuts them loose in
 * batches. A pixel is free while the bit of its first face is set in available_, and its record in
 * rows holds the id of the piece that took it. Shuffle and growth draw from the same runtime
 * generator, so their order decides which pieces a seed gives.
 */
#include "plugins/trace/build/TraceFracture.h"

#include <algorithm>
#include <cmath>

#include "host/runtime/CRand.h"
#include "plugins/trace/build/TraceBorder.h"

namespace trace {

namespace {

// The eight neighbours in the order pieces grow: left, then round clockwise from up-left.
constexpr int kStepColumn[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
constexpr int kStepRow[8] = {0, -1, -1, -1, 0, 1, 1, 1};

struct Cell {
    int column, row;
};

struct Region {
    std::vector<Cell> pixels;
};

class Grower {
public:
    Grower(const Mesh& mesh, const BitArray& interior, std::vector<std::vector<TracePixel>>& rows,
           int width, int height)
        : rows_(rows), width_(width), height_(height), available_(mesh.getNumFaces()) {
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c) {
                TracePixel& px = rows_[r][c];
                // Ids of an earlier run are wiped for exterior pixels too, since neighbours()
                // takes any id from 0 up as a piece.
                px.region = -1;
                if (interior[px.firstFace]) {
                    available_.Set(px.firstFace);
                    candidates_.push_back({c, r});
                }
            }
        remaining_ = static_cast<int>(candidates_.size());
    }

    void shuffle() {
        for (size_t i = 1; i < candidates_.size(); ++i) {
            // Fisher-Yates: position i swaps with a position drawn from 0 to i, which may be i
            // itself.
            auto r = static_cast<size_t>(uniformDraw(static_cast<int>(i + 1)));
            if (r != i)
                std::swap(candidates_[i], candidates_[r]);
        }
    }

    bool grow(const FractureSettings& s, TraceProgress& progress) {
        for (const Cell& seed : candidates_) {
            // A seed taken by an earlier piece is skipped. As every candidate gets its turn, no
            // interior pixel ends without a piece unless Esc stops the loop.
            if (available_[pixel(seed).firstFace]) {
                auto id = static_cast<int>(regions_.size());
                regions_.emplace_back();
                take(seed, id);
                if (!growRegion(id, target(s), progress))
                    return false;
            }
            if (!progress.poll())
                return false;
        }
        return true;
    }

    const std::vector<Region>& regions() const { return regions_; }

    // Regions that touch each one, sorted.
    std::vector<std::vector<int>> neighbours() const {
        std::vector<std::vector<int>> out(regions_.size());
        for (size_t k = 0; k < regions_.size(); ++k) {
            for (const Cell& p : regions_[k].pixels)
                forNeighbours(p, [&](const Cell& q) {
                    int other = pixel(q).region;
                    if (other >= 0 && other != static_cast<int>(k))
                        out[k].push_back(other);
                });
            std::sort(out[k].begin(), out[k].end());
            out[k].erase(std::unique(out[k].begin(), out[k].end()), out[k].end());
        }
        return out;
    }

    const TracePixel& pixel(const Cell& c) const { return rows_[c.row][c.column]; }

private:
    TracePixel& pixel(const Cell& c) { return rows_[c.row][c.column]; }

    template <class Fn>
    void forNeighbours(const Cell& p, Fn fn) const {
        for (int k = 0; k < 8; ++k) {
            Cell q{p.column + kStepColumn[k], p.row + kStepRow[k]};
            if (q.column >= 0 && q.column < width_ && q.row >= 0 && q.row < height_)
                fn(q);
        }
    }

    void take(const Cell& c, int id) {
        TracePixel& px = pixel(c);
        px.region = id;
        available_.Clear(px.firstFace);
        regions_[id].pixels.push_back(c);
        --remaining_;
    }

    int target(const FractureSettings& s) {
        int e = s.count;
        if (s.variation >= 1) {
            float spread = (static_cast<float>(s.variation) * 0.01f) * static_cast<float>(s.count);
            // A count of 30 with variation 30 gives a spread of 9 pixels. With variation below 1
            // nothing is drawn here.
            float d = spreadDraw(spread, crt::rand());
            e = s.count + static_cast<int>(std::lround(d));
        }
        return std::max(e, 1);
    }

    // Whole rings of free neighbours join until the piece reaches its target.
    bool growRegion(int id, int target, TraceProgress& progress) {
        size_t ringStart = 0;
        // A ring is not cut short, so a piece can pass its target: with target 5 and eight free
        // neighbours, the seed's first ring makes it 9 pixels.
        while (static_cast<int>(regions_[id].pixels.size()) < target) {
            size_t ringEnd = regions_[id].pixels.size();
            for (size_t i = ringStart; i < ringEnd; ++i) {
                // A copy, not a reference: take() appends to this same vector and may move its
                // storage.
                Cell p = regions_[id].pixels[i];
                forNeighbours(p, [&](const Cell& q) {
                    if (available_[pixel(q).firstFace])
                        take(q, id);
                });
            }
            // Stops when the ring added nothing. With a single pixel left free it stops too, and
            // that pixel becomes a piece of its own when its turn as seed comes.
            if (regions_[id].pixels.size() == ringEnd || remaining_ < 2)
                break;
            if (!progress.poll())
                return false;
            ringStart = ringEnd;
        }
        return true;
    }

    std::vector<std::vector<TracePixel>>& rows_;
    int width_, height_;
    BitArray available_;
    std::vector<Cell> candidates_;
    std::vector<Region> regions_;
    int remaining_ = 0;
};

// Groups pieces that touch no other piece of their group and detaches each group at once.
void detachGroups(Mesh& mesh, const Grower& grower) {
    const auto& regions = grower.regions();
    auto touching = grower.neighbours();
    std::vector<int> group(regions.size(), -1);
    for (size_t k = 0; k < regions.size(); ++k) {
        if (group[k] >= 0)
            continue;
        auto id = static_cast<int>(k);
        group[k] = id;
        std::vector<size_t> members{k};
        // A later piece joins unless one of its neighbours is already in the group. For pieces 0,
        // 1, 2 in a row, 0 and 2 share the first group and 1 gets the second, so two detach calls
        // serve three pieces.
        for (size_t l = k + 1; l < regions.size(); ++l) {
            if (group[l] >= 0)
                continue;
            bool touches = std::any_of(touching[l].begin(), touching[l].end(),
                                       [&](int other) { return group[other] == id; });
            if (!touches) {
                group[l] = id;
                members.push_back(l);
            }
        }
        BitArray faces(mesh.getNumFaces());
        for (size_t m : members)
            for (const Cell& c : regions[m].pixels) {
                int f = grower.pixel(c).firstFace;
                faces.Set(f);
                faces.Set(f + 1);
            }
        detachFaceSet(mesh, faces);
    }
}

}  // namespace

int uniformDraw(int k) {
    if (k <= 1)
        return 0;
    auto range = static_cast<uint64_t>(k);
    for (;;) {
        uint64_t value = 0, mask = 0;
        // Each pass appends 15 random bits; mask is the largest value they can form.
        while (mask < range - 1) {
            value = (value << 15) + static_cast<uint64_t>(crt::rand());
            mask = (mask << 15) + crt::RAND_MAX_VALUE;
        }
        // Rejects the incomplete last block of values, which would favour small results. For k = 3
        // and one draw up to 32767, the values 32766 and 32767 are drawn again; for k = 4 the
        // values divide evenly and all pass.
        if (value / range < mask / range || mask % range == range - 1)
            return static_cast<int>(value % range);
    }
}

bool fractureInterior(Mesh& mesh, const BitArray& interiorFaces,
                      std::vector<std::vector<TracePixel>>& rows, int width, int height,
                      const FractureSettings& settings, TraceProgress& progress) {
    Grower grower(mesh, interiorFaces, rows, width, height);
    grower.shuffle();
    if (!grower.grow(settings, progress))
        return false;
    if (!grower.regions().empty())
        detachGroups(mesh, grower);
    return true;
}

}  // namespace trace
