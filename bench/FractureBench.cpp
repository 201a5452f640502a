#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "host/mesh/Mesh.h"
#include "runner/ObjFile.h"
#include "runner/Shapes.h"
#include "shatter/api/IKXShatter.h"

// A Voronoi fracture from the host mesh going in to the host mesh coming out, as the modifier
// runs it. Run with --mesh=FILE.obj to fracture a mesh of your own; without it a box is cut.
namespace {

using namespace Kalvex::IKXShatter;

std::string g_meshFile;

Mesh benchMesh() {
    return g_meshFile.empty() ? runner::MakeBox(10.0f, 10.0f, 10.0f) : runner::ReadObj(g_meshFile);
}

void setInt(ShatterHandle& h, int id, int value) {
    Interval valid = NEVER;
    IKXParams::setParam(h, id, 0, value, valid, 0);
}

void fracture(benchmark::State& state) {
    Mesh input = benchMesh();
    const int points = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ShatterHandle h = New(input, 0, true);
        InitAllParams(h, true, false, false);
        setInt(h, Kalvex::Shatter::kParamFragmentType, 1);
        setInt(h, Kalvex::Shatter::kParamVoronoiType, 0);
        setInt(h, Kalvex::Shatter::kParamVoronoiIrrNum, points);
        setInt(h, Kalvex::Shatter::kParamMaxTetAmount, points);
        Interval valid = FOREVER;
        Modify(h, 0, valid);
        Mesh out;
        GetFinalMesh(h, out);
        benchmark::DoNotOptimize(out.numFaces);
    }
}

// The same engine evaluated again with nothing changed.
void evaluateAgain(benchmark::State& state) {
    Mesh input = benchMesh();
    ShatterHandle h = New(input, 0, true);
    InitAllParams(h, true, false, false);
    setInt(h, Kalvex::Shatter::kParamFragmentType, 1);
    setInt(h, Kalvex::Shatter::kParamVoronoiIrrNum, static_cast<int>(state.range(0)));
    Interval valid = FOREVER;
    Modify(h, 0, valid);
    for (auto _ : state) {
        Interval again = FOREVER;
        Modify(h, 0, again);
        Mesh out;
        GetFinalMesh(h, out);
        benchmark::DoNotOptimize(out.numFaces);
    }
}

}  // namespace

BENCHMARK(fracture)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(evaluateAgain)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--mesh=", 7) == 0)
            g_meshFile = argv[i] + 7;
        else
            rest.push_back(argv[i]);
    }
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
