#include "tools/sweep/Case.h"

#include <exception>
#include <vector>

#include "host/mesh/Mesh.h"
#include "shatter/api/IKXShatter.h"
#include "tools/checks/PieceChecks.h"
#include "tools/sweep/Damage.h"
#include "tools/sweep/Settings.h"
#include "tools/sweep/Shapes.h"

using namespace Kalvex;

namespace sweep {
namespace {

// Each case draws from its own generator, so that one case can be run again alone.
Random caseRandom(uint64_t seed, int index) {
    std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32),
                      static_cast<uint32_t>(index)};
    return Random(seq);
}

checks::Verdict checkPieces(IKXShatter::ShatterHandle& h, double volume) {
    Mesh pieces;
    std::vector<BitArray> groups;
    IKXShatter::Explode(h, 0, false, false, pieces, groups);
    std::vector<int> faceGroup(static_cast<size_t>(pieces.getNumFaces()), -1);
    for (size_t g = 0; g < groups.size(); ++g)
        for (int f = 0; f < groups[g].GetSize() && f < pieces.getNumFaces(); ++f)
            if (groups[g][f])
                faceGroup[static_cast<size_t>(f)] = static_cast<int>(g);
    checks::Expectation expect;
    expect.volume = volume;
    return checks::judge(checks::tallyPieces(pieces, faceGroup), expect);
}

}  // namespace

Outcome runCase(uint64_t seed, int index) {
    Random rng = caseRandom(seed, index);
    Outcome out;
    std::string shape, harm;
    Soup soup = soundShape(rng, shape);
    const bool damaged = damage(soup, rng, harm);
    Mesh mesh = soup.toMesh();
    const double volume = checks::meshVolume(mesh);
    IKXShatter::ShatterHandle h = IKXShatter::New(mesh, 0, true);
    const Drawn drawn = drawSettings(h, soup, rng);
    out.line = "case " + std::to_string(index) + ": " + shape + (damaged ? " (" + harm + ")" : "") +
               ", " + drawn.text + ": ";
    try {
        Interval valid = FOREVER;
        if (!IKXShatter::Modify(h, 0, valid)) {
            out.line += "no result";
            out.result = damaged ? Result::kRan : Result::kFailed;
            return out;
        }
    } catch (const KalvexException& e) {
        out.line += std::string("refused: ") + e.what();
        out.result = damaged ? Result::kRefused : Result::kFailed;
        return out;
    }
    if (damaged) {
        out.line += "ran";
        out.result = Result::kRan;
        return out;
    }
    const checks::Verdict verdict = checkPieces(h, volume);
    out.line += checks::describe(verdict);
    out.result = verdict.good || !drawn.keepsVolume ? Result::kSound : Result::kFailed;
    return out;
}

}  // namespace sweep
