#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <tbb/global_control.h>

#include "host/mesh/Mesh.h"
#include "host/runtime/Modules.h"
#include "host/scene/HostApp.h"
#include "runner/ObjFile.h"
#include "runner/Runner.h"
#include "runner/Shapes.h"
#include "shatter/api/IKXShatter.h"

#include "PeakMemory.h"

// The fracture from the host mesh going in to the host mesh coming out, as the modifier runs it,
// and the parts of it that should cost a small share: applying the modifier, making the points,
// evaluating again. Run with --mesh=FILE.obj to fracture a mesh of your own; without it a box of
// 100 units is cut. The cube case always cuts that box. Every case reports its peak memory.
// --threads=N bounds the threads the engine may use, as the host's option does.
// The usual runs:
//   --mesh=bunny.obj (and elephant, knot1, fandisk): fracture/200, fracture/1000, tetrahedra,
//   applyModifier, generatePoints/200 and /1000, evaluateAgain/200;
//   no mesh: cube/10000, explodeToNodes/2000.
namespace {

using namespace Kalvex::IKXShatter;

constexpr float kBoxSide = 100.0f;

std::string g_meshFile;

Mesh benchBox() {
    return runner::MakeBox(kBoxSide, kBoxSide, kBoxSide);
}

Mesh benchMesh() {
    return g_meshFile.empty() ? benchBox() : runner::ReadObj(g_meshFile);
}

void setInt(ShatterHandle& h, int id, int value) {
    Interval valid = NEVER;
    IKXParams::setParam(h, id, 0, value, valid, 0);
}

// A new engine over the input with every default, the lattice made Voronoi with points
// irregular points when points is above 0, tetrahedral as the modifier starts otherwise.
ShatterHandle newEngine(Mesh& input, int points) {
    ShatterHandle h = New(input, 0, true);
    InitAllParams(h, true, false, false);
    if (points > 0) {
        setInt(h, Kalvex::Shatter::kParamFragmentType, 1);
        setInt(h, Kalvex::Shatter::kParamVoronoiType, 0);
        setInt(h, Kalvex::Shatter::kParamVoronoiIrrNum, points);
        setInt(h, Kalvex::Shatter::kParamMaxTetAmount, points);
    }
    return h;
}

void evaluate(ShatterHandle& h) {
    Interval valid = FOREVER;
    Modify(h, 0, valid);
    Mesh out;
    GetFinalMesh(h, out);
    benchmark::DoNotOptimize(out.numFaces);
}

// A new engine over input fractured by that many points (0: tetrahedra) in every iteration.
void fractureEach(benchmark::State& state, Mesh input, int points) {
    PeakMemory peak;
    for (auto _ : state) {
        ShatterHandle h = newEngine(input, points);
        evaluate(h);
    }
    peak.report(state);
}

void fracture(benchmark::State& state) {
    fractureEach(state, benchMesh(), static_cast<int>(state.range(0)));
}

// Small cells in a simple solid: the box, whatever mesh is given.
void cube(benchmark::State& state) {
    fractureEach(state, benchBox(), static_cast<int>(state.range(0)));
}

// The modifier's default lattice: tetrahedra of three cubes a side.
void tetrahedra(benchmark::State& state) {
    fractureEach(state, benchMesh(), 0);
}

// Applying the modifier with the fracture switched off: the input's conversion, clean-up and
// trees, and the mesh handed back to the host.
void applyModifier(benchmark::State& state) {
    Mesh input = benchMesh();
    PeakMemory peak;
    for (auto _ : state) {
        ShatterHandle h = newEngine(input, 0);
        setInt(h, Kalvex::Shatter::kParamFragmentGo, 0);
        evaluate(h);
    }
    peak.report(state);
}

// Making that many irregular points alone, in an engine whose input is already prepared. The
// lattice keeps the points it has when their number grows, so each iteration first drops them
// all, untimed.
void generatePoints(benchmark::State& state) {
    const int points = static_cast<int>(state.range(0));
    Mesh input = benchMesh();
    ShatterHandle h = newEngine(input, points);
    setInt(h, Kalvex::Shatter::kParamFragmentGo, 0);
    auto makePoints = [&h](int count) {
        setInt(h, Kalvex::Shatter::kParamVoronoiIrrNum, count);
        IKXFragment::InvalidateFrVertices(h, false);
        Interval valid = FOREVER;
        Modify(h, 0, valid);
    };
    makePoints(0);
    PeakMemory peak;
    for (auto _ : state) {
        state.PauseTiming();
        makePoints(0);
        state.ResumeTiming();
        makePoints(points);
    }
    peak.report(state);
    state.counters["points"] = IKXLattice::GetNumVoroPoints(h);
}

// The same engine evaluated again with nothing changed.
void evaluateAgain(benchmark::State& state) {
    Mesh input = benchMesh();
    ShatterHandle h = newEngine(input, static_cast<int>(state.range(0)));
    evaluate(h);
    PeakMemory peak;
    for (auto _ : state)
        evaluate(h);
    peak.report(state);
}

// Explode pressed on a fracture of that many pieces, through the shatter module in the host:
// one node a piece. The fracture before it is not timed.
void explodeToNodes(benchmark::State& state) {
    const std::string points = std::to_string(state.range(0));
    PeakMemory peak;
    for (auto _ : state) {
        state.PauseTiming();
        HostApp::Get().ResetScene();
        runner::Runner steps;
        if (g_meshFile.empty())
            steps.Box("100,100,100");
        else
            steps.Load(g_meshFile);
        steps.Modify("KalvexShatter");
        for (const char* s : {"fragment_type=1", "voronoi_irr_num=", "explode_glue=0",
                              "explode_delete=0", "fragment_go=1"})
            steps.Set(std::strcmp(s, "voronoi_irr_num=") == 0 ? s + points : s);
        steps.Evaluate(false);
        state.ResumeTiming();
        steps.Press("explode_go");
        benchmark::DoNotOptimize(HostApp::Get().Nodes().size());
    }
    peak.report(state);
    state.counters["nodes"] = static_cast<double>(HostApp::Get().Nodes().size());
    HostApp::Get().ResetScene();
}

}  // namespace

BENCHMARK(fracture)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(cube)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(tetrahedra)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(applyModifier)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(generatePoints)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(evaluateAgain)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(explodeToNodes)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    std::vector<char*> rest;
    int threads = 0;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--mesh=", 7) == 0)
            g_meshFile = argv[i] + 7;
        else if (std::strncmp(argv[i], "--threads=", 10) == 0)
            threads = std::atoi(argv[i] + 10);
        else
            rest.push_back(argv[i]);
    }
    // Set before the modules load, so that every task arena they make keeps to it.
    std::unique_ptr<tbb::global_control> threadLimit;
    if (threads > 0)
        threadLimit = std::make_unique<tbb::global_control>(
            tbb::global_control::max_allowed_parallelism, static_cast<std::size_t>(threads));
    // The modules sit beside the program, as they do beside the host's.
    std::vector<std::string> problems;
    ModuleLoader::Get().LoadFolder(
        std::filesystem::read_symlink("/proc/self/exe").parent_path().string(), &problems);
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    HostApp::Get().ResetScene();
    ModuleLoader::Get().UnloadAll();
    return 0;
}
