// kalvex-check: are the pieces in an OBJ file closed solids that add up to the input?
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "host/mesh/Mesh.h"
#include "runner/ObjFile.h"
#include "tools/checks/PieceChecks.h"

int main(int argc, char** argv) {
    try {
        CLI::App app{
            "Checks that every piece (each \"o\" block) of PIECES.obj is closed and wound "
            "outward, and that the pieces add up to the input. Exit status 0 when all holds."};
        std::string piecesPath, inputPath;
        std::optional<double> volume;
        checks::Expectation expect;
        app.add_option("pieces", piecesPath, "the pieces")->required();
        auto* input = app.add_option("--input", inputPath, "closed mesh the pieces must add up to");
        app.add_option("--volume", volume, "volume the pieces must add up to")->excludes(input);
        app.add_option("--tolerance", expect.tolerance, "relative volume error allowed")
            ->capture_default_str();
        app.add_option("--pieces", expect.fewestPieces, "fewest pieces accepted")
            ->capture_default_str();
        CLI11_PARSE(app, argc, argv);

        std::vector<int> faceObject;
        Mesh pieces = runner::ReadObj(piecesPath, &faceObject);
        if (!inputPath.empty())
            volume = checks::meshVolume(runner::ReadObj(inputPath));
        expect.volume = volume;
        checks::Verdict verdict = judge(checks::tallyPieces(pieces, faceObject), expect);
        std::printf("%s\n", checks::describe(verdict).c_str());
        return verdict.good ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kalvex-check: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "kalvex-check: unexpected failure\n");
    }
    return 2;
}
