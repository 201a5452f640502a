#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tools/checks/Fracture.h"

// Whether a fracture is sound the way a rigid-body simulation or a boolean needs it, judged by
// exact geometric predicates: every piece a closed, outward 2-manifold without zero-area
// triangles that crosses neither itself nor another piece, and the pieces adding up to what
// was broken.
namespace checks {

// The ways a fracture can be unsound, in the order they are reported.
enum class Cause {
    kEdge,              // an edge without exactly two faces, one each way
    kVertex,            // a vertex that joins two or more fans of faces
    kInverted,          // a piece (or one of its shells) wound inward, or of no volume
    kZeroArea,          // a triangle whose corners are collinear
    kSelfIntersection,  // two faces of a piece that meet other than at what they share
    kOverlap,           // two pieces whose interiors meet
    kVolume,            // the pieces do not add up to the input
    kNotAPiece,         // damage: a kept piece that is no piece of the undamaged run
};
constexpr int kCauses = 8;

struct Finding {
    int count = 0;
    std::string first;  // the first example found, for the report
};

struct Expectation {
    int fewestPieces = 1;
    std::optional<double> volume;         // what the pieces must add up to
    double tolerance = 1e-5;              // relative volume error allowed
    const Fracture* undamaged = nullptr;  // damage: what each kept piece must be one of
    // The older, weaker rules that some callers keep until their pieces are sound: an edge is
    // open only when used more often one way than the other, and a piece is inside out only
    // when its whole volume is negative beyond the rounding of the total.
    bool older = false;
    // The causes that make the fracture unsound; the others are still found and reported.
    std::array<bool, kCauses> judged = {true, true, true, true, true, true, true, true};
};

struct Verdict {
    int pieces = 0;
    double volume = 0.0;
    std::optional<double> error;  // relative volume error, when a volume was expected
    std::array<Finding, kCauses> causes;
    std::array<bool, kCauses> judged = {};
    bool good = false;

    Finding& operator[](Cause c) { return causes[static_cast<int>(c)]; }
    const Finding& operator[](Cause c) const { return causes[static_cast<int>(c)]; }
};

Verdict judge(const Fracture& fracture, const Expectation& expect);

// The name a cause is reported under, at the start of its line.
const char* causeName(Cause c);
// The short name of a cause on the command line ("edge", "vertex", "inverted", "zero-area",
// "self-intersection", "overlap", "volume", "kept"); false when there is none such.
bool causeByKey(const std::string& key, Cause& out);
// Judges only the causes of these short names; throws std::invalid_argument on another name.
void judgeOnly(const std::vector<std::string>& keys, Expectation& expect);
// The first line: "N pieces, sound|unsound[, volume error E]"; then one line per cause found:
// "  NAME: COUNT, first: EXAMPLE", with "(not judged)" after NAME for a cause left out.
std::string describe(const Verdict& verdict);

}  // namespace checks
