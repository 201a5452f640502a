#pragma once

#include <map>
#include <utility>
#include <vector>

// Quick tallies over a triangle set, for checks that need no exact geometry.
namespace checks {

// Counts every directed edge of a triangle set, by vertex index. The set is closed when each
// edge is used as often in one direction as in the other.
class EdgeTally {
public:
    void add(int a, int b, int c);
    // The edges used more often than their reverse, with the difference.
    std::vector<std::pair<std::pair<int, int>, int>> unmatched() const;
    bool closed() const { return unmatched().empty(); }

private:
    std::map<std::pair<int, int>, int> uses_;
};

// Signed volume enclosed by triangles, positive for outward winding. The tetrahedra are taken
// against the first corner added rather than the origin, so that a small piece far from the
// origin keeps its digits.
class VolumeSum {
public:
    void add(const double (&a)[3], const double (&b)[3], const double (&c)[3]);
    double volume() const { return sum_ / 6.0; }

private:
    bool anchored_ = false;
    double origin_[3] = {0, 0, 0};
    double sum_ = 0.0;
};

}  // namespace checks
