#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Mesh;

// Whether a set of pieces is a sound fracture: each piece a closed solid wound outward, and
// together as large as what was broken.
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

struct PieceTally {
    EdgeTally edges;
    VolumeSum volume;
};

struct Expectation {
    int fewestPieces = 1;
    std::optional<double> volume;  // what the pieces must add up to
    double tolerance = 1e-3;       // relative volume error allowed
};

struct Verdict {
    int pieces = 0;
    int open = 0;
    int inverted = 0;
    double volume = 0.0;
    std::optional<double> error;  // relative volume error, when a volume was expected
    bool good = false;
};

Verdict judge(const std::vector<PieceTally>& pieces, const Expectation& expect);
// One line: "N pieces, O open, I inside out[, volume error E]".
std::string describe(const Verdict& verdict);

// The faces of a host mesh grouped into pieces; faces whose group is negative are left out.
std::vector<PieceTally> tallyPieces(const Mesh& mesh, const std::vector<int>& faceGroup);
// Each face's connected part, by shared vertex index, numbered from 0 in order of first face.
std::vector<int> facesByPart(const Mesh& mesh);
// The signed volume of all of a host mesh's faces.
double meshVolume(const Mesh& mesh);

}  // namespace checks
