/*
 * Runs one seeded case from start to finish: it draws a shape, perhaps damages it, gives the mesh
 * and random settings to the engine, and classifies what comes back. Shape, damage and settings
 * draw in that order from one generator, so an extra draw in an early stage changes everything
 * after it. Results from undamaged input go on to checkPieces, which groups the faces and has them
 * judged; damaged input only has to finish or be refused.
 */
#include "tools/sweep/Case.h"

#include <cstdio>
#include <exception>
#include <map>
#include <optional>
#include <vector>

#include "host/mesh/Mesh.h"
#include "shatter/api/IKXShatter.h"
#include "tools/checks/Fracture.h"
#include "tools/checks/Judge.h"
#include "tools/sweep/Damage.h"
#include "tools/sweep/Settings.h"
#include "tools/sweep/Shapes.h"

using namespace Kalvex;

namespace sweep {
namespace {

// Each case draws from its own generator, so that one case can be run again alone.
Random caseRandom(uint64_t seed, int index) {
    // A seed_seq keeps 32 bits of each value, so the 64-bit seed goes in as two halves.
    std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32),
                      static_cast<uint32_t>(index)};
    return Random(seq);
}

// Expects one group per face. A file that cannot be opened is skipped without a word, and the
// verdict does not depend on it.
void writePieces(const std::string& path, const Mesh& mesh, const std::vector<int>& faceGroup) {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f)
        return;
    // Nine significant digits are enough to read a 32-bit float back exactly.
    for (int v = 0; v < mesh.getNumVerts(); ++v)
        std::fprintf(f, "v %.9g %.9g %.9g\n", mesh.verts[v].x, mesh.verts[v].y, mesh.verts[v].z);
    // Differs from the groups checkPieces hands out, which start at 0, so the first face opens an
    // "o" block.
    int group = -2;
    for (int i = 0; i < mesh.getNumFaces(); ++i) {
        if (faceGroup[i] != group)
            std::fprintf(f, "o piece%d\n", group = faceGroup[i]);
        const Face& face = mesh.faces[i];
        // OBJ counts vertices from 1.
        std::fprintf(f, "f %u %u %u\n", face.v[0] + 1, face.v[1] + 1, face.v[2] + 1);
    }
    std::fclose(f);
}

// The pieces by the element that made each face. Glued pieces share their element's faces with
// their neighbours, so a glued result is judged whole.
checks::Verdict checkPieces(IKXShatter::ShatterHandle& h, std::optional<double> volume, bool glued,
                            const CaseOptions& options) {
    Mesh pieces;
    IKXShatter::GetFinalMesh(h, pieces);
    std::vector<int> faceGroup(static_cast<size_t>(pieces.getNumFaces()), 0);
    if (!glued) {
        std::map<int, int> groupOf;
        for (int f = 0; f < pieces.getNumFaces(); ++f) {
            const int element = IKXShatter::IKXFragment::GetElementFromFace(h, f);
            // emplace keeps an existing entry, so elements are numbered as they first appear: 7,
            // 7, 3 become groups 0, 0, 1.
            faceGroup[f] = groupOf.emplace(element, static_cast<int>(groupOf.size())).first->second;
        }
    }
    if (!options.piecesPath.empty())
        writePieces(options.piecesPath, pieces, faceGroup);
    checks::Expectation expect = options.judge;
    expect.volume = volume;
    return checks::judge(checks::fromMesh(pieces, faceGroup), expect);
}

}  // namespace

Outcome runCase(uint64_t seed, int index, const Announce& announce, const CaseOptions& options) {
    Random rng = caseRandom(seed, index);
    Outcome out;
    std::string shape, harm;
    Soup soup = soundShape(rng, shape);
    const bool damaged = damage(soup, rng, harm);
    Mesh mesh = soup.toMesh();
    // Measured on the mesh the engine receives, with all faces in one group, because a faceted
    // sphere or torus holds less than its formula says.
    const double volume =
        checks::totalVolume(checks::fromMesh(mesh, std::vector<int>(mesh.getNumFaces(), 0)));
    IKXShatter::ShatterHandle h = IKXShatter::New(mesh, 0, true);
    const Drawn drawn = drawSettings(h, soup, rng);
    out.line = "case " + std::to_string(index) + ": " + shape + (damaged ? " (" + harm + ")" : "") +
               ", " + drawn.text + ": ";
    announce(out.line);
    try {
        Interval valid = FOREVER;
        if (!IKXShatter::Modify(h, 0, valid)) {
            out.line += "no result";
            out.result = damaged ? Result::kRan : Result::kFailed;
            return out;
        }
    } catch (const KalvexException& e) {
        out.line += std::string("refused: ") + e.what() + " (" +
                    std::to_string(IKXShatter::IKXLattice::GetNumVoroPoints(h)) + " seeds, " +
                    std::to_string(IKXShatter::IKXLattice::GetNumVoroCells(h)) + " cells)";
        // An undamaged mesh may be refused only under settings that can leave no seeds.
        out.result = damaged || drawn.mayFindNoSeeds ? Result::kRefused : Result::kFailed;
        return out;
    }
    if (damaged) {
        out.line += "ran";
        out.result = Result::kRan;
        return out;
    }
    // Where the settings may change the volume, the pieces must still be closed and outward.
    const checks::Verdict verdict = checkPieces(
        h, drawn.keepsVolume ? std::optional<double>(volume) : std::nullopt, drawn.glued, options);
    // One line per case: the causes follow the verdict after semicolons.
    std::string said = checks::describe(verdict);
    // The replacement holds no line break, so each pass removes one match and the loop ends.
    for (size_t at; (at = said.find("\n  ")) != std::string::npos;)
        said.replace(at, 3, "; ");
    out.line += said;
    out.result = verdict.good ? Result::kSound : Result::kFailed;
    return out;
}

}  // namespace sweep
