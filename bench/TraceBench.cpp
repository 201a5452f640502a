#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "host/bitmap/Bitmap.h"
#include "plugins/trace/build/TracePipeline.h"

namespace {

// A disc with a ring around it, black on white, over a square image of the given side.
Bitmap* discImage(int side) {
    BitmapInfo info;
    info.SetWidth(side);
    info.SetHeight(side);
    info.SetType(BMM_TRUE_64);
    Bitmap* bm = TheManager->Create(&info);
    std::vector<BMM_Color_64> row(static_cast<size_t>(side));
    double c = side / 2.0;
    for (int r = 0; r < side; ++r) {
        for (int x = 0; x < side; ++x) {
            double d = std::hypot(x - c, r - c) / side;
            bool black = d < 0.2 || (d > 0.3 && d < 0.4);
            uint16_t v = black ? 0 : 65535;
            row[x] = {v, v, v, 65535};
        }
        bm->PutPixels(0, r, side, row.data());
    }
    return bm;
}

class Source : public trace::TraceSourceProvider {
public:
    explicit Source(Bitmap* bm) : bm_(bm) {}
    Bitmap* acquire(const trace::TraceSettings&, std::unique_ptr<BitmapInfo>&) override {
        return bm_;
    }

private:
    Bitmap* bm_;
};

// Default settings with both shells, so that every stage has work.
trace::TraceSettings shelledSettings() {
    trace::TraceSettings s;
    s.width = s.length = 100.0f;
    s.shellInterior = s.shellExterior = true;
    s.shellInteriorAmount = s.shellExteriorAmount = 5.0f;
    return s;
}

// The whole chain from the sample on.
void BM_TraceFullBuild(benchmark::State& state) {
    Bitmap* bm = discImage(static_cast<int>(state.range(0)));
    trace::TraceSettings s = shelledSettings();
    Source source(bm);
    trace::TraceProgress progress;
    for (auto _ : state) {
        trace::TracePipeline pipeline;
        Mesh out;
        pipeline.build(out, s, source, progress);
        benchmark::DoNotOptimize(out.getNumFaces());
    }
    bm->DeleteThis();
}
BENCHMARK(BM_TraceFullBuild)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond)->Iterations(3);

// A change of thickness redoes only the offset stage and what follows it.
void BM_TraceThicknessChange(benchmark::State& state) {
    Bitmap* bm = discImage(static_cast<int>(state.range(0)));
    trace::TraceSettings s = shelledSettings();
    Source source(bm);
    trace::TraceProgress progress;
    trace::TracePipeline pipeline;
    Mesh out;
    pipeline.build(out, s, source, progress);
    for (auto _ : state) {
        s.shellExteriorAmount = s.shellInteriorAmount = s.shellExteriorAmount + 1.0f;
        pipeline.dirty = trace::fromStage(trace::kTraceStageOffset);
        pipeline.build(out, s, source, progress);
    }
    bm->DeleteThis();
}
BENCHMARK(BM_TraceThicknessChange)->Arg(512)->Unit(benchmark::kMillisecond);

}  // namespace
