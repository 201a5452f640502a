#include "shatter/lattice/TetraJitter.h"

#include <algorithm>
#include <cmath>

#include "mesh/parallel/KXParallel.h"

namespace Kalvex::Shatter {

namespace {

// A tetrahedron stays sound while it keeps this share of the volume it has unmoved. Its edges
// are bounded by the cell and the jitter, so a bounded volume also bounds its heights and its
// sides' areas away from zero: the cuts it makes stay well apart.
constexpr double kMinVolumeShare = 0.25;
// Each round halves the offsets of the corners of unsound tetrahedra; after this many rounds
// they are dropped, which always leaves the unmoved, sound tetrahedron.
constexpr int kMaxHalvings = 8;
// Corners the grid meant to lie on a side of the lattice box may miss it by their rounding.
constexpr float kOnBoxSlack = 1e-5f;

using Corners = std::array<int, 4>;
using Triple = std::array<int, 3>;

std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}

// Of the corners a jitter could carry over a side of the lattice box (those within reach of
// it), the ones on the grid's outer sides: sides that only one tetrahedron has. Every
// tetrahedron at such a corner takes part, so each of its sides is counted as often as the grid
// has it.
std::vector<char> outerCorners(const std::vector<Corners>& tetrahedra,
                               const std::vector<char>& nearBox) {
    std::vector<Triple> sides;
    for (const Corners& c : tetrahedra) {
        if (!std::any_of(c.begin(), c.end(), [&](int v) { return nearBox[at(v)] != 0; }))
            continue;
        for (const auto& side : kTetraFaceVertices) {
            Triple t = {c[at(side[0])], c[at(side[1])], c[at(side[2])]};
            std::sort(t.begin(), t.end());
            sides.push_back(t);
        }
    }
    std::sort(sides.begin(), sides.end());
    std::vector<char> outer(nearBox.size(), 0);
    for (std::size_t i = 0; i < sides.size();) {
        std::size_t j = i + 1;
        while (j < sides.size() && sides[j] == sides[i])
            ++j;
        if (j - i == 1) {
            for (int v : sides[i])
                outer[at(v)] = nearBox[at(v)];
        }
        i = j;
    }
    return outer;
}

// Every outer side of the unmoved grid lies beyond one side of the lattice box: it borders a
// cell the walk left out because that cell lies beyond it. A corner on the grid's outside that
// lies beyond (or on) a side of the box does not move back over that side, so each outer side
// keeps all its corners, and with them itself, beyond the side it lay beyond.
void keepOuterSidesOutside(std::vector<KXPoint3>& offsets, const std::vector<KXPoint3>& places,
                           const std::vector<Corners>& tetrahedra, const KXBBox& box) {
    float reach = 0.0f, jitter = 0.0f;
    for (int k = 0; k < 3; ++k)
        reach = std::max({reach, std::abs(box.pmin[k]), std::abs(box.pmax[k])});
    for (const KXPoint3& d : offsets)
        jitter = std::max({jitter, std::abs(d.x), std::abs(d.y), std::abs(d.z)});
    const float slack = kOnBoxSlack * reach;
    const float within = jitter + slack;
    std::vector<char> nearBox(places.size(), 0);
    for (std::size_t v = 0; v < places.size(); ++v) {
        for (int k = 0; k < 3; ++k) {
            const float p = places[v][k];
            if (std::abs(p - box.pmax[k]) <= within || std::abs(p - box.pmin[k]) <= within)
                nearBox[v] = 1;
        }
    }
    const std::vector<char> outer = outerCorners(tetrahedra, nearBox);
    for (std::size_t v = 0; v < offsets.size(); ++v) {
        if (!outer[v])
            continue;
        for (int k = 0; k < 3; ++k) {
            const float p = places[v][k];
            float& d = offsets[v][k];
            if (p >= box.pmax[k] - slack)
                d = std::max(d, std::min(0.0f, box.pmax[k] - p));
            if (p <= box.pmin[k] + slack)
                d = std::min(d, std::max(0.0f, box.pmin[k] - p));
        }
    }
}

class Settler {
public:
    Settler(Lattice& lattice, std::vector<KXPoint3> offsets)
        : lattice_(lattice), offsets_(std::move(offsets)), tetrahedra_(gridTetrahedra(lattice)) {
        places_.reserve(lattice.vertices.size());
        for (const LatticeVertex& v : lattice.vertices)
            places_.push_back(v.gridPos);
        unmoved_.resize(tetrahedra_.size());
        for (std::size_t t = 0; t < tetrahedra_.size(); ++t)
            unmoved_[t] = volumeOf(tetrahedra_[t]);
    }

    void settle(const KXBBox& box) {
        keepOuterSidesOutside(offsets_, places_, tetrahedra_, box);
        std::vector<float> share(places_.size(), 1.0f);
        for (std::size_t v = 0; v < places_.size(); ++v)
            move(v, 1.0f);
        for (int round = 1;; ++round) {
            const std::vector<char> unsound = unsoundTetrahedra();
            bool changed = false;
            std::vector<char> drawn(places_.size(), 0);
            for (std::size_t t = 0; t < tetrahedra_.size(); ++t) {
                if (!unsound[t])
                    continue;
                for (int v : tetrahedra_[t]) {
                    if (drawn[at(v)] || share[at(v)] == 0.0f)
                        continue;
                    drawn[at(v)] = 1;
                    share[at(v)] = round < kMaxHalvings ? share[at(v)] * 0.5f : 0.0f;
                    move(at(v), share[at(v)]);
                    changed = true;
                }
            }
            if (!changed)
                return;
        }
    }

private:
    void move(std::size_t v, float share) {
        lattice_.vertices[v].gridPos = places_[v] + offsets_[v] * share;
    }

    double volumeOf(const Corners& c) const {
        const auto& v = lattice_.vertices;
        return orientedVolume6(v[at(c[0])].gridPos, v[at(c[1])].gridPos, v[at(c[2])].gridPos,
                               v[at(c[3])].gridPos);
    }

    std::vector<char> unsoundTetrahedra() const {
        std::vector<char> unsound(tetrahedra_.size(), 0);
        parallelForEach(0, static_cast<int>(tetrahedra_.size()), [&](int t) {
            const std::size_t i = at(t);
            unsound[i] = volumeOf(tetrahedra_[i]) < kMinVolumeShare * unmoved_[i] ? 1 : 0;
        });
        return unsound;
    }

    Lattice& lattice_;
    std::vector<KXPoint3> offsets_;
    std::vector<KXPoint3> places_;
    std::vector<Corners> tetrahedra_;
    std::vector<double> unmoved_;
};

}  // namespace

double orientedVolume6(const KXPoint3& p0, const KXPoint3& p1, const KXPoint3& p2,
                       const KXPoint3& p3) {
    const double a[3] = {double(p1.x) - p0.x, double(p1.y) - p0.y, double(p1.z) - p0.z};
    const double b[3] = {double(p2.x) - p0.x, double(p2.y) - p0.y, double(p2.z) - p0.z};
    const double c[3] = {double(p3.x) - p0.x, double(p3.y) - p0.y, double(p3.z) - p0.z};
    // The tables list each tetrahedron's corners clockwise seen from its fourth corner.
    return -(c[0] * (a[1] * b[2] - a[2] * b[1]) + c[1] * (a[2] * b[0] - a[0] * b[2]) +
             c[2] * (a[0] * b[1] - a[1] * b[0]));
}

std::vector<Corners> gridTetrahedra(const Lattice& lattice) {
    const bool cubes = lattice.subtype == kTetraCubes;
    const int perCell = cubes ? kTetrahedraPerCube : kTetrahedraPerDensityCell;
    std::vector<Corners> tetrahedra;
    tetrahedra.reserve(static_cast<std::size_t>(lattice.getNumCellsForStats()));
    for (const auto& [x, plane] : lattice.grid)
        for (const auto& [y, row] : plane)
            for (const auto& [z, cell] : row)
                for (int k = 0; k < perCell; ++k) {
                    const int* table = cubes ? kCubeTetrahedra[k] : kDensityTetrahedra[k];
                    tetrahedra.push_back({cell[at(table[0])], cell[at(table[1])],
                                          cell[at(table[2])], cell[at(table[3])]});
                }
    return tetrahedra;
}

void settleJitter(Lattice& lattice, std::vector<KXPoint3> offsets, const KXBBox& box) {
    Settler(lattice, std::move(offsets)).settle(box);
}

}  // namespace Kalvex::Shatter
