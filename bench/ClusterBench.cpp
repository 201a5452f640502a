// The cluster stage. On 100,000 tetrahedra: each kind at everyday settings through the whole
// stage (levels, merging, finishing), gluing, and the refresh after a preview change. On grids of
// 100,000 and 1,000,000 box elements: each kind's level alone, to show how it scales. And the
// mesh steps on a block of box pieces: gluing, explode groups, colours.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "host/scene/ShadeContext.h"
#include "host/scene/Texmap.h"
#include "shatter/clusters/ClusterColors.h"
#include "shatter/clusters/CutKinds.h"
#include "shatter/clusters/DebrisKinds.h"
#include "shatter/clusters/MergePieces.h"
#include "shatter/clusters/PCloudKind.h"
#include "shatter/clusters/TxtMapKind.h"
#include "shatter/explode/ExplodeGroups.h"
#include "shatter/fragment/FaceDataAccess.h"
#include "shatter/lattice/ShatterElement.h"
#include "tests/shatter/damage/DamageFixture.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;

namespace {

// Bright and dark bands of a width across u.
class Bands final : public Texmap {
public:
    explicit Bands(float width) : width_(width) {}
    float EvalMono(ShadeContext& sc) override {
        // floor keeps the bands equally wide below zero, where a plain cast would round toward
        // zero and make band 0 twice as wide. With width 7, u = 6.9 lies in band 0 and gives 1, u
        // = 7 in band 1 and gives 0, u = -0.5 in band -1 and gives 0.
        return static_cast<int>(std::floor(sc.UVW(1).x / width_)) % 2 == 0 ? 1.0f : 0.0f;
    }

private:
    float width_;
};

// --- the whole stage on 100,000 tetrahedra ---

// 28 x 28 x 26 cubes of five tetrahedra: 101,920 elements.
const KalvexDamageTest::GridSize kGrid{28, 28, 26};

void setInt(KXShatter& e, int id, int value) {
    e.params.setParam(id, 0, value, FOREVER, 0);
}

// Built on the first call, which the callers make before their timed loops, and shared by the
// cases that run the whole stage. Parameters set by one case are therefore still set in the next,
// which is why useKind first switches the kinds off.
KXShatter& tetra() {
    static std::unique_ptr<KXShatter> e = [] {
        auto engine = KalvexDamageTest::tetraEngine(kGrid);
        setInt(*engine, kParamDamageGo, 0);
        engine->clusterKinds = kClusterFragmentLevel;
        // The clusters gizmo holds the grid with a little room.
        KXMatrix4 gizmo;
        // A unit cube about the origin, scaled by 30 and moved to the middle of the grid, spans -1
        // to 29 in x and y and -2 to 28 in z.
        gizmo.setScale(KXPoint3(30.0f));
        gizmo.translate(KXPoint3(14.0f, 14.0f, 13.0f));
        engine->params.setParam(kParamClustersGizmoTM, 0, gizmo, FOREVER, 0);
        KXMatrix4 centre;
        centre.setTranslate(KXPoint3(14.0f, 14.0f, 13.0f));
        engine->params.setParam(kParamCenterGizmoTM, 0, centre, FOREVER, 0);
        setInt(*engine, kParamClustersByTextureMapTile, 1);
        // The input is a unit cube, so u runs over the grid's 28 units.
        static Bands bands(7.0f);
        // The parameter takes the address of bands, which is static so that it outlives this
        // lambda. Width 7 cuts the 28 units into four bands: 1, 0, 1, 0.
        engine->params.setParam<Texmap*>(kParamClustersByTextureMap, 0, &bands, FOREVER, 0);
        return engine;
    }();
    return *e;
}

// The parameters that useKind sets to 0 before it applies an entry of kKinds. The switch or count
// of a new kind belongs here too, or its value would stay in the shared engine and leak into the
// cases after it.
constexpr int kKindCounts[] = {kParamClustersByTextureMapEnable, kParamClustersByRadialCount,
                               kParamClustersByHalfCount,        kParamClustersByPcloudCount,
                               kParamClustersSingleAmount,       kParamClustersSingleLayersCount};

// Pairs of parameter id and value, applied in order on top of the reset in useKind. An empty list
// leaves the kinds off, so that the root level is all there is.
struct Kind {
    std::vector<std::pair<int, int>> settings;
};

// Everyday settings of each kind; debris and crumbs sit below a few radial sectors.
const Kind kKinds[] = {
    {{}},
    {{{kParamClustersByTextureMapEnable, 1}}},
    {{{kParamClustersByRadialCount, 8}}},
    {{{kParamClustersByHalfCount, 12}}},
    {{{kParamClustersByPcloudCount, 40}}},
    {{{kParamClustersByRadialCount, 4},
      {kParamClustersSingleAmount, 50},
      {kParamClustersCrumbMax, 1}}},
    {{{kParamClustersByRadialCount, 4},
      {kParamClustersSingleAmount, 50},
      {kParamClustersCrumbMin, 2},
      {kParamClustersCrumbMax, 5}}},
};
// Runs parallel to kKinds: the benchmark's argument indexes both, so an entry added to one needs
// its partner at the same place in the other.
const char* const kKindNames[] = {"root only",  "texture", "radial", "halving",
                                  "pointcloud", "debris",  "crumbs"};

// Resets first and applies the entry second; the other way round the reset would wipe the new
// counts. kind must be a valid index into kKinds, as nothing checks it.
void useKind(KXShatter& e, int kind, bool glue) {
    for (int id : kKindCounts)
        setInt(e, id, 0);
    // Not among the ids set to 0: the crumbs entry raises it to 5, and the other entries need it
    // back at 1.
    setInt(e, kParamClustersCrumbMax, 1);
    for (auto [id, value] : kKinds[kind].settings)
        setInt(e, id, value);
    // Written on every call, because a case that glues would otherwise leave gluing on for the
    // next one.
    setInt(e, kParamMeshGlue, glue ? 1 : 0);
    e.params.setParam(kParamMeshRelax, 0, 0.0f, FOREVER, 0);
}

// Every iteration builds the kind's levels afresh and turns them into the clustered mesh.
void runStage(benchmark::State& state, bool glue) {
    KXShatter& e = tetra();
    useKind(e, static_cast<int>(state.range(0)), glue);
    for (auto _ : state) {
        state.PauseTiming();
        // Drops the levels of the last iteration, or those an earlier case left in the shared
        // engine. Together with the empty validity below this forces a rebuild; otherwise later
        // iterations could find their result still valid and time next to nothing.
        e.clusters.root.getChildren().clear();
        e.clusters.allValid = NEVER;
        // As the driver leaves it after the fragment stage.
        e.clusterKinds = kClusterFragmentLevel;
        state.ResumeTiming();
        // A fresh interval for each call, so that whatever one evaluation leaves in it cannot
        // affect the next.
        Interval valid = FOREVER;
        benchmark::DoNotOptimize(e.updateClusters(0, valid));
    }
    state.SetLabel(kKindNames[state.range(0)]);
    // Read after the loop, so it describes what the last iteration built.
    state.counters["clusters"] = static_cast<double>(
        e.clusters.root.findLevel(e.clusters.kindMask, false).getClusters().size());
    state.counters["elements"] = static_cast<double>(e.lattice.getNumElements());
}

void BM_Stage(benchmark::State& state) {
    runStage(state, false);
}

void BM_StageGlued(benchmark::State& state) {
    runStage(state, true);
}

// A change of the preview scale or colour: the refresh path alone, no level rebuilt.
void BM_PreviewChange(benchmark::State& state) {
    KXShatter& e = tetra();
    useKind(e, 2, false);
    e.clusters.root.getChildren().clear();
    e.clusters.allValid = NEVER;
    e.clusterKinds = kClusterFragmentLevel;
    Interval valid = FOREVER;
    // Builds the radial levels once, ahead of the loop and so untimed. The iterations then start
    // from a complete result.
    e.updateClusters(0, valid);
    const bool scale = state.range(0) == 0;
    int step = 0;
    for (auto _ : state) {
        if (scale) {
            // The value differs from the one before in each iteration: 90, 80, 90, 80 over four
            // steps.
            setInt(e, kParamClustersPreviewScale, 80 + (++step % 2) * 10);
            // Only this validity is emptied. Emptying allValid or clearing the root's children as
            // well would bring the building of the levels into the measurement.
            e.clusters.strValid = NEVER;
        } else {
            setInt(e, kParamClustersPreviewColor, ++step % 2);
            e.clusters.colorValid = NEVER;
        }
        valid = FOREVER;
        benchmark::DoNotOptimize(e.updateClusters(0, valid));
    }
    state.SetLabel(scale ? "scale" : "colour");
    // Puts the shared engine back: four steps of the scale case end at 80, which the next case
    // would otherwise inherit.
    setInt(e, kParamClustersPreviewScale, 100);
    setInt(e, kParamClustersPreviewColor, 0);
}

// --- each kind's level alone, on grids of box elements ---

// A box element with six sides: -x, +x, -y, +y, -z, +z.
class BoxElement final : public ShatterElement {
public:
    using ShatterElement::ShatterElement;
    int getNumSides() const override { return 6; }
    // side must be 0 to 5; there is no range check. The result is null where the box lies on the
    // border of its block.
    ShatterElement* getNeighbour(int side) const override { return neighbours[side]; }
    // Braces make all six null at the start, and the builders fill in only the sides that have a
    // box beyond them.
    std::array<ShatterElement*, 6> neighbours{};
};

// Unit boxes side by side, all in one root cluster; no mesh.
struct Grid {
    Grid(int nx, int ny, int nz) {
        const int n = nx * ny * nz;
        elements.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            elements.push_back(std::make_unique<BoxElement>(i));
        // x runs fastest, then y, then z. In the 47 x 47 x 46 grid, box (1, 2, 3) is element 1 +
        // 47 * (2 + 47 * 3) = 6722.
        auto at = [&](int x, int y, int z) { return elements[x + nx * (y + ny * z)].get(); };
        // This bit is half of the mask that runLevel searches for; the other half is the bit of
        // the kind under test.
        root.setKindAndMask(kClusterFragmentLevel, kClusterFragmentLevel);
        Cluster& all = root.addCluster();
        for (int z = 0; z < nz; ++z)
            for (int y = 0; y < ny; ++y)
                for (int x = 0; x < nx; ++x) {
                    BoxElement& e = *at(x, y, z);
                    // In the order of the element's sides, so that s indexes both this table and
                    // neighbours.
                    const int near[6][3] = {{x - 1, y, z}, {x + 1, y, z}, {x, y - 1, z},
                                            {x, y + 1, z}, {x, y, z - 1}, {x, y, z + 1}};
                    for (int s = 0; s < 6; ++s) {
                        const auto [a, b, c] = near[s];
                        if (a >= 0 && a < nx && b >= 0 && b < ny && c >= 0 && c < nz)
                            e.neighbours[s] = at(a, b, c);
                    }
                    // Two opposite corners are enough to span the unit box: element (2, 0, 0)
                    // reaches from (2, 0, 0) to (3, 1, 1).
                    e.getBox() += KXPoint3(float(x), float(y), float(z));
                    e.getBox() += KXPoint3(float(x + 1), float(y + 1), float(z + 1));
                    all.addElement(&e);
                }
        size = KXPoint3(float(nx), float(ny), float(nz));
    }
    // Owns the elements, while the root cluster is given plain pointers to them. Members are
    // destroyed in reverse order, so root goes first and these must stay declared above it.
    std::vector<std::unique_ptr<BoxElement>> elements;
    ClusterLevel root;
    KXPoint3 size;
};

// The argument only chooses between two sizes: 100000 gives 101,614 elements and 1000000 gives
// exactly that many. Each grid is built when first asked for, so a run limited to the small size
// never pays for the large one.
Grid& grid(int64_t n) {
    static Grid small(47, 47, 46);  // 101,614 elements
    if (n <= 200000)
        return small;
    static Grid large(100, 100, 100);
    return large;
}

// A gizmo one percent larger than the grid and centred on it, which keeps the outermost boxes off
// its faces. For the grid of 100 a side it spans -0.5 to 100.5.
KXMatrix4 covering(const Grid& g) {
    KXMatrix4 m;
    m.setScale(g.size * 1.01f);
    m.translate(g.size * 0.5f);
    return m;
}

// Times one call of build on a new child level of the shared root. build receives the empty level
// and the context, and must return a value, which goes to DoNotOptimize.
template <class Build>
void runLevel(benchmark::State& state, int kind, const Build& build) {
    Grid& g = grid(state.range(0));
    KindContext ctx;
    ctx.numElements = static_cast<int>(g.elements.size());
    for (auto _ : state) {
        state.PauseTiming();
        // Needed even for a single iteration, since an earlier case on the same grid leaves its
        // level under the root.
        g.root.getChildren().clear();
        state.ResumeTiming();
        ClusterLevel& level = g.root.addChild(kind);
        benchmark::DoNotOptimize(build(level, ctx));
    }
    // Looks the level up by the root's bit and the kind's bit together, so kind must be the one
    // under which the level was added.
    state.counters["clusters"] = static_cast<double>(
        g.root.findLevel(kClusterFragmentLevel | kind, false).getClusters().size());
}

void BM_TxtMapLevel(benchmark::State& state) {
    // Cuts each unit of u into four bands, as many as the texture in tetra() has across its grid.
    Bands bands(0.25f);
    const Grid& g = grid(state.range(0));
    const ByTxtMapParams p(false, KXMatrix4(), &bands, 0.5f, false, KXMatrix4(), true);
    runLevel(state, kClusterByTxtMap, [&](ClusterLevel& level, const KindContext& ctx) {
        return buildTxtMapLevel(level, p, KXBBox(KXPoint3(0.0f), g.size), 0, ctx);
    });
}

void BM_RadialLevel(benchmark::State& state) {
    const Grid& g = grid(state.range(0));
    KXMatrix4 centre;
    centre.setTranslate(g.size * 0.5f);
    // Made before the loop, so that only the building of the level is timed. The 8 is also the
    // radial count in kKinds; the halving and point-cloud cases repeat their counts of 12 and 40
    // in the same way.
    const ByRadialParams p(8, 0.0f, 1, false, centre, 0.7f, 0.2f, covering(g), 20);
    runLevel(state, kClusterByRadial, [&](ClusterLevel& level, const KindContext& ctx) {
        return buildRadialLevel(level, p, ctx);
    });
}

void BM_HalfLevel(benchmark::State& state) {
    const Grid& g = grid(state.range(0));
    const ByHalfParams p(12, 0.0f, 1, false, g.size * 0.5f, 20, 30, 0.7f, 0.2f, covering(g));
    runLevel(state, kClusterByHalf, [&](ClusterLevel& level, const KindContext& ctx) {
        return buildHalfLevel(level, p, ctx);
    });
}

void BM_PCloudLevel(benchmark::State& state) {
    const Grid& g = grid(state.range(0));
    const ByPCloudParams p(40, 0.0f, 1, false, KXPoint3(0.0f), covering(g));
    runLevel(state, kClusterByPCloud, [&](ClusterLevel& level, const KindContext& ctx) {
        return buildPCloudLevel(level, p, ctx);
    });
}

// Two debris layers at half of a few point-cloud clusters, then crumbs of 2 to 5 from them.
void BM_DebrisAndCrumbLevels(benchmark::State& state) {
    const Grid& g = grid(state.range(0));
    const ByPCloudParams cloud(8, 0.0f, 1, false, KXPoint3(0.0f), covering(g));
    // runLevel adds the point-cloud level, and the two deeper ones are added here, each under a
    // parent that has already been built. The time thus covers all three levels.
    runLevel(state, kClusterByPCloud, [&](ClusterLevel& level, const KindContext& ctx) {
        buildPCloudLevel(level, cloud, ctx);
        ClusterLevel& debris = level.addChild(kClusterByDebris);
        buildDebrisLevel(debris, ByDebrisParams(2, 50), ctx);
        ClusterLevel& crumbs = debris.addChild(kClusterByCrumb);
        buildCrumbLevel(crumbs, ByCrumbParams(1, 2, 5), ctx);
        return crumbs.getClusters().size();
    });
}

// --- mesh steps on a block of box pieces grouped 4 x 4 x 4 ---

// Corners by bits: 1 = +x, 2 = +y, 4 = +z; sides -x, +x, -y, +y, -z, +z wound outward.
constexpr int kSides[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                              {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
// A full cluster holds 4 * 4 * 4 = 64 boxes.
constexpr int kClusterSpan = 4;

struct Block {
    Block(int nx, int ny, int nz) : mesh(kMeshFaces) {
        const int n = nx * ny * nz;
        elements.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            elements.push_back(std::make_unique<BoxElement>(i));
        auto id = [&](int x, int y, int z) { return x + nx * (y + ny * z); };
        level.setKindAndMask(kClusterFragmentLevel, kClusterFragmentLevel);
        // Rounds up, so that a remainder gets a cluster of its own: 50 boxes give 13 clusters, the
        // last two boxes wide, and 40 give 10. The block of 50 x 50 x 40 has 13 * 13 * 10 = 1690
        // clusters.
        const int cx = (nx + kClusterSpan - 1) / kClusterSpan;
        const int cy = (ny + kClusterSpan - 1) / kClusterSpan;
        const int cz = (nz + kClusterSpan - 1) / kClusterSpan;
        std::vector<Cluster*> clusters;
        clusters.reserve(cx * cy * cz);
        // The pointers are kept while more clusters are added, which relies on addCluster leaving
        // the earlier ones where they are.
        for (int c = 0; c < cx * cy * cz; ++c)
            clusters.push_back(&level.addCluster());
        for (int z = 0; z < nz; ++z)
            for (int y = 0; y < ny; ++y)
                for (int x = 0; x < nx; ++x)
                    addBox(x, y, z, id(x, y, z), nx, ny, nz, id);
        for (int z = 0; z < nz; ++z)
            for (int y = 0; y < ny; ++y)
                for (int x = 0; x < nx; ++x) {
                    // Whole-number division finds the cluster: box (49, 5, 0) goes to 12 + 13 * (1
                    // + 10 * 0 * 0) = 25.
                    const int c =
                        x / kClusterSpan + cx * (y / kClusterSpan + cy * (z / kClusterSpan));
                    clusters[static_cast<std::size_t>(c)]->addElement(
                        elements[static_cast<std::size_t>(id(x, y, z))].get());
                }
    }

    // Adds one box with eight corners of its own, shared with no neighbour, so that inner walls
    // exist twice and gluing has something to join. i must be the index that id gives for the same
    // position.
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
        // Taken before the corners are added, so that corner k of this box is vertex base + k.
        const int base = mesh.getNumVerts();
        for (int k = 0; k < 8; ++k)
            mesh.addVertex(float(x + (k & 1)), float(y + ((k >> 1) & 1)),
                           float(z + ((k >> 2) & 1)));
        for (int s = 0; s < 6; ++s) {
            const int* q = kSides[s];
            // Splits the side along the diagonal from its first to its third corner, keeping the
            // winding: side +x becomes 1, 3, 7 and 7, 5, 1.
            for (const auto& tri : {std::array<int, 3>{q[0], q[1], q[2]}, {q[2], q[3], q[0]}}) {
                // The count before adding is the index the new face gets.
                const int f = mesh.getNumFaces();
                mesh.addFace(base + tri[0], base + tri[1], base + tri[2], 0);
                // The link runs both ways: the face records its element and side, and the element
                // lists the face under the same side. The two must agree.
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

// 100,000 elements, built once.
Block& block() {
    static Block b(50, 50, 40);
    return b;
}

void BM_Glue(benchmark::State& state) {
    Block& b = block();
    std::list<Cluster*> merge;
    for (Cluster& c : b.level.getClusters())
        merge.push_back(&c);
    MergeSettings settings;
    settings.areaLimit = 1e-12f;
    // Touching boxes have corners at exactly the same place and distinct corners are at least 1
    // apart, so this radius joins the former and cannot reach the latter.
    settings.weldRadius = 1e-3f;
    settings.numElements = static_cast<int>(b.elements.size());
    for (auto _ : state) {
        state.PauseTiming();
        // A new copy each time, made untimed; otherwise the second iteration would be handed
        // pieces that are already glued.
        KXMesh mesh = b.mesh;
        state.ResumeTiming();
        mergeClusterPieces(mesh, {}, merge, settings);
        benchmark::DoNotOptimize(mesh.getNumFaces());
    }
}

void BM_ExplodeGroups(benchmark::State& state) {
    Block& b = block();
    ExplodeOptions options;
    options.byComponents = true;
    options.numElements = static_cast<int>(b.elements.size());
    // Passes the shared mesh itself, without a copy, which relies on explodeGroups leaving it as
    // it is.
    for (auto _ : state)
        benchmark::DoNotOptimize(explodeGroups(b.mesh, b.level, options).size());
}

void BM_Colors(benchmark::State& state) {
    Block& b = block();
    for (auto _ : state) {
        state.PauseTiming();
        // Colours go to a copy, so that the block's own mesh stays as built for the other cases.
        KXMesh mesh = b.mesh;
        state.ResumeTiming();
        colorClusters(b.level, mesh, 1);
        benchmark::DoNotOptimize(mesh.getNumFaces());
    }
}

}  // namespace

// The range covers the indices of kKinds and has to grow with it. The fixed iteration count bounds
// the run, as the library would otherwise repeat each case until it had enough timed work.
BENCHMARK(BM_Stage)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Iterations(2);
// Argument 2 is the radial entry of kKinds.
BENCHMARK(BM_StageGlued)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);
// Argument 0 changes the scale, 1 the colour.
BENCHMARK(BM_PreviewChange)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_TxtMapLevel)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RadialLevel)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HalfLevel)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PCloudLevel)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DebrisAndCrumbLevels)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_Glue)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ExplodeGroups)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Colors)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
