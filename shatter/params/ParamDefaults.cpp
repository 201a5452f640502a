/*
 * Fills a ParamStore with default values from constant tables, one table per parameter group. Each
 * row names an id, a value type and the source of its default; defineRows walks a table in order
 * and defineRow turns each row into one store.define call, taking the value from the row, the
 * input box or the caller's switches. The entry points differ in which tables they run and which
 * switches they pass. A later define of the same id replaces the earlier one, so call order
 * decides what remains.
 */
#include "shatter/params/ParamDefaults.h"

#include "shatter/api/KXParamIds.h"

namespace Kalvex::Shatter {

namespace {

// Selects the C++ type handed to ParamStore::define and so which of the store's maps receives the
// id. Reading an id as another type looks in a different map, where these tables put nothing for
// it.
enum class ParamType { kInt, kFloat, kPoint, kMatrix, kNode, kTexmap };

// Where a default comes from when it is not the row's own value.
enum class ParamDefault {
    kFixed,       // the row's value (a point gets it on every axis; a texture is null)
    kIdentity,    // the identity transform
    kEmptyList,   // no values at all
    kFragmentOn,  // the switches and lattice kinds the caller asks for
    kFragmentType,
    kTetraType,
    kVoronoiType,
    kStageOn,
    // Honoured for kPoint rows only, and the two sources below it for kMatrix rows only. A row
    // that pairs a source with another type still compiles and falls back to that type's ordinary
    // default: kGizmoScale on a kFloat row would give row.value.
    kInputBoxSize,    // the input box's size, (0, 0, 0) without a box
    kInputPlacement,  // translation to the input box centre, identity without a box
    kGizmoScale,      // the input box grown by 5% of its largest side
};

struct ParamRow {
    int id;
    ParamType type;
    ParamDefault source;
    // A double holds the integer rows exactly, 200000 for example, and the float literals come
    // back unchanged when cast to float again.
    double value = 0.0;
};

// clang-format off
constexpr ParamRow kGeneralRows[] = {
    {kParamObjectTM, ParamType::kMatrix, ParamDefault::kIdentity},
    {kParamAbsErr, ParamType::kFloat, ParamDefault::kFixed, 0.001f},
    {kParamRelativeError, ParamType::kFloat, ParamDefault::kFixed, 0.001f},
    {kParamMappingGizmoTM, ParamType::kMatrix, ParamDefault::kIdentity},
    {kParamMeshPreShatter, ParamType::kInt, ParamDefault::kFixed, 1},
    {kParamMeshPreWeld, ParamType::kInt, ParamDefault::kFixed, 1},
    {kParamMeshPreWeldThreshold, ParamType::kFloat, ParamDefault::kFixed, 0.1f},
    {kParamMeshPreCap, ParamType::kInt, ParamDefault::kFixed, 1},
    {kParamMeshGlue, ParamType::kInt, ParamDefault::kFixed, 0},
    {kParamMeshRelax, ParamType::kFloat, ParamDefault::kFixed, 0.3f},
    {kParamTesselate, ParamType::kInt, ParamDefault::kFixed, 0},
    {kParamMeshMapScale, ParamType::kFloat, ParamDefault::kFixed, 1.0f},
    {kParamPreserveNormals, ParamType::kInt, ParamDefault::kFixed, 1},
    {kParamMeshDeleteCollinear, ParamType::kInt, ParamDefault::kFixed, 1},
    {kParamMeshMaxPrecision, ParamType::kInt, ParamDefault::kFixed, 0},
    {kParamMeshMaterialId, ParamType::kInt, ParamDefault::kFixed, 1},
    {kParamGlueWeldThreshold, ParamType::kFloat, ParamDefault::kFixed, 0.1f},
    {kParamSpareInt18, ParamType::kInt, ParamDefault::kFixed, 0},
    {kParamSpareInt19, ParamType::kInt, ParamDefault::kFixed, 0},
};

// Point rows spread their one value, so 3.0f for kParamNumCubes becomes (3, 3, 3). The custom
// points and the object list are defined with a count of zero: the ids exist and getCount gives 0,
// but reading index 0 throws until items are added.
constexpr ParamRow kFragmentRows[] = {
    {kParamFragmentGo, ParamType::kInt, ParamDefault::kFragmentOn},
    {kParamFragmentType, ParamType::kInt, ParamDefault::kFragmentType},
    {kParamLatticeGizmoTM, ParamType::kMatrix, ParamDefault::kIdentity},
    {kParamInputBoxSize, ParamType::kPoint, ParamDefault::kInputBoxSize},
    {kParamInputTM, ParamType::kMatrix, ParamDefault::kInputPlacement},
    {kParamFragmentSeed, ParamType::kInt, ParamDefault::kFixed, 1},
    {kParamMaxTetAmount, ParamType::kInt, ParamDefault::kFixed, 200000},
    {kParamFragmentStretching, ParamType::kPoint, ParamDefault::kFixed, 0.0f},
    {kParamTetraType, ParamType::kInt, ParamDefault::kTetraType},
    {kParamNumCubes, ParamType::kPoint, ParamDefault::kFixed, 3.0f},
    {kParamFragmentDensity, ParamType::kPoint, ParamDefault::kFixed, 3.0f},
    {kParamOffset, ParamType::kInt, ParamDefault::kFixed, 5},
    {kParamNoiseScale, ParamType::kInt, ParamDefault::kFixed, 100},
    {kParamVoronoiType, ParamType::kInt, ParamDefault::kVoronoiType},
    {kParamVoronoiUniNum, ParamType::kInt, ParamDefault::kFixed, 50},
    {kParamVoronoiUniNoise, ParamType::kInt, ParamDefault::kFixed, 50},
    {kParamVoronoiIrrNum, ParamType::kInt, ParamDefault::kFixed, 50},
    {kParamVoronoiIrrNoiseType, ParamType::kInt, ParamDefault::kFixed, 0},
    {kParamVoronoiIrrNoiseFrequence, ParamType::kFloat, ParamDefault::kFixed, 5.0f},
    {kParamVoronoiIrrNoiseLow, ParamType::kFloat, ParamDefault::kFixed, 0.8f},
    {kParamVoronoiIrrNoiseHigh, ParamType::kFloat, ParamDefault::kFixed, 1.2f},
    {kParamVoronoiIrrNoiseRoughness, ParamType::kFloat, ParamDefault::kFixed, 0.15f},
    {kParamVoronoiRadRadius, ParamType::kFloat, ParamDefault::kFixed, 1.0f},
    {kParamVoronoiRadDivergence, ParamType::kFloat, ParamDefault::kFixed, 0.0f},
    {kParamVoronoiRadRestrictToPlane, ParamType::kInt, ParamDefault::kFixed, 0},
    {kParamVoronoiRadRingsCount, ParamType::kInt, ParamDefault::kFixed, 10},
    {kParamVoronoiRadRingsFocus, ParamType::kFloat, ParamDefault::kFixed, 0.0f},
    {kParamVoronoiRadRingsStrength, ParamType::kFloat, ParamDefault::kFixed, 50.0f},
    {kParamVoronoiRadRingsRandom, ParamType::kFloat, ParamDefault::kFixed, 0.0f},
    {kParamVoronoiRadRaysCount, ParamType::kInt, ParamDefault::kFixed, 20},
    {kParamVoronoiRadRaysRandom, ParamType::kFloat, ParamDefault::kFixed, 0.0f},
    {kParamVoronoiRadRaysTwist, ParamType::kFloat, ParamDefault::kFixed, 0.0f},
    {kParamVoronoiCustomPoints, ParamType::kPoint, ParamDefault::kEmptyList},
    {kParamVoronoiObjectObjList, ParamType::kNode, ParamDefault::kEmptyList},
    {kParamVoronoiObjectPercentage, ParamType::kInt, ParamDefault::kFixed, 100},
    {kParamVoronoiObjectSplineStep, ParamType::kFloat, ParamDefault::kFixed, 1.0f},
    {kParamVoronoiObjectSplineLimit, ParamType::kInt, ParamDefault::kFixed, 30000},
    {kParamVoronoiObjectDivergence, ParamType::kFloat, ParamDefault::kFixed, 0.0f},
    {kParamVoronoiIrrBias, ParamType::kFloat, ParamDefault::kFixed, 0.0f},
    {kParamVoronoiCustomBias, ParamType::kFloat, ParamDefault::kFixed, 0.0f},
};

constexpr ParamRow kDamageRows[] = {
    {kParamDamageGo, ParamType::kInt, ParamDefault::kStageOn},
    {kParamDamageGizmoTM, ParamType::kMatrix, ParamDefault::kGizmoScale},
    {kParamDamageAllInner, ParamType::kInt, ParamDefault::kFixed, 0},
    {kParamDamageRandom, ParamType::kFloat, ParamDefault::kFixed, 0.0f},
    {kParamDamageBySize, ParamType::kFloat, ParamDefault::kFixed, 0.1f},
    {kParamDamageScrCount, ParamType::kInt, ParamDefault::kFixed, 0},
    {kParamDamageScrLength, ParamType::kFloat, ParamDefault::kFixed, 20.0f},
    {kParamDamageScrWidth, ParamType::kFloat, ParamDefault::kFixed, 1.0f},
    {kParamDamageScrBend, ParamType::kFloat, ParamDefault::kFixed, 0.9f},
    {kParamDamageScrVar, ParamType::kFloat, ParamDefault::kFixed, 0.0f},
    {kParamDamageScrOnlySurf, ParamType::kInt, ParamDefault::kFixed, 0},
    {kParamDamageChnkCount, ParamType::kInt, ParamDefault::kFixed, 0},
    {kParamDamageChnkSize, ParamType::kFloat, ParamDefault::kFixed, 1.0f},
    {kParamDamageChnkVar, ParamType::kFloat, ParamDefault::kFixed, 0.0f},
    {kParamDamageChnkOnlySurf, ParamType::kInt, ParamDefault::kFixed, 0},
    {kParamDamageOptInv, ParamType::kInt, ParamDefault::kFixed, 0},
    {kParamDamageOptSeed, ParamType::kInt, ParamDefault::kFixed, 1},
    {kParamDamageOptMinTets, ParamType::kInt, ParamDefault::kFixed, 10},
    {kParamDamageOptInvertGizmo, ParamType::kInt, ParamDefault::kFixed, 0},
    {kParamDamageNoiseFrequence, ParamType::kFloat, ParamDefault::kFixed, 5.0f},
    {kParamDamageNoiseLow, ParamType::kFloat, ParamDefault::kFixed, 0.8f},
    {kParamDamageNoiseHigh, ParamType::kFloat, ParamDefault::kFixed, 1.2f},
    {kParamDamageNoiseGain, ParamType::kFloat, ParamDefault::kFixed, 0.15f},
    {kParamDamageNoiseType, ParamType::kInt, ParamDefault::kFixed, 0},
    {kParamDamageNoiseOnlySurf, ParamType::kInt, ParamDefault::kFixed, 0},
    {kParamDamageNoiseOctaves, ParamType::kInt, ParamDefault::kFixed, 3},
    {kParamDamageNoiseLacunarity, ParamType::kFloat, ParamDefault::kFixed, 5.0f},
    {kParamDamageNoiseFractalType, ParamType::kInt, ParamDefault::kFixed, 0},
    {kParamDamageNoiseInterpType, ParamType::kInt, ParamDefault::kFixed, 0},
    {kParamDamageNoiseDistanceType, ParamType::kInt, ParamDefault::kFixed, 2},
    {kParamDamageNoiseReturnType, ParamType::kInt, ParamDefault::kFixed, 2},
};

constexpr ParamRow kClusterRows[] = {
    {kParamClustersGo, ParamType::kInt, ParamDefault::kStageOn},
    {kParamClustersGizmoTM, ParamType::kMatrix, ParamDefault::kGizmoScale},
    {kParamCenterGizmoTM, ParamType::kMatrix, ParamDefault::kIdentity},
    {kParamMapGizmoTM, ParamType::kMatrix, ParamDefault::kIdentity},
    {kParamClustersByTextureMapEnable, ParamType::kInt, ParamDefault::kFixed, 0},
    {kParamClustersByTextureMap, ParamType::kTexmap, ParamDefault::kFixed, 0},
    {kParamClustersByTextureMapTile, ParamType::kInt, ParamDefault::kFixed, 0},
    {kParamClustersByTextureMapThreshold, ParamType::kFloat, ParamDefault::kFixed, 0.5f},
    {kParamClustersByTextureMapBlackAsDebris, ParamType::kInt, ParamDefault::kFixed, 0},
    {kParamClustersByRadialCount, ParamType::kInt, ParamDefault::kFixed, 0},
    {kParamClustersByHalfCount, ParamType::kInt, ParamDefault::kFixed, 0},
    {kParamClustersVarByHalf, ParamType::kInt, ParamDefault::kFixed, 30},
    {kParamClustersByPcloudCount, ParamType::kInt, ParamDefault::kFixed, 0},
    {kParamClustersChaos, ParamType::kInt, ParamDefault::kFixed, 20},
    {kParamClustersNoiseScale, ParamType::kFloat, ParamDefault::kFixed, 0.2f},
    {kParamClustersNoiseStrength, ParamType::kFloat, ParamDefault::kFixed, 0.7f},
    {kParamClustersBias, ParamType::kFloat, ParamDefault::kFixed, 0.0f},
    {kParamClustersSeed, ParamType::kInt, ParamDefault::kFixed, 1},
    {kParamClustersUseDamage, ParamType::kInt, ParamDefault::kFixed, 0},
    {kParamClustersSingleAmount, ParamType::kInt, ParamDefault::kFixed, 0},
    {kParamClustersSingleLayersCount, ParamType::kInt, ParamDefault::kFixed, 0},
    {kParamClustersSingleTessellate, ParamType::kInt, ParamDefault::kFixed, 0},
    {kParamClustersSingleScale, ParamType::kFloat, ParamDefault::kFixed, 0.5f},
    {kParamClustersSingleRemove, ParamType::kInt, ParamDefault::kFixed, 0},
    {kParamClustersCrumbMin, ParamType::kInt, ParamDefault::kFixed, 1},
    {kParamClustersCrumbMax, ParamType::kInt, ParamDefault::kFixed, 25},
    {kParamClustersPreviewScale, ParamType::kInt, ParamDefault::kFixed, 100},
    {kParamClustersPreviewColor, ParamType::kInt, ParamDefault::kFixed, 0},
};
// clang-format on

constexpr int kTransformIds[] = {kParamLatticeGizmoTM, kParamDamageGizmoTM, kParamClustersGizmoTM,
                                 kParamCenterGizmoTM,  kParamMapGizmoTM,    kParamObjectTM};

// The arguments a group's switch and lattice rows stand for.
struct GroupArgs {
    FragmentDefaults fragment;
    // Feeds kStageOn, which appears in the damage and cluster tables alone. The fragment switch
    // comes from fragment.fragmentOn, so initFragmentParams can pass false here.
    bool stageOn = false;
};

KXMatrix4 identity() {
    return KXMatrix4(true);
}

// Scale by the box size grown on every axis by 5% of its largest side (ties take the lower axis).
// The box is used as it is, even when the mesh does not hold one.
KXMatrix4 gizmoScale(const KXBBox& box) {
    KXPoint3 s = box.size();
    // For a size of (100, 40, 20) the largest side is 100, so grow is 5 and the scale is (105, 45,
    // 25). Because the same amount is added to each axis, a flat box of (100, 100, 0) still gets a
    // non-zero scale of 5 on its thin axis.
    float grow = s[s.maxComponent()] * 5.0f / 100.0f;
    KXMatrix4 m;
    m.setScale(KXPoint3(s.x + grow, s.y + grow, s.z + grow));
    return m;
}

KXMatrix4 inputPlacement(const InputFrame& input) {
    KXMatrix4 m;
    // The translation is the negated box centre: a centre of (10, 0, 4) gives (-10, 0, -4).
    // Without a box the matrix is returned as constructed and the box is not read.
    if (input.hasBox)
        m.setTranslate(KXPoint3(-input.box.center(0), -input.box.center(1), -input.box.center(2)));
    return m;
}

int intDefault(const ParamRow& row, const GroupArgs& args) {
    switch (row.source) {
        case ParamDefault::kFragmentOn:
            return args.fragment.fragmentOn ? 1 : 0;
        case ParamDefault::kFragmentType:
            return args.fragment.fragmentType;
        case ParamDefault::kTetraType:
            return args.fragment.tetraType;
        case ParamDefault::kVoronoiType:
            return args.fragment.voronoiType;
        case ParamDefault::kStageOn:
            return args.stageOn ? 1 : 0;
        // Catches kFixed and any source not handled above, so the row's own value is the answer.
        default:
            return static_cast<int>(row.value);
    }
}

KXMatrix4 matrixDefault(const ParamRow& row, const InputFrame& input) {
    switch (row.source) {
        case ParamDefault::kInputPlacement:
            return inputPlacement(input);
        case ParamDefault::kGizmoScale:
            return gizmoScale(input.box);
        default:
            return identity();
    }
}

KXPoint3 pointDefault(const ParamRow& row, const InputFrame& input) {
    if (row.source == ParamDefault::kInputBoxSize)
        return input.hasBox ? input.box.size() : KXPoint3(0.0f);
    // Custom point rows end up here too, but their value is not stored because defineRow passes a
    // count of 0.
    return KXPoint3(static_cast<float>(row.value));
}

// The switch on type matters because define deduces its template argument from the value passed,
// and that argument picks the map; each case must therefore pass exactly the stored type.
void defineRow(ParamStore& store, const ParamRow& row, const InputFrame& input,
               const GroupArgs& args) {
    // A count of 0 still creates the entry, with an empty vector, and empties a list that was
    // filled before. Such a list has to be sized with setCount, or defined again, before setParam
    // can write to it.
    const int count = row.source == ParamDefault::kEmptyList ? 0 : 1;
    switch (row.type) {
        case ParamType::kInt:
            store.define(row.id, intDefault(row, args), FOREVER, count);
            break;
        case ParamType::kFloat:
            // The cast is needed: without it define would be instantiated for double, for which
            // the store has no map. A float row takes its value from the table whatever its source
            // says.
            store.define(row.id, static_cast<float>(row.value), FOREVER, count);
            break;
        case ParamType::kPoint:
            store.define(row.id, pointDefault(row, input), FOREVER, count);
            break;
        case ParamType::kMatrix:
            store.define(row.id, matrixDefault(row, input), FOREVER, count);
            break;
        case ParamType::kNode:
            store.define(row.id, NodeInput(), FOREVER, count);
            break;
        case ParamType::kTexmap:
            // A bare nullptr would be deduced as std::nullptr_t rather than Texmap*, and the store
            // has no map for that.
            store.define(row.id, static_cast<Texmap*>(nullptr), FOREVER, count);
            break;
    }
}

template <std::size_t N>
void defineRows(ParamStore& store, const ParamRow (&rows)[N], const InputFrame& input,
                const GroupArgs& args) {
    // Table order is also the order in which the host's handler, if one is set, gets its
    // kParamEventDefined events.
    for (const ParamRow& row : rows)
        defineRow(store, row, input, args);
}

}  // namespace

void initGeneralParams(ParamStore& store) {
    // An empty frame and default arguments suffice since the general rows use only kFixed and
    // kIdentity. A row added there that depends on the box or the switches would see only
    // default-constructed ones.
    defineRows(store, kGeneralRows, InputFrame(), GroupArgs());
}

void initFragmentParams(ParamStore& store, const InputFrame& input, const FragmentDefaults& d) {
    defineRows(store, kFragmentRows, input, GroupArgs{d, false});
    // The fragment group also resets the centre frame and, twice over, the object transform.
    store.define(kParamCenterGizmoTM, identity(), FOREVER, 1);
    // The object transform belongs to the general group, so calling this function alone also
    // discards a transform set earlier.
    store.define(kParamObjectTM, identity(), FOREVER, 1);
    store.define(kParamObjectTM, identity(), FOREVER, 1);
}

void initDamageParams(ParamStore& store, const InputFrame& input, bool damageOn) {
    // The gizmo scale is worked out from input.box during this call, so a box that changes later
    // does not alter the stored matrix.
    defineRows(store, kDamageRows, input, GroupArgs{FragmentDefaults(), damageOn});
}

void initClusterParams(ParamStore& store, const InputFrame& input, bool clustersOn) {
    defineRows(store, kClusterRows, input, GroupArgs{FragmentDefaults(), clustersOn});
}

void initTransformParams(ParamStore& store) {
    // Replaces the box-based scale of the damage and cluster gizmos with the identity, so running
    // this after initDamageParams or initClusterParams undoes that part of their work.
    // kParamInputTM and kParamMappingGizmoTM are not in the list and keep their values.
    for (int id : kTransformIds)
        store.define(id, identity(), FOREVER, 1);
}

void setDefaultParams(ParamStore& store, const InputFrame& input, bool fragmentOn, bool withDamage,
                      bool withClusters) {
    // Defining the three switches up front means each can be read even if the damage or cluster
    // group is skipped below; looking up an id that was never defined throws.
    store.define(kParamFragmentGo, fragmentOn ? 1 : 0, FOREVER, 1);
    store.define(kParamDamageGo, 0, FOREVER, 1);
    store.define(kParamClustersGo, 0, FOREVER, 1);
    initGeneralParams(store);
    // The 1 becomes kParamFragmentType and the zeros the tetra and Voronoi types. kParamFragmentGo
    // is defined a second time here from the same fragmentOn, so its value does not change.
    initFragmentParams(store, input, FragmentDefaults{fragmentOn, 1, 0, 0});
    // With the flag off, the other damage ids stay as they were, which on a new store means
    // undefined. With it on, false keeps the switch at the 0 stored above.
    if (withDamage)
        initDamageParams(store, input, false);
    if (withClusters)
        initClusterParams(store, input, false);
}

void initAllParams(ParamStore& store, const InputFrame& input, bool fragmentOn, bool damageOn,
                   bool clustersOn) {
    initGeneralParams(store);
    initFragmentParams(store, input, FragmentDefaults{fragmentOn, 0, 0, 0});
    // Here damageOn sets only the switch, and the group is defined either way; the same holds for
    // clustersOn below.
    initDamageParams(store, input, damageOn);
    initClusterParams(store, input, clustersOn);
}

}  // namespace Kalvex::Shatter
