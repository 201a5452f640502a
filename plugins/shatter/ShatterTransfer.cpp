/*
 * Copies the modifier's parameter-block values, its gizmo transforms and the node's object
 * transform into the engine that each application of the modifier keeps in its ShatterModData, and
 * answers the engine when it asks for a value. One table pairs block parameters with engine
 * parameters: the sending procs search it by block id, the callback by engine id. Both procs take
 * the callback off the engine before they write and put it back afterwards, so their own writes
 * don't call back into this code. The callback stores nothing itself; it picks the proc that fits
 * the engine id and runs it over every application of the modifier at the scene's current time.
 */
#include "plugins/shatter/ShatterTransfer.h"

#include "host/scene/ModContexts.h"
#include "plugins/shatter/KalvexShatter.h"
#include "plugins/shatter/ShatterModData.h"
#include "plugins/shatter/ShatterNodes.h"

using namespace Kalvex::Shatter;
namespace api = Kalvex::IKXShatter;
namespace params = Kalvex::IKXShatter::IKXParams;

namespace {

// How a block value travels to the engine. A Point3 group is three int parameters sent as one
// point; the tables are sent whole.
enum SendKind {
    kSendInt,
    kSendFloat,
    kSendPoint3Group,
    kSendTexmap,
    kSendPointTable,
    kSendNodeTable,
};

// One row of the table. The kind must match the type of the block parameter, since it alone
// decides which typed read and write sendLink uses.
struct ParamLink {
    ShatterParam block;
    int engine;
    SendKind kind;
};

// Which engine parameter each block parameter feeds, read forwards to send and backwards to
// answer the engine. A Point3 group answers with its x parameter, the first of its rows.
constexpr ParamLink kParamLinks[] = {
    {kAbsErr, kParamAbsErr, kSendFloat},
    {kRelativeError, kParamRelativeError, kSendFloat},
    {kMeshPreShatter, kParamMeshPreShatter, kSendInt},
    {kMeshPreWeld, kParamMeshPreWeld, kSendInt},
    {kMeshPreWeldThreshold, kParamMeshPreWeldThreshold, kSendFloat},
    {kMeshPreCap, kParamMeshPreCap, kSendInt},
    {kMeshGlue, kParamMeshGlue, kSendInt},
    {kMeshRelax, kParamMeshRelax, kSendFloat},
    {kTesselate, kParamTesselate, kSendInt},
    {kMeshMapScale, kParamMeshMapScale, kSendFloat},
    {kPreserveNormals, kParamPreserveNormals, kSendInt},
    {kMeshDeleteCollinear, kParamMeshDeleteCollinear, kSendInt},
    {kMeshMaxPrecision, kParamMeshMaxPrecision, kSendInt},
    {kMeshMaterialId, kParamMeshMaterialId, kSendInt},
    {kGlueWeldThreshold, kParamGlueWeldThreshold, kSendFloat},
    {kFragmentGo, kParamFragmentGo, kSendInt},
    {kFragmentType, kParamFragmentType, kSendInt},
    {kFragmentSeed, kParamFragmentSeed, kSendInt},
    {kMaxTetAmount, kParamMaxTetAmount, kSendInt},
    {kFragmentStretchingX, kParamFragmentStretching, kSendPoint3Group},
    {kFragmentStretchingY, kParamFragmentStretching, kSendPoint3Group},
    {kFragmentStretchingZ, kParamFragmentStretching, kSendPoint3Group},
    {kTetraType, kParamTetraType, kSendInt},
    {kNumCubesX, kParamNumCubes, kSendPoint3Group},
    {kNumCubesY, kParamNumCubes, kSendPoint3Group},
    {kNumCubesZ, kParamNumCubes, kSendPoint3Group},
    {kFragmentDensityX, kParamFragmentDensity, kSendPoint3Group},
    {kFragmentDensityY, kParamFragmentDensity, kSendPoint3Group},
    {kFragmentDensityZ, kParamFragmentDensity, kSendPoint3Group},
    {kOffset, kParamOffset, kSendInt},
    {kNoiseScale, kParamNoiseScale, kSendInt},
    {kVoronoiType, kParamVoronoiType, kSendInt},
    {kVoronoiUniNum, kParamVoronoiUniNum, kSendInt},
    {kVoronoiUniNoise, kParamVoronoiUniNoise, kSendInt},
    {kVoronoiIrrNum, kParamVoronoiIrrNum, kSendInt},
    {kVoronoiIrrNoiseType, kParamVoronoiIrrNoiseType, kSendInt},
    {kVoronoiIrrNoiseFrequence, kParamVoronoiIrrNoiseFrequence, kSendFloat},
    {kVoronoiIrrNoiseLow, kParamVoronoiIrrNoiseLow, kSendFloat},
    {kVoronoiIrrNoiseHigh, kParamVoronoiIrrNoiseHigh, kSendFloat},
    {kVoronoiIrrNoiseRoughness, kParamVoronoiIrrNoiseRoughness, kSendFloat},
    {kVoronoiRadRadius, kParamVoronoiRadRadius, kSendFloat},
    {kVoronoiRadDivergence, kParamVoronoiRadDivergence, kSendFloat},
    {kVoronoiRadRestrictToPlane, kParamVoronoiRadRestrictToPlane, kSendInt},
    {kVoronoiRadRingsCount, kParamVoronoiRadRingsCount, kSendInt},
    {kVoronoiRadRingsFocus, kParamVoronoiRadRingsFocus, kSendFloat},
    {kVoronoiRadRingsStreght, kParamVoronoiRadRingsStrength, kSendFloat},
    {kVoronoiRadRingsRandom, kParamVoronoiRadRingsRandom, kSendFloat},
    {kVoronoiRadRaysCount, kParamVoronoiRadRaysCount, kSendInt},
    {kVoronoiRadRaysRandom, kParamVoronoiRadRaysRandom, kSendFloat},
    {kVoronoiRadRaysTwist, kParamVoronoiRadRaysTwist, kSendFloat},
    {kVoronoiCustomPoints, kParamVoronoiCustomPoints, kSendPointTable},
    {kVoronoiObjectObjList, kParamVoronoiObjectObjList, kSendNodeTable},
    {kVoronoiObjectPercentage, kParamVoronoiObjectPercentage, kSendInt},
    {kVoronoiObjectSplineStep, kParamVoronoiObjectSplineStep, kSendFloat},
    {kVoronoiObjectSplineLimit, kParamVoronoiObjectSplineLimit, kSendInt},
    {kVoronoiObjectDivergence, kParamVoronoiObjectDivergence, kSendFloat},
    {kVoronoiIrrBias, kParamVoronoiIrrBias, kSendFloat},
    {kVoronoiCustomBias, kParamVoronoiCustomBias, kSendFloat},
    {kDamageGo, kParamDamageGo, kSendInt},
    {kDamageAllInner, kParamDamageAllInner, kSendInt},
    {kDamageRandom, kParamDamageRandom, kSendFloat},
    {kDamageBySize, kParamDamageBySize, kSendFloat},
    {kDamageScrCount, kParamDamageScrCount, kSendInt},
    {kDamageScrLength, kParamDamageScrLength, kSendFloat},
    {kDamageScrWidth, kParamDamageScrWidth, kSendFloat},
    {kDamageScrBend, kParamDamageScrBend, kSendFloat},
    {kDamageScrVar, kParamDamageScrVar, kSendFloat},
    {kDamageScrOnlySurf, kParamDamageScrOnlySurf, kSendInt},
    {kDamageChnkCount, kParamDamageChnkCount, kSendInt},
    {kDamageChnkSize, kParamDamageChnkSize, kSendFloat},
    {kDamageChnkVar, kParamDamageChnkVar, kSendFloat},
    {kDamageChnkOnlySurf, kParamDamageChnkOnlySurf, kSendInt},
    {kDamageOptInv, kParamDamageOptInv, kSendInt},
    {kDamageOptSeed, kParamDamageOptSeed, kSendInt},
    {kDamageOptMinTets, kParamDamageOptMinTets, kSendInt},
    {kDamageOptInvertGizmo, kParamDamageOptInvertGizmo, kSendInt},
    {kDamageNoiseFrequence, kParamDamageNoiseFrequence, kSendFloat},
    {kDamageNoiseLow, kParamDamageNoiseLow, kSendFloat},
    {kDamageNoiseHigh, kParamDamageNoiseHigh, kSendFloat},
    {kDamageNoiseGain, kParamDamageNoiseGain, kSendFloat},
    {kDamageNoiseTypeUi, kParamDamageNoiseType, kSendInt},
    {kDamageNoiseOnlySurf, kParamDamageNoiseOnlySurf, kSendInt},
    {kDamageNoiseOctaves, kParamDamageNoiseOctaves, kSendInt},
    {kDamageNoiseLacunarity, kParamDamageNoiseLacunarity, kSendFloat},
    {kDamageNoiseFractalType, kParamDamageNoiseFractalType, kSendInt},
    {kDamageNoiseInterpType, kParamDamageNoiseInterpType, kSendInt},
    {kDamageNoiseDistanceType, kParamDamageNoiseDistanceType, kSendInt},
    {kDamageNoiseReturnType, kParamDamageNoiseReturnType, kSendInt},
    {kClustersGo, kParamClustersGo, kSendInt},
    {kClustersByTextureMapEnable, kParamClustersByTextureMapEnable, kSendInt},
    {kClustersByTextureMap, kParamClustersByTextureMap, kSendTexmap},
    {kClustersByTextureMapTile, kParamClustersByTextureMapTile, kSendInt},
    {kClustersByTextureMapThreshold, kParamClustersByTextureMapThreshold, kSendFloat},
    {kClustersByTextureMapBlackAsDebris, kParamClustersByTextureMapBlackAsDebris, kSendInt},
    {kClustersByRadialCount, kParamClustersByRadialCount, kSendInt},
    {kClustersByHalfCount, kParamClustersByHalfCount, kSendInt},
    {kClustersVarByHalf, kParamClustersVarByHalf, kSendInt},
    {kClustersByPcloudCount, kParamClustersByPcloudCount, kSendInt},
    {kClustersChaos, kParamClustersChaos, kSendInt},
    {kClustersNoiseScale, kParamClustersNoiseScale, kSendFloat},
    {kClustersNoiseStrength, kParamClustersNoiseStrength, kSendFloat},
    {kClustersBias, kParamClustersBias, kSendFloat},
    {kClustersSeed, kParamClustersSeed, kSendInt},
    {kClustersUseDamage, kParamClustersUseDamage, kSendInt},
    {kClustersSingleAmount, kParamClustersSingleAmount, kSendInt},
    {kClustersSingleLayersCount, kParamClustersSingleLayersCount, kSendInt},
    {kClustersSingleTessellate, kParamClustersSingleTessellate, kSendInt},
    {kClustersSingleScale, kParamClustersSingleScale, kSendFloat},
    {kClustersSingleRemove, kParamClustersSingleRemove, kSendInt},
    {kClustersCrumbMin, kParamClustersCrumbMin, kSendInt},
    {kClustersCrumbMax, kParamClustersCrumbMax, kSendInt},
    {kClustersPreviewScale, kParamClustersPreviewScale, kSendInt},
    {kClustersPreviewColor, kParamClustersPreviewColor, kSendInt},
};

// The gizmo controllers and the engine transforms they feed, by UpdateShatterControls mode.
constexpr int kGizmoEngineParams[kNumGizmos + 1] = {
    0,
    kParamLatticeGizmoTM,
    kParamMappingGizmoTM,
    kParamDamageGizmoTM,
    kParamClustersGizmoTM,
    kParamCenterGizmoTM,
    kParamMapGizmoTM,
};

// A linear search that returns a pointer into the constant table, so the result stays valid for
// good. Null means the id feeds nothing in the engine, and callers must test for it.
const ParamLink* findLink(ParamID blockId) {
    for (const ParamLink& l : kParamLinks)
        if (l.block == blockId)
            return &l;
    return nullptr;
}

// The x parameter of a Point3 group.
ParamID groupBase(ParamID id) {
    // Call this only for a row of kind kSendPoint3Group. Every id outside the stretching and cube
    // groups falls to the default and comes back as kFragmentDensityX, even one that belongs to no
    // group.
    switch (id) {
        case kFragmentStretchingX:
        case kFragmentStretchingY:
        case kFragmentStretchingZ:
            return kFragmentStretchingX;
        case kNumCubesX:
        case kNumCubesY:
        case kNumCubesZ:
            return kNumCubesX;
        default:
            return kFragmentDensityX;
    }
}

// The three rows of a group, x, y, z; the stretching ids step by two.
void groupIds(ParamID base, ParamID out[3]) {
    // With a base b, the stretching group gives b, b+2, b+4, and the other two groups give b, b+1,
    // b+2. A change to the numbering of these ids has to be carried over here.
    int step = base == kFragmentStretchingX ? 2 : 1;
    for (int k = 0; k < 3; ++k)
        out[k] = static_cast<ParamID>(base + k * step);
}

// Reads one block value and writes it to the engine in the form its kind asks for. The interval
// starts at FOREVER, goes through the block's read and is then handed to the engine with the
// value, so the engine knows how long the value holds.
void sendLink(ShatterHandle& h, const ParamLink& link, TimeValue t, IParamBlock2* pb) {
    Interval valid = FOREVER;
    switch (link.kind) {
        case kSendInt: {
            int v = 0;
            pb->GetValue(link.block, t, v, valid, 0);
            params::setParam<int>(h, link.engine, t, v, valid, 0);
            break;
        }
        case kSendFloat: {
            float v = 0.0f;
            pb->GetValue(link.block, t, v, valid, 0);
            params::setParam<float>(h, link.engine, t, v, valid, 0);
            break;
        }
        // The engine takes the three ints as one point, so all three are read even when just one
        // of them changed: rows of 4, 2 and 7 go as the point (4.0, 2.0, 7.0). The one interval
        // passes through all three reads. A full sync meets three rows for each group and so sends
        // the same point three times, which is harmless repetition.
        case kSendPoint3Group: {
            ParamID ids[3];
            groupIds(groupBase(link.block), ids);
            int v[3] = {0, 0, 0};
            for (int k = 0; k < 3; ++k)
                pb->GetValue(ids[k], t, v[k], valid, 0);
            Point3 p(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
            params::setParam<Point3>(h, link.engine, t, p, valid, 0);
            break;
        }
        // A slot without a map sends the null pointer like any other value, so a map that was
        // taken out of the block doesn't linger in the engine.
        case kSendTexmap: {
            Texmap* map = nullptr;
            pb->GetValue(link.block, t, map, valid, 0);
            params::setParam<Texmap*>(h, link.engine, t, map, valid, 0);
            break;
        }
        // The count goes first, so the engine's table has its new size before the entries are
        // written by index. With no points, the count of 0 is all that is sent.
        case kSendPointTable: {
            int n = pb->Count(link.block);
            params::setCount<Point3>(h, link.engine, n);
            for (int k = 0; k < n; ++k) {
                // A fresh interval for each entry keeps the validity of one point from narrowing
                // that of the next.
                Interval one = FOREVER;
                Point3 p;
                pb->GetValue(link.block, t, p, one, k);
                params::setParam<Point3>(h, link.engine, t, p, one, k);
            }
            break;
        }
        case kSendNodeTable: {
            // Only the nodes that are still in the scene go: the engine never sees an entry of
            // a node that was deleted.
            std::vector<INode*> nodes = LiveObjectList(pb, t);
            // The count is that of the filtered list, not of the block's table, and the entries
            // are packed: with three nodes of which the middle one is gone, the engine gets a
            // count of 2 and indices 0 and 1. An engine index is therefore not an index into the
            // block's table.
            params::setCount<INode*>(h, link.engine, static_cast<int>(nodes.size()));
            for (size_t k = 0; k < nodes.size(); ++k) {
                Interval one = FOREVER;
                params::setParam<INode*>(h, link.engine, t, nodes[k], one, static_cast<int>(k));
            }
            break;
        }
    }
}

}  // namespace

// The three rows of a Point3 group give the same engine parameter, so this mapping can't be undone
// exactly: going there and back from a y or z row ends at the x row.
int EngineParamOf(ParamID blockId) {
    const ParamLink* l = findLink(blockId);
    return l ? l->engine : -1;
}

// Returns the first row that feeds the engine parameter. For a group that answer is enough,
// because sending its x row reads y and z as well. An unknown engine id gives kSyncNothing.
ParamID BlockParamOf(int engineId) {
    for (const ParamLink& l : kParamLinks)
        if (l.engine == engineId)
            return l.kind == kSendPoint3Group ? groupBase(l.block) : static_cast<ParamID>(l.block);
    return kSyncNothing;
}

// Returns TRUE on every path, so the enumeration goes on to the next application even when this
// one has no data yet.
BOOL UpdateShatterParams::proc(ModContext* mc) {
    KXShatterModData* data = ShatterData(mc);
    if (!data || !pblock)
        return TRUE;
    ShatterHandle& h = data->engine;
    // The handler answers a set tolerance by running this same proc. With the callback still in
    // place, writing a tolerance here could start that round again and again.
    params::setExternalFunc(h, nullptr);
    // kSyncAllParams is both the request for a full sync and the upper bound of it: a row whose
    // block id lies above it is skipped here and is sent only when its own id is asked for.
    if (id == kSyncAllParams) {
        for (const ParamLink& l : kParamLinks)
            if (l.block <= kSyncAllParams)
                sendLink(h, l, t, pblock);
    } else if (const ParamLink* l = findLink(id)) {
        // A single id sends its one row; for any member of a Point3 group that is still the whole
        // point.
        sendLink(h, *l, t, pblock);
    }
    // From here on the engine can ask for missing values again, so no path may leave the proc
    // between the two calls.
    params::setExternalFunc(h, ShatterExternalHandler);
    return TRUE;
}

// Sends one gizmo, or the whole run of them, to the engine of this application. As in the
// parameter proc, TRUE keeps the enumeration going and the callback stays off during the writes.
BOOL UpdateShatterControls::proc(ModContext* mc) {
    KXShatterModData* data = ShatterData(mc);
    if (!data || !modifier)
        return TRUE;
    ShatterHandle& h = data->engine;
    params::setExternalFunc(h, nullptr);
    // The loop runs from first to mode. Mode 3 covers just 3, while mode 7 starts at 1 and covers
    // 1 to 7, so the object transform goes after all the gizmos.
    int first = mode == kControlObjectTM ? kControlLatticeGizmo : mode;
    for (int m = first; m <= mode; ++m) {
        if (m == kControlObjectTM) {
            sendObjectTM(mc);
        } else if (Control* c = modifier->Gizmo(m)) {
            // A gizmo slot without a controller is passed over, and the engine keeps what it had
            // for it. CTRL_ABSOLUTE asks for the controller's own value instead of having it
            // applied on top of tm.
            Matrix3 tm;
            Interval valid = FOREVER;
            c->GetValue(t, &tm, valid, CTRL_ABSOLUTE);
            params::setParam<Matrix3>(h, kGizmoEngineParams[m], t, tm, valid, 0);
        }
    }
    params::setExternalFunc(h, ShatterExternalHandler);
    return TRUE;
}

// Sends the object transform only when it differs from what the engine holds, and records that in
// objectTMChanged for the caller.
void UpdateShatterControls::sendObjectTM(ModContext* mc) {
    if (!modifier->ip)
        return;
    // A node given by the caller is used for every application. Otherwise the node is looked up:
    // the context list and the node list run in parallel, so if mc is entry 2 of the first, its
    // node is entry 2 of the second.
    INode* target = node;
    if (!target) {
        ModContextList list;
        INodeTab nodes;
        GetModContexts(modifier, list, nodes);
        for (size_t i = 0; i < list.size() && !target; ++i)
            if (list[i] == mc)
                target = nodes[i];
    }
    if (!target)
        return;
    ShatterHandle& h = ShatterData(mc)->engine;
    Interval engValid = FOREVER;
    // The cheap tests come first. If the engine's interval doesn't hold t, or differs from the
    // node's, the transform is sent without a look at the matrix. If the engine holds [0, 0] and t
    // is later, for example, it goes at once. The stored matrix is read and compared only when the
    // intervals agree.
    params::getValidInterval<Matrix3>(h, kParamObjectTM, engValid);
    Interval valid = FOREVER;
    Matrix3 objTM = target->GetObjectTM(t, &valid);
    bool send = !engValid.InInterval(t) || valid != engValid;
    if (!send) {
        Matrix3 stored;
        params::getParam<Matrix3>(h, kParamObjectTM, t, stored, engValid, 0);
        send = stored != objTM;
    }
    if (!send)
        return;
    params::setParam<Matrix3>(h, kParamObjectTM, t, objTM, valid, 0);
    // The lattice's vertices are invalidated only after a new transform went in; an unchanged one
    // returned earlier and leaves them standing.
    api::IKXLattice::InvalidateVerts(h, true);
    // Nothing here sets the flag back, so after a run over several applications it tells that at
    // least one of them got a new transform.
    objectTMChanged = true;
}

// The engine must have been given the modifier as its user pointer, since it is cast without a
// check of its type. A null pointer is accepted and ignored, and every path returns true.
bool ShatterExternalHandler(int id, int event, void* user) {
    auto* mod = static_cast<KalvexShatter*>(user);
    if (!mod)
        return true;
    TimeValue now = GetCOREInterface()->GetTime();
    if (event == kParamEventValueSet) {
        // The engine's own tolerances never stand: the block's values are written back.
        if (id == kParamAbsErr || id == kParamRelativeError) {
            // The write-back reaches all applications, not just the engine that raised the event.
            // It doesn't lead back here, because the proc holds the callback off while it writes.
            // Set events of other parameters need no answer.
            UpdateShatterParams p(id == kParamAbsErr ? kAbsErr : kRelativeError, now, mod->pblock);
            IDerivedObject::EnumModContexts(mod, &p);
        }
        return true;
    }
    if (event != kParamEventNoValue)
        return true;
    // The index in the gizmo table is also the proc's mode, so a match at index 3 asks for gizmo 3
    // alone. Index 0 is only a filler and is left out.
    for (int m = kControlLatticeGizmo; m <= kNumGizmos; ++m)
        if (kGizmoEngineParams[m] == id) {
            UpdateShatterControls c(m, now, mod);
            IDerivedObject::EnumModContexts(mod, &c);
            return true;
        }
    // This mode sends all the gizmos before the object transform. No node is passed, so the proc
    // finds the right one for each application.
    if (id == kParamObjectTM) {
        UpdateShatterControls c(kControlObjectTM, now, mod);
        IDerivedObject::EnumModContexts(mod, &c);
        return true;
    }
    // Whatever is neither gizmo nor object transform is taken as a block parameter. An id without
    // a row becomes kSyncNothing, and the proc then sends no value.
    UpdateShatterParams p(BlockParamOf(id), now, mod->pblock);
    IDerivedObject::EnumModContexts(mod, &p);
    return true;
}
