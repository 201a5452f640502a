// kalvex-check: is a fracture in an OBJ file sound, by exact predicates?
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "tools/checks/Fracture.h"
#include "tools/checks/Judge.h"

// Gathers every requirement into one Expectation, then hands the pieces to checks::judge. The exit
// status is 0 for sound pieces, 1 for unsound ones and 2 when an exception ends the run, so a
// script can tell a bad fracture from a file that could not be judged.
int main(int argc, char** argv) {
    try {
        CLI::App app{
            "Judges the pieces of PIECES.obj (each \"o\" block, or with --split each connected "
            "part) by exact predicates: each a closed, outward 2-manifold without zero-area "
            "triangles or self-intersections, no two overlapping, and together as large as the "
            "input. Prints the verdict and each cause found; exit status 0 when sound."};
        std::string piecesPath, inputPath, undamagedPath;
        std::optional<double> volume;
        bool split = false;
        checks::Expectation expect;
        app.add_option("pieces", piecesPath, "the pieces")->required();
        auto* input = app.add_option("--input", inputPath, "closed mesh the pieces must add up to");
        // Both --input and --volume end up in the same variable, so they exclude each other;
        // otherwise the input's volume would silently replace the number given.
        auto* byVolume =
            app.add_option("--volume", volume, "volume the pieces must add up to")->excludes(input);
        app.add_option("--tolerance", expect.tolerance, "relative volume error allowed")
            ->capture_default_str();
        app.add_option("--pieces", expect.fewestPieces, "fewest pieces accepted")
            ->capture_default_str();
        app.add_flag("--split", split, "judge each connected part as a piece");
        app.add_flag("--older", expect.older,
                     "the older, weaker rules: edges by direction only, pieces inside out by their "
                     "whole volume");
        app.add_option("--kept-from", undamagedPath,
                       "damage: every piece must be one of this undamaged run's pieces")
            ->excludes(input)
            ->excludes(byVolume);
        std::vector<std::string> only;
        app.add_option("--only", only,
                       "judge only these causes (edge, vertex, inverted, zero-area, "
                       "self-intersection, overlap, volume, kept); the rest are still reported")
            ->delimiter(',');
        // On a parse error or --help this macro returns from main itself, with CLI11's own exit
        // code.
        CLI11_PARSE(app, argc, argv);
        if (!only.empty())
            checks::judgeOnly(only, expect);
        checks::Fracture pieces = checks::readFracture(piecesPath);
        if (split)
            pieces = checks::splitParts(pieces);
        if (!inputPath.empty())
            volume = checks::totalVolume(checks::readFracture(inputPath));
        // Still empty when neither option was given, so no volume is then demanded.
        expect.volume = volume;
        std::optional<checks::Fracture> undamaged;
        if (!undamagedPath.empty()) {
            undamaged = checks::readFracture(undamagedPath);
            // Both runs are split the same way, so that parts are compared with parts.
            if (split)
                undamaged = checks::splitParts(*undamaged);
            // A plain pointer into the optional, which is declared outside this block so that it
            // outlives the call to judge.
            expect.undamaged = &*undamaged;
        }
        const checks::Verdict verdict = checks::judge(pieces, expect);
        std::printf("%s\n", checks::describe(verdict).c_str());
        return verdict.good ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kalvex-check: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "kalvex-check: unexpected failure\n");
    }
    return 2;
}
