#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <vector>

#include "shatter/clusters/ClusterCutter.h"
#include "shatter/clusters/ClusterLevel.h"

namespace Kalvex::Shatter {

using ClusterIt = std::list<Cluster>::iterator;

// Clusters under this many elements are never cut, and a cut's pieces under it join a
// neighbouring piece.
inline constexpr int kMinCutElements = 8;

// The cutting surfaces of both cut kinds: grid cells, noise settings and the degree.
inline constexpr float kCutCell = 5.0f;
inline constexpr float kCutNoiseGain = 1.0f;
inline constexpr int kCutNoiseOctaves = 6;
inline constexpr float kDegreesToRadians = 0.017453292f;
inline constexpr float kCutPi = 3.14159265f;
// The noise scale setting as a factor of the size of what is cut: 5 at a setting of 1.
inline float cutNoiseScale(float setting) {
    return (setting - 1.0f) * 4.5454545f + 5.0f;
}

// The eight corners of a box: min, the bottom face around from it, then the top face.
std::array<KXPoint3, 8> boxCorners(const KXBBox& box);

// Readies a placed cutter for side tests: its box and triangle tree.
void prepareCutter(ClusterCutter& cutter);

// Cuts clusters of one level by cutting surfaces. A cut groups the cluster's elements into
// connected pieces by the side of the surface their centres lie on; small and undecided pieces
// join a neighbouring piece, and the cluster counts as divided only when two or more remain.
class ClusterCuts {
public:
    // numElements bounds the element ids; smooth runs border smoothing over each cut's pieces.
    ClusterCuts(ClusterLevel& level, int numElements, bool smooth);

    // Appends the pieces to the level and returns the first, with c's elements joined to them
    // and c's own list untouched; returns the level's end, c unchanged, when c was not divided.
    ClusterIt cut(Cluster& c, const ClusterCutter& cutter);
    // As cut, but c takes over the last piece; the other pieces are stamped with pass and
    // appended to candidates.
    ClusterIt cutInPlace(Cluster& c, const ClusterCutter& cutter, int pass,
                         std::vector<Cluster*>& candidates);

private:
    bool liesOnOneSide(const Cluster& c, const ClusterCutter& cutter) const;
    void classify(const Cluster& c, const ClusterCutter& cutter);
    std::list<Cluster> buildPieces(Cluster& c);
    void absorbSmallPieces(std::list<Cluster>& pieces, const Cluster& c);

    ClusterLevel& level_;
    int mask_;
    bool smooth_;
    // Side of each element's centre by id, written for the elements of the cluster being cut
    // before any of them is read; kept between cuts so a cut costs only its own elements.
    std::vector<int8_t> sides_;
};

// The first step of the radial and halving kinds: each parent cluster that passes the damage
// gate is split into its connected parts inside and outside the gizmo (the unit box mapped by
// gizmo); parts of fewer than 8 elements join a neighbouring cluster of the level.
void separateByGizmo(ClusterLevel& level, const KXMatrix4& gizmo, bool useDamage);

}  // namespace Kalvex::Shatter
