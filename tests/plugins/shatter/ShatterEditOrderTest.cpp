/*
 * Runs the modifier twice per table row and compares the resulting meshes byte for byte: once with
 * an earlier value evaluated before the final one is set, once with the final value from the
 * start. The tables in the tests feed expectAsFresh, which composes the settings with withStages,
 * has result build and evaluate a new scene for each run, and gets the mesh back from meshBytes as
 * a string. A difference means that something computed for the earlier value survived the edit.
 */
#include <string>
#include <vector>

#include "tests/plugins/shatter/ShatterFixture.h"

// Whatever order the settings are changed in, the result is what a modifier applied with the
// final settings from the start gives: every cache the stages keep must follow its inputs.
namespace {

// The value is a double for integer and float parameters alike; set casts it to the parameter's
// own type.
struct Setting {
    ParamID id;
    double value;
};
using Settings = std::vector<Setting>;

// One edit: the base settings and the earlier value, evaluated, then the final value.
struct Edit {
    const char* name;
    // Not owned: the settings pointed to must live until expectAsFresh returns, which is why the
    // tests keep their composed bases in named locals.
    const Settings* base;
    ParamID id;
    double earlier;
    double final;
};

const Settings kVoronoi = {{kFragmentType, 1}, {kVoronoiIrrNum, 30}, {kFragmentGo, 1}};
// The lock is switched off before the counts are set. With it on, setting one count in a hold
// rescales the other two, and the cells would depend on the order of this list.
const Settings kTetra = {{kFragmentType, 0}, {kLockSpin, 0},  {kNumCubesX, 4},
                         {kNumCubesY, 3},    {kNumCubesZ, 3}, {kFragmentGo, 1}};
// Fine enough for the border smoothing after a halving cut to move elements of clusters the
// cut never touched.
const Settings kTetraFine = {{kFragmentType, 0}, {kLockSpin, 0},  {kNumCubesX, 5},
                             {kNumCubesY, 5},    {kNumCubesZ, 5}, {kFragmentGo, 1}};

// Damage and clusters on top of a lattice: gluing makes the cluster of every element show in
// the geometry, the preview colours make it show in the colours.
Settings withStages(const Settings& lattice, const Settings& stages) {
    // Appended settings are applied later, so they win over an equal id in the lattice: kVoronoi
    // with {kVoronoiIrrNum, 20} added sets 30, then 20, and is evaluated with 20.
    Settings s = lattice;
    s.insert(s.end(), stages.begin(), stages.end());
    return s;
}
const Settings kDamage = {{kDamageGo, 1}, {kDamageRandom, 30}, {kDamageOptMinTets, 2}};
const Settings kClusters = {{kClustersGo, 1}, {kMeshGlue, 1}, {kClustersPreviewColor, 1}};
const Settings kDebris = {{kClustersGo, 1},
                          {kMeshGlue, 1},
                          {kClustersPreviewColor, 1},
                          {kClustersByRadialCount, 3},
                          {kClustersSingleAmount, 40},
                          {kClustersCrumbMin, 2},
                          {kClustersCrumbMax, 4}};

// The pieces, their attributes and colours, as bytes.
std::string meshBytes(const Mesh& m) {
    // The string is a plain byte buffer; append takes a length, so zero bytes inside the data are
    // kept. Comparing it is exact, without a tolerance for floats.
    std::string bytes;
    auto put = [&bytes](const void* p, std::size_t n) {
        bytes.append(static_cast<const char*>(p), n);
    };
    for (int i = 0; i < m.getNumVerts(); ++i)
        put(&m.verts[i], sizeof(Point3));
    for (int f = 0; f < m.getNumFaces(); ++f) {
        put(m.faces[f].v, sizeof(m.faces[f].v));
        put(&m.faces[f].flags, sizeof(m.faces[f].flags));
    }
    // Starts below zero to take in the hidden maps as well as the numbered ones. Channels the mesh
    // does not support are passed over before Map is asked for them.
    for (int mp = -NUM_HIDDENMAPS; mp < m.getNumMaps(); ++mp) {
        if (!m.mapSupport(mp))
            continue;
        const MeshMap& map = m.Map(mp);
        for (const UVVert& v : map.tv)
            put(&v, sizeof(v));
        for (const TVFace& f : map.tf)
            put(f.t, sizeof(f.t));
    }
    return bytes;
}

class ShatterEditOrderTest : public ShatterTest {
protected:
    static void set(KalvexShatter* mod, const Setting& s) {
        // GetParamDef takes an index and not an id, hence the conversion. The definition's type
        // then decides whether the value goes in as a float or as an int.
        const ParamBlockDesc2* desc = mod->pblock->GetDesc();
        if (desc->GetParamDef(desc->IDtoIndex(s.id)).type == TYPE_FLOAT)
            setInHold(mod, s.id, static_cast<float>(s.value));
        else
            setInHold(mod, s.id, static_cast<int>(s.value));
    }

    // A fresh box and modifier given settings in order, evaluating after each edit.
    std::string result(const std::vector<Settings>& edits) {
        // Both runs start from an empty scene with a new modifier and the same box, so nothing
        // cached in one run can reach the other.
        app().ResetScene();
        INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(100.0f, 100.0f, 100.0f));
        KalvexShatter* mod = applyTo(node);
        for (const Settings& edit : edits) {
            // All settings of one edit go in before a single evaluation. The inner list is thus
            // one state of the modifier, and the outer list is the sequence of states its caches
            // live through.
            for (const Setting& s : edit)
                set(mod, s);
            node->EvalWorldState(app().GetTime());
        }
        // An evaluation that yields no TriObject gives an empty string, which expectAsFresh
        // rejects so that two failed runs do not count as equal.
        auto* tri = dynamic_cast<TriObject*>(node->EvalWorldState(app().GetTime()).obj);
        return tri ? meshBytes(tri->mesh) : std::string();
    }

    void expectAsFresh(const std::vector<Edit>& edits) {
        for (const Edit& e : edits) {
            SCOPED_TRACE(e.name);
            // For "voronoi count up" this evaluates with 20 points, then sets 30 and evaluates
            // again; the fresh run below has 30 before its first evaluation after the settings.
            const std::string edited =
                result({withStages(*e.base, {{e.id, e.earlier}}), {{e.id, e.final}}});
            const std::string fresh = result({withStages(*e.base, {{e.id, e.final}})});
            ASSERT_FALSE(fresh.empty());
            // Compared inside EXPECT_TRUE so that a failure prints the two sizes and not the raw
            // bytes. A mismatch lets the remaining rows run, while an empty fresh mesh ends this
            // call.
            EXPECT_TRUE(edited == fresh) << edited.size() << " bytes against " << fresh.size();
        }
    }
};

TEST_F(ShatterEditOrderTest, LatticeAndFragmentEditsGiveTheFreshResult) {
    // Based on another point source, because the uniform count row needs a base in which
    // kVoronoiType is already 4.
    const Settings uniform = withStages(kVoronoi, {{kVoronoiType, 4}});
    expectAsFresh({
        {"voronoi stretch", &kVoronoi, kFragmentStretchingX, 0, 60},
        {"voronoi stretch back", &kVoronoi, kFragmentStretchingY, 50, 0},
        {"voronoi count up", &kVoronoi, kVoronoiIrrNum, 20, 30},
        {"voronoi count down", &kVoronoi, kVoronoiIrrNum, 45, 30},
        {"voronoi seed", &kVoronoi, kFragmentSeed, 2, 1},
        {"voronoi bias", &kVoronoi, kVoronoiIrrBias, 0.5, 0},
        {"voronoi noise", &kVoronoi, kVoronoiIrrNoiseType, 3, 0},
        {"voronoi uniform count", &uniform, kVoronoiUniNum, 40, 30},
        {"voronoi tolerance", &kVoronoi, kAbsErr, 0.5, 0.001},
        {"tetra tolerance", &kTetra, kAbsErr, 0.5, 0.001},
        {"voronoi material", &kVoronoi, kMeshMaterialId, 4, 2},
        {"voronoi collinear", &kVoronoi, kMeshDeleteCollinear, 0, 1},
        {"voronoi to tetrahedra", &kTetra, kFragmentType, 1, 0},
        {"tetrahedra to voronoi", &kVoronoi, kFragmentType, 0, 1},
        {"tetra stretch", &kTetra, kFragmentStretchingX, 0, 40},
        {"tetra cells", &kTetra, kNumCubesX, 6, 4},
        {"tetra jitter", &kTetra, kNoiseScale, 30, 100},
        {"tetra seed", &kTetra, kFragmentSeed, 3, 1},
        {"tetra offset", &kTetra, kOffset, 30, 5},
        {"tetra bricks", &kTetra, kTetraType, 1, 0},
        {"tetra material", &kTetra, kMeshMaterialId, 1, 3},
    });
}

// The damage settings are appended to both lattice kinds, so the rows change one damage or mesh
// value while the lattice below stays as it was. The final values of the random and minimum rows
// repeat kDamage, 30 and 2, so there the edit returns to the base.
TEST_F(ShatterEditOrderTest, DamageEditsGiveTheFreshResult) {
    const Settings voronoi = withStages(kVoronoi, kDamage);
    const Settings tetra = withStages(kTetra, kDamage);
    expectAsFresh({
        {"voronoi random", &voronoi, kDamageRandom, 60, 30},
        {"voronoi seed", &voronoi, kDamageOptSeed, 4, 1},
        {"voronoi chunks", &voronoi, kDamageChnkCount, 3, 1},
        {"voronoi invert", &voronoi, kDamageOptInv, 1, 0},
        {"voronoi glue", &voronoi, kMeshGlue, 1, 0},
        {"tetra random", &tetra, kDamageRandom, 10, 30},
        {"tetra by size", &tetra, kDamageBySize, 50, 0.1},
        {"tetra scratches", &tetra, kDamageScrCount, 2, 1},
        {"tetra noise", &tetra, kDamageNoiseTypeUi, 3, 0},
        {"tetra minimum", &tetra, kDamageOptMinTets, 20, 2},
        {"tetra all inner", &tetra, kDamageAllInner, 1, 0},
        {"tetra glue", &tetra, kMeshGlue, 0, 1},
        {"tetra relax", &tetra, kMeshRelax, 0.9, 0.3},
    });
}

// Counts are approached from both sides where a row says up or down: halving goes from 1 to 3 and
// from 5 to 3, so added and dropped steps both have to end in the same clusters.
TEST_F(ShatterEditOrderTest, ClusterEditsGiveTheFreshResult) {
    const Settings voronoi = withStages(kVoronoi, kClusters);
    const Settings tetra = withStages(kTetra, kClusters);
    const Settings voronoiDebris = withStages(kVoronoi, kDebris);
    const Settings tetraDebris = withStages(kTetra, kDebris);
    const Settings tetraFine = withStages(kTetraFine, kClusters);
    // The rows on these bases edit a setting of a stage that must already be at work: the bias row
    // has five point cloud clusters, the damage row has damage and radial clusters, and the chaos
    // and variation rows have four halvings.
    const Settings pcloud = withStages(voronoi, {{kClustersByPcloudCount, 5}});
    const Settings damaged =
        withStages(withStages(voronoi, kDamage), {{kClustersByRadialCount, 3}});
    const Settings tetraHalving = withStages(tetra, {{kClustersByHalfCount, 4}});
    expectAsFresh({
        {"voronoi radial", &voronoi, kClustersByRadialCount, 5, 3},
        {"voronoi halving down", &voronoi, kClustersByHalfCount, 5, 3},
        {"voronoi halving up", &voronoi, kClustersByHalfCount, 1, 3},
        {"voronoi point cloud down", &voronoi, kClustersByPcloudCount, 8, 4},
        {"voronoi point cloud up", &voronoi, kClustersByPcloudCount, 2, 4},
        {"voronoi seed", &voronoi, kClustersSeed, 2, 1},
        {"voronoi preview", &voronoi, kClustersPreviewScale, 80, 100},
        {"voronoi preview colour", &voronoi, kClustersPreviewColor, 0, 1},
        {"voronoi point cloud bias", &pcloud, kClustersBias, 0.5, 0},
        {"voronoi use damage", &damaged, kClustersUseDamage, 1, 0},
        {"voronoi debris removed", &voronoiDebris, kClustersSingleRemove, 1, 0},
        {"voronoi debris up", &voronoiDebris, kClustersSingleAmount, 20, 40},
        {"voronoi debris down", &voronoiDebris, kClustersSingleAmount, 70, 40},
        {"voronoi debris layers", &voronoiDebris, kClustersSingleLayersCount, 1, 0},
        {"voronoi crumbs", &voronoiDebris, kClustersCrumbMax, 6, 4},
        {"tetra radial", &tetra, kClustersByRadialCount, 2, 3},
        {"tetra halving down", &tetraFine, kClustersByHalfCount, 5, 3},
        {"tetra halving up", &tetraFine, kClustersByHalfCount, 1, 3},
        {"tetra chaos", &tetraHalving, kClustersChaos, 0, 20},
        {"tetra variation", &tetraHalving, kClustersVarByHalf, 80, 30},
        {"tetra point cloud down", &tetra, kClustersByPcloudCount, 8, 4},
        {"tetra seed", &tetra, kClustersSeed, 2, 1},
        {"tetra debris up", &tetraDebris, kClustersSingleAmount, 20, 40},
        {"tetra debris down", &tetraDebris, kClustersSingleAmount, 70, 40},
        {"tetra debris scale", &tetraDebris, kClustersSingleScale, 1, 0.5},
        {"tetra tessellation", &tetraDebris, kClustersSingleTessellate, 1, 0},
        {"tetra seams", &tetra, kTesselateAmount, 0.5, 0},
        {"tetra crumbs", &tetraDebris, kClustersCrumbMin, 1, 2},
    });
}

}  // namespace
