#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "shatter/clusters/ClusterColors.h"
#include "shatter/clusters/DebrisKinds.h"
#include "shatter/clusters/MergePieces.h"
#include "shatter/clusters/PCloudKind.h"
#include "shatter/explode/ExplodeGroups.h"
#include "shatter/fragment/FaceDataAccess.h"
#include "shatter/lattice/ShatterElement.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;

// A block of unit box elements, each its own closed piece as the fragment stage leaves them,
// grouped into clusters of 4 x 4 x 4 elements.
namespace {

class BoxElement final : public ShatterElement {
public:
    using ShatterElement::ShatterElement;
    int getNumSides() const override { return 6; }
    ShatterElement* getNeighbour(int side) const override { return neighbours[side]; }
    std::array<ShatterElement*, 6> neighbours{};
};

// Corners by bits: 1 = +x, 2 = +y, 4 = +z; sides -x, +x, -y, +y, -z, +z wound outward.
constexpr int kSides[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                              {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
constexpr int kClusterSpan = 4;

struct Block {
    Block(int nx, int ny, int nz) : mesh(kMeshFaces) {
        const int n = nx * ny * nz;
        elements.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            elements.push_back(std::make_unique<BoxElement>(i));
        auto id = [&](int x, int y, int z) { return x + nx * (y + ny * z); };
        level.setKindAndMask(1, 1);
        const int cx = (nx + kClusterSpan - 1) / kClusterSpan;
        const int cy = (ny + kClusterSpan - 1) / kClusterSpan;
        const int cz = (nz + kClusterSpan - 1) / kClusterSpan;
        std::vector<Cluster*> clusters;
        for (int c = 0; c < cx * cy * cz; ++c)
            clusters.push_back(&level.addCluster());
        for (int z = 0; z < nz; ++z)
            for (int y = 0; y < ny; ++y)
                for (int x = 0; x < nx; ++x)
                    addBox(x, y, z, id(x, y, z), nx, ny, nz, id);
        for (int z = 0; z < nz; ++z)
            for (int y = 0; y < ny; ++y)
                for (int x = 0; x < nx; ++x) {
                    const int c =
                        x / kClusterSpan + cx * (y / kClusterSpan + cy * (z / kClusterSpan));
                    clusters[static_cast<std::size_t>(c)]->addElement(
                        elements[static_cast<std::size_t>(id(x, y, z))].get());
                }
    }

    template <class Id>
    void addBox(int x, int y, int z, int i, int nx, int ny, int nz, const Id& id) {
        BoxElement& e = *elements[static_cast<std::size_t>(i)];
        const int near[6][3] = {{x - 1, y, z}, {x + 1, y, z}, {x, y - 1, z},
                                {x, y + 1, z}, {x, y, z - 1}, {x, y, z + 1}};
        for (int s = 0; s < 6; ++s) {
            const auto [a, b, c] = near[s];
            if (a >= 0 && a < nx && b >= 0 && b < ny && c >= 0 && c < nz)
                e.neighbours[s] = elements[static_cast<std::size_t>(id(a, b, c))].get();
        }
        const int base = mesh.getNumVerts();
        for (int k = 0; k < 8; ++k)
            mesh.addVertex(float(x + (k & 1)), float(y + ((k >> 1) & 1)),
                           float(z + ((k >> 2) & 1)));
        for (int s = 0; s < 6; ++s) {
            const int* q = kSides[s];
            for (const auto& tri : {std::array<int, 3>{q[0], q[1], q[2]}, {q[2], q[3], q[0]}}) {
                const int f = mesh.getNumFaces();
                mesh.addFace(base + tri[0], base + tri[1], base + tri[2], 0);
                KXShatterFaceData data;
                data.elementId = i;
                data.cellSide = s;
                setShatterData(mesh.getFace(f), data);
                e.addFace(s, f);
            }
        }
        e.getBox() += KXPoint3(float(x), float(y), float(z));
        e.getBox() += KXPoint3(float(x + 1), float(y + 1), float(z + 1));
    }

    std::vector<std::unique_ptr<BoxElement>> elements;
    KXMesh mesh;
    ClusterLevel level{1, 1, nullptr};
};

KindContext tetraContext() {
    KindContext ctx;
    ctx.tetraLattice = true;
    return ctx;
}

// 100,000 elements, built once.
Block& block(int) {
    static Block b(50, 50, 40);
    return b;
}

void BM_Glue(benchmark::State& state) {
    Block& b = block(static_cast<int>(state.range(0)));
    std::list<Cluster*> merge;
    for (Cluster& c : b.level.getClusters())
        merge.push_back(&c);
    MergeSettings settings;
    settings.areaLimit = 1e-12f;
    settings.weldRadius = 1e-3f;
    settings.numElements = static_cast<int>(b.elements.size());
    for (auto _ : state) {
        state.PauseTiming();
        KXMesh mesh = b.mesh;
        state.ResumeTiming();
        mergeClusterPieces(mesh, {}, merge, settings);
        benchmark::DoNotOptimize(mesh.getNumFaces());
    }
}

void BM_ExplodeGroups(benchmark::State& state) {
    Block& b = block(static_cast<int>(state.range(0)));
    ExplodeOptions options;
    options.byComponents = true;
    options.numElements = static_cast<int>(b.elements.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(explodeGroups(b.mesh, b.level, options).size());
}

void BM_Colors(benchmark::State& state) {
    Block& b = block(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        KXMesh mesh = b.mesh;
        state.ResumeTiming();
        colorClusters(b.level, mesh, 1);
        benchmark::DoNotOptimize(mesh.getNumFaces());
    }
}

// Two debris layers at half, then crumbs of 2 to 5 from them; each rebuild starts afresh.
void BM_DebrisAndCrumbs(benchmark::State& state) {
    Block& b = block(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ClusterLevel& debris = b.level.addChild(kClusterByDebris);
        buildDebrisLevel(debris, ByDebrisParams(2, 50), {});
        ClusterLevel& crumbs = debris.addChild(kClusterByCrumb);
        buildCrumbLevel(crumbs, ByCrumbParams(1, 2, 5), tetraContext());
        benchmark::DoNotOptimize(crumbs.getClusters().size());
    }
}

// Forty centres over the whole block.
void BM_PointCloud(benchmark::State& state) {
    Block& b = block(static_cast<int>(state.range(0)));
    KXMatrix4 gizmo(true);
    gizmo.setScale(KXPoint3(50.0f, 50.0f, 40.0f));
    gizmo.setTranslate(KXPoint3(25.0f, 25.0f, 20.0f));
    for (auto _ : state) {
        ClusterLevel& level = b.level.addChild(kClusterByPCloud);
        buildPCloudLevel(level, ByPCloudParams(40, 0.0f, 1, false, KXPoint3(0.0f), gizmo),
                         tetraContext());
        benchmark::DoNotOptimize(level.getClusters().size());
    }
}

}  // namespace

BENCHMARK(BM_DebrisAndCrumbs)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PointCloud)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Glue)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExplodeGroups)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Colors)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
