// The damage stage on 100,000 tetrahedra, one selection at a time at everyday settings. Each
// iteration redoes the selection and everything after it: regions, piece removal and seams.

#include <benchmark/benchmark.h>

#include "shatter/noise/KXNoise.h"
#include "tests/shatter/damage/DamageFixture.h"

using namespace KalvexDamageTest;

namespace {

// 28 x 28 x 26 cubes of five tetrahedra: 101,920 elements. Their boxes are all one cube, so by
// size selects at 100 percent.
const GridSize kGrid{28, 28, 26};

// Built once, on the first call, and shared by all cases; runSelection calls it ahead of the timed
// loop. Since parameters survive from case to case, each one starts with reset.
KXShatter& engine() {
    static std::unique_ptr<KXShatter> e = tetraEngine(kGrid);
    return *e;
}

// Turns the selections off and empties their validities, so that nothing computed for an earlier
// case is reused. Sizes, lengths and frequencies keep their last values; only the switches, counts
// and amounts that start a selection are cleared.
void reset(KXShatter& e) {
    Interval any = FOREVER;
    for (int id :
         {kParamDamageAllInner, kParamDamageScrCount, kParamDamageChnkCount, kParamDamageNoiseType})
        e.params.setParam(id, 0, 0, any, 0);
    // A separate loop because these two take a float: the value's type has to match the parameter,
    // 0 above and 0.0f here.
    for (int id : {kParamDamageRandom, kParamDamageBySize})
        e.params.setParam(id, 0, 0.0f, any, 0);
    DamageStage& d = e.damage;
    for (Interval* v : {&d.totalValid, &d.innerValid, &d.randomValid, &d.bySizeValid,
                        &d.scratchesValid, &d.chunksValid, &d.noiseValid})
        v->SetEmpty();
}

// setup runs after reset, which would otherwise clear what it sets, and before the loop, so it is
// not timed. It sets the parameters of the one selection under test.
template <class Setup>
void runSelection(benchmark::State& state, Setup setup) {
    KXShatter& e = engine();
    reset(e);
    setup(e.params);
    for (auto _ : state) {
        // The total has to be emptied along with the selections, or the whole stage could count as
        // still valid and be skipped.
        e.damage.totalValid.SetEmpty();
        e.damage.randomValid.SetEmpty();
        e.damage.bySizeValid.SetEmpty();
        e.damage.scratchesValid.SetEmpty();
        e.damage.chunksValid.SetEmpty();
        e.damage.noiseValid.SetEmpty();
        Interval valid = FOREVER;
        benchmark::DoNotOptimize(e.updateDamage(0, valid));
    }
    state.counters["elements"] = static_cast<double>(e.lattice.getNumElements());
    // Compares the mesh before and after the stage, as the last iteration left it. A zero tells
    // that the settings took no faces away.
    state.counters["removedFaces"] =
        static_cast<double>(e.fragment.mesh.getNumFaces() - e.damage.mesh.getNumFaces());
}

void BM_DamageInner(benchmark::State& state) {
    runSelection(state, [](ParamStore& p) { p.setParam(kParamDamageAllInner, 0, 1, FOREVER, 0); });
}

void BM_DamageRandom(benchmark::State& state) {
    runSelection(state,
                 [](ParamStore& p) { p.setParam(kParamDamageRandom, 0, 30.0f, FOREVER, 0); });
}

void BM_DamageBySize(benchmark::State& state) {
    runSelection(state,
                 [](ParamStore& p) { p.setParam(kParamDamageBySize, 0, 100.0f, FOREVER, 0); });
}

void BM_DamageScratches(benchmark::State& state) {
    runSelection(state, [](ParamStore& p) {
        p.setParam(kParamDamageScrCount, 0, 30, FOREVER, 0);
        p.setParam(kParamDamageScrLength, 0, 20.0f, FOREVER, 0);
        p.setParam(kParamDamageScrWidth, 0, 1.0f, FOREVER, 0);
        p.setParam(kParamDamageScrVar, 0, 30.0f, FOREVER, 0);
    });
}

// Thirty chunks of a few cells each.
void setChunks(ParamStore& p) {
    // Shared by both chunk cases, so that they differ only in gluing and their times can be
    // compared.
    p.setParam(kParamDamageChnkCount, 0, 30, FOREVER, 0);
    p.setParam(kParamDamageChnkSize, 0, 3.0f, FOREVER, 0);
    p.setParam(kParamDamageChnkVar, 0, 30.0f, FOREVER, 0);
}

void BM_DamageChunks(benchmark::State& state) {
    runSelection(state, setChunks);
}

// Chunks with the undamaged regions joined: the seams of the remaining pieces are welded.
void BM_DamageChunksGlued(benchmark::State& state) {
    runSelection(state, [](ParamStore& p) {
        setChunks(p);
        p.setParam(kParamMeshGlue, 0, 1, FOREVER, 0);
    });
    // reset does not touch this parameter, so it is put back here; otherwise the cases that follow
    // would be glued as well.
    engine().params.setParam(kParamMeshGlue, 0, 0, FOREVER, 0);
}

void BM_DamageNoise(benchmark::State& state) {
    runSelection(state, [](ParamStore& p) {
        p.setParam(kParamDamageNoiseType, 0, kNoiseSimplexFractal, FOREVER, 0);
        p.setParam(kParamDamageNoiseFrequence, 0, 10.0f, FOREVER, 0);
    });
}

}  // namespace

// With no fixed iteration count the library chooses one, and may call the function several times
// while it does. Each call resets and sets up again, so repeats start alike.
BENCHMARK(BM_DamageInner)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DamageRandom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DamageBySize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DamageScratches)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DamageChunks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DamageChunksGlued)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DamageNoise)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
