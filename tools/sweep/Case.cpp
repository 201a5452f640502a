#include "tools/sweep/Case.h"

#include <cstdio>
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

void writePieces(const std::string& path, const Mesh& mesh, const std::vector<int>& faceGroup) {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f)
        return;
    for (int v = 0; v < mesh.getNumVerts(); ++v)
        std::fprintf(f, "v %.9g %.9g %.9g\n", mesh.verts[v].x, mesh.verts[v].y, mesh.verts[v].z);
    int group = -2;
    for (int i = 0; i < mesh.getNumFaces(); ++i) {
        if (faceGroup[i] != group)
            std::fprintf(f, "o piece%d\n", group = faceGroup[i]);
        const Face& face = mesh.faces[i];
        std::fprintf(f, "f %u %u %u\n", face.v[0] + 1, face.v[1] + 1, face.v[2] + 1);
    }
    std::fclose(f);
}

// The pieces as the connected parts of the result: apart unless glued, and whole when glued.
checks::Verdict checkPieces(IKXShatter::ShatterHandle& h, double volume, const std::string& out) {
    Mesh pieces;
    IKXShatter::GetFinalMesh(h, pieces);
    const std::vector<int> faceGroup = checks::facesByPart(pieces);
    if (!out.empty())
        writePieces(out, pieces, faceGroup);
    checks::Expectation expect;
    expect.volume = volume;
    return checks::judge(checks::tallyPieces(pieces, faceGroup), expect);
}

}  // namespace

Outcome runCase(uint64_t seed, int index, const std::string& piecesPath) {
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
    const checks::Verdict verdict = checkPieces(h, volume, piecesPath);
    out.line += checks::describe(verdict);
    out.result = verdict.good || !drawn.keepsVolume ? Result::kSound : Result::kFailed;
    return out;
}

}  // namespace sweep
