#include <benchmark/benchmark.h>

#include "host/mesh/Mesh.h"
#include "host/poly/MNMesh.h"
#include "plugins/cracks/CrackGenerator.h"

// Healing a fracture: a block of unit cubes, each with its own corners, so that every inner
// wall is a back-to-back pair for the overlap search and every seam is a border for the weld.
namespace {

// Corners by bits: 1 = +x, 2 = +y, 4 = +z; each side wound outward, diagonal hidden.
constexpr int kSides[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                              {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};

Mesh cubeBlock(int nx, int ny, int nz) {
    Mesh m;
    int cubes = nx * ny * nz;
    m.setNumVerts(8 * cubes);
    m.setNumFaces(12 * cubes);
    int c = 0;
    for (int z = 0; z < nz; ++z)
        for (int y = 0; y < ny; ++y)
            for (int x = 0; x < nx; ++x, ++c) {
                for (int k = 0; k < 8; ++k)
                    m.verts[8 * c + k] = Point3(float(x + (k & 1)), float(y + ((k >> 1) & 1)),
                                                float(z + ((k >> 2) & 1)));
                for (int s = 0; s < 6; ++s) {
                    const int* q = kSides[s];
                    Face& a = m.faces[12 * c + 2 * s];
                    Face& b = m.faces[12 * c + 2 * s + 1];
                    a.setVerts(8 * c + q[0], 8 * c + q[1], 8 * c + q[2]);
                    b.setVerts(8 * c + q[2], 8 * c + q[3], 8 * c + q[0]);
                    a.flags = b.flags = EDGE_A | EDGE_B;
                    a.smGroup = b.smGroup = 1u << s;
                }
            }
    m.faceSel.SetAll();
    return m;
}

cracks::CrackSettings healing() {
    cracks::CrackSettings s;
    s.thresholdSq = 0.01f * 0.01f;
    s.weld = true;
    s.hideEdges = true;
    return s;
}

// Side of the smallest block with at least polys polygons: six per cube.
int sideFor(int64_t polys) {
    int n = 1;
    while (6 * int64_t(n) * n * n < polys)
        ++n;
    return n;
}

// The work of one evaluation on a poly mesh: face data, overlap search, removal, weld.
void BM_CracksHeal(benchmark::State& state) {
    int n = sideFor(state.range(0));
    MNMesh source;
    source.SetFromTri(cubeBlock(n, n, n));
    source.MakePolyMesh();
    for (auto _ : state) {
        state.PauseTiming();
        MNMesh mm = source;
        state.ResumeTiming();
        cracks::FaceCache cache;
        cache.Fill(mm);
        cracks::CrackResult r = cracks::GenerateCracks(mm, healing(), cache);
        benchmark::DoNotOptimize(r);
        state.PauseTiming();
        mm = MNMesh();
        state.ResumeTiming();
    }
    state.counters["polygons"] = double(source.numf());
    state.SetComplexityN(source.numf());
}

// The same with the conversions of the modifier: triangles in, joined, and triangles out.
void BM_CracksHealFromTriangles(benchmark::State& state) {
    int n = sideFor(state.range(0));
    Mesh source = cubeBlock(n, n, n);
    for (auto _ : state) {
        MNMesh mm;
        mm.SetFromTri(source);
        mm.MakePolyMesh();
        cracks::FaceCache cache;
        cache.Fill(mm);
        cracks::GenerateCracks(mm, healing(), cache);
        Mesh out;
        mm.OutToTri(out);
        benchmark::DoNotOptimize(out.numFaces);
    }
    state.counters["polygons"] = double(6 * n * n * n);
    state.SetComplexityN(6 * n * n * n);
}

}  // namespace

BENCHMARK(BM_CracksHeal)
    ->RangeMultiplier(2)
    ->Range(12500, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_CracksHealFromTriangles)
    ->RangeMultiplier(2)
    ->Range(12500, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_MAIN();
