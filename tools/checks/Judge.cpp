/*
 * Turns a fracture into a verdict by running the steps in a fixed order over one PieceFacts per
 * piece, then comparing the total volume with the expected one. Findings are counted per cause,
 * and the judged causes together with the piece count settle whether the verdict is good. The rest
 * maps causes to names, for choosing them on the command line and for the text report.
 */
#include "tools/checks/Judge.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>
#include <stdexcept>

#include "tools/checks/Steps.h"

namespace checks {

namespace steps {

std::string pieceLabel(const Fracture& f, int piece) {
    return "piece " + std::to_string(piece) + " \"" + f.pieces[piece].name + "\"";
}

std::string pointText(const Point& p) {
    std::string out = "(";
    for (int k = 0; k < 3; ++k) {
        char buf[32];
        // to_chars writes the shortest text that reads back as the same double, so a reported
        // point can be found exactly in the input.
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, p[k]);
        out.append(buf, ec == std::errc() ? end : buf);
        out += k < 2 ? " " : ")";
    }
    return out;
}

// Keeps the example of the first call only, while count may add many at once, such as all the bad
// edges of one piece.
void note(Finding& finding, const std::string& example, int count) {
    if (finding.count == 0)
        finding.first = example;
    finding.count += count;
}

namespace {

// A piece as a sorted list of its triangles, each turned to start at its least corner, so that
// the same piece written in another order compares equal.
std::vector<std::array<Point, 3>> canonical(const Fracture& f, const Piece& piece) {
    std::vector<std::array<Point, 3>> out;
    for (const Tri& t : piece.tris) {
        std::array<Point, 3> c = {f.points[t[0]], f.points[t[1]], f.points[t[2]]};
        // Rotating keeps the winding: b c a and a b c compare equal, but the reversed a c b does
        // not. Coordinates must match exactly.
        std::rotate(c.begin(), std::min_element(c.begin(), c.end()), c.end());
        out.push_back(c);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

void checkKeptPieces(const Fracture& f, const Fracture& undamaged, Verdict& v) {
    std::set<std::vector<std::array<Point, 3>>> known;
    for (const Piece& p : undamaged.pieces)
        known.insert(canonical(undamaged, p));
    for (size_t p = 0; p < f.pieces.size(); ++p)
        if (!known.count(canonical(f, f.pieces[p])))
            note(v[Cause::kNotAPiece], pieceLabel(f, static_cast<int>(p)));
}

}  // namespace steps

Verdict judge(const Fracture& f, const Expectation& expect) {
    Verdict v;
    v.pieces = static_cast<int>(f.pieces.size());
    // Sized up front because checkTopology writes facts by piece index; it also fills the shells,
    // so it has to run before steps that read them.
    std::vector<steps::PieceFacts> facts(f.pieces.size());
    steps::checkTopology(f, expect.older, facts, v);
    steps::checkZeroArea(f, facts, v);
    if (expect.older)
        steps::checkWholeVolumes(f, facts, v);
    else
        steps::checkWinding(f, facts, v);
    steps::checkCrossings(f, facts, v);
    if (expect.undamaged)
        steps::checkKeptPieces(f, *expect.undamaged, v);
    v.volume = totalVolume(f);
    if (expect.volume) {
        // With 2 expected, a total of 1.99999 gives -5e-6, within the default tolerance. When 0 is
        // expected there is nothing to divide by, so the volume itself serves as the error.
        v.error = *expect.volume != 0.0 ? v.volume / *expect.volume - 1.0 : v.volume;
        if (std::fabs(*v.error) > expect.tolerance) {
            char text[64];
            std::snprintf(text, sizeof text, "%.9g, not %.9g", v.volume, *expect.volume);
            steps::note(v[Cause::kVolume], text);
        }
    }
    v.judged = expect.judged;
    // Causes that are not judged keep their counts for the report but cannot make the verdict bad.
    v.good = v.pieces >= expect.fewestPieces;
    for (int c = 0; c < kCauses; ++c)
        v.good = v.good && (!v.judged[c] || v.causes[c].count == 0);
    return v;
}

namespace {

// Each cause's report name and its short name on the command line, in the order of Cause.
struct CauseNames {
    const char* report;
    const char* key;
};
// Indexed by the value of Cause, so the rows must follow the enum's order, and a new cause needs a
// row here as well as a larger kCauses.
constexpr CauseNames kCauseNames[kCauses] = {
    {"open or non-manifold edges", "edge"},
    {"non-manifold vertices", "vertex"},
    {"inverted", "inverted"},
    {"zero-area triangles", "zero-area"},
    {"self-intersections", "self-intersection"},
    {"overlapping pairs", "overlap"},
    {"volume", "volume"},
    {"not a piece of the undamaged run", "kept"},
};

}  // namespace

const char* causeName(Cause c) {
    return kCauseNames[static_cast<int>(c)].report;
}

bool causeByKey(const std::string& key, Cause& out) {
    for (int c = 0; c < kCauses; ++c)
        if (key == kCauseNames[c].key) {
            out = static_cast<Cause>(c);
            return true;
        }
    return false;
}

void judgeOnly(const std::vector<std::string>& keys, Expectation& expect) {
    // Everything is cleared first, so an empty list judges no cause. An unknown key throws after
    // expect has already been changed.
    expect.judged.fill(false);
    for (const std::string& key : keys) {
        Cause c{};
        if (!causeByKey(key, c))
            throw std::invalid_argument("no cause is called " + key);
        expect.judged[static_cast<int>(c)] = true;
    }
}

std::string describe(const Verdict& v) {
    std::string out = std::to_string(v.pieces) + " pieces, " + (v.good ? "sound" : "unsound");
    if (v.error) {
        char text[32];
        std::snprintf(text, sizeof text, "%+.1e", *v.error);
        out += std::string(", volume error ") + text;
    }
    for (int c = 0; c < kCauses; ++c) {
        const Finding& finding = v.causes[c];
        if (finding.count)
            out += "\n  " + std::string(causeName(static_cast<Cause>(c))) +
                   (v.judged[c] ? "" : " (not judged)") + ": " + std::to_string(finding.count) +
                   ", first: " + finding.first;
    }
    return out;
}

}  // namespace checks
