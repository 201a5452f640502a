/*
 * Accumulates triangles one by one, as directed edge counts or as signed volumes about the first
 * corner added.
 */
#include "tools/checks/PieceChecks.h"

namespace checks {

void EdgeTally::add(int a, int b, int c) {
    ++uses_[{a, b}];
    ++uses_[{b, c}];
    ++uses_[{c, a}];
}

std::vector<std::pair<std::pair<int, int>, int>> EdgeTally::unmatched() const {
    std::vector<std::pair<std::pair<int, int>, int>> out;
    for (const auto& [edge, count] : uses_) {
        auto reverse = uses_.find({edge.second, edge.first});
        int back = reverse == uses_.end() ? 0 : reverse->second;
        // With (1,2) used three times and (2,1) once, only (1,2) is listed, with 2; equal counts
        // list neither.
        if (count > back)
            out.push_back({edge, count - back});
    }
    return out;
}

void VolumeSum::add(const double (&a)[3], const double (&b)[3], const double (&c)[3]) {
    if (!anchored_) {
        for (int k = 0; k < 3; ++k)
            origin_[k] = a[k];
        anchored_ = true;
    }
    double p[3], q[3], r[3];
    for (int k = 0; k < 3; ++k) {
        p[k] = a[k] - origin_[k];
        q[k] = b[k] - origin_[k];
        r[k] = c[k] - origin_[k];
    }
    // Six times the tetrahedron's signed volume; volume() divides by 6.
    sum_ += p[0] * (q[1] * r[2] - q[2] * r[1]) - p[1] * (q[0] * r[2] - q[2] * r[0]) +
            p[2] * (q[0] * r[1] - q[1] * r[0]);
}

}  // namespace checks
