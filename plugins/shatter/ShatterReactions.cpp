#include <optional>
#include <vector>

#include "host/scene/Hold.h"
#include "host/ui/CommandModes.h"
#include "plugins/shatter/KalvexShatter.h"
#include "plugins/shatter/ShatterInvalidate.h"
#include "plugins/shatter/ShatterTransfer.h"

// What a change of a block parameter does to the engines of every application.
namespace {

// Which interactive switch lets a row through while a spinner is held.
enum class Gate { kNone, kFragment, kDamage, kCluster };

// What a row answers when its procedures ran; a skipped row answers REF_DONTCARE.
enum class Answer {
    kSucceed,
    kDontCare,
    kDamage,         // the damage stage's answer
    kCluster,        // the cluster stage's answer
    kGlue,           // the glue's answer
    kGlued,          // the glue's answer while glued, else REF_DONTCARE
    kFragmentGo,     // REF_SUCCEED while the fragment stage is on
    kFragmentGate,   // REF_SUCCEED while the fragment gate passes; the row never skips
    kDamageCluster,  // the cluster stage's answer while the damage stage is on
};

// How a row runs the lattice points: with the cascade as it stands, or cascading only once no
// spinner is held.
enum class Cascade { kAsItStands, kOnRelease };

using Procedure = EngineProc& (*)();
constexpr Procedure kVertices = []() -> EngineProc& { return InvalidateFrVertices(); };

constexpr ParamID kNoCondition = static_cast<ParamID>(-1);

// The parameters whose change only empties stage validities: what each one waits for, which
// procedures it runs over the applications and what it answers.
struct Reaction {
    std::vector<ParamID> ids;
    Gate gate;
    std::vector<Procedure> procs;
    Answer answer;
    // A switch or count that must be on for the row to run.
    ParamID needs = kNoCondition;
    Cascade cascade = Cascade::kAsItStands;
};

const std::vector<Reaction>& reactions() {
    static const std::vector<Reaction> rows = {
        {{kNumCubesX, kNumCubesY, kNumCubesZ, kFragmentDensityX, kFragmentDensityY,
          kFragmentDensityZ, kOffset, kNoiseScale, kFragmentSeed, kAbsErr, kFragmentStretchingX,
          kFragmentStretchingY, kFragmentStretchingZ},
         Gate::kFragment,
         {kVertices},
         Answer::kSucceed},
        {{kVoronoiUniNum,           kVoronoiUniNoise,          kVoronoiIrrNum,
          kVoronoiIrrNoiseType,     kVoronoiIrrNoiseFrequence, kVoronoiIrrNoiseLow,
          kVoronoiIrrNoiseHigh,     kVoronoiIrrNoiseRoughness, kVoronoiIrrBias,
          kVoronoiRadRadius,        kVoronoiRadDivergence,     kVoronoiRadRestrictToPlane,
          kVoronoiRadRingsCount,    kVoronoiRadRingsFocus,     kVoronoiRadRingsStreght,
          kVoronoiRadRingsRandom,   kVoronoiRadRaysCount,      kVoronoiRadRaysRandom,
          kVoronoiRadRaysTwist,     kVoronoiCustomPoints,      kVoronoiCustomSelection,
          kVoronoiCustomBias,       kVoronoiObjectObjList,     kVoronoiObjectPercentage,
          kVoronoiObjectSplineStep, kVoronoiObjectSplineLimit, kVoronoiObjectDivergence},
         Gate::kNone,
         {kVertices},
         Answer::kSucceed,
         kNoCondition,
         Cascade::kOnRelease},
        {{kMeshPreShatter}, Gate::kNone, {InvalidateInput}, Answer::kSucceed},
        {{kMeshPreWeld, kMeshPreCap},
         Gate::kNone,
         {InvalidateInput},
         Answer::kSucceed,
         kMeshPreShatter},
        {{kMeshPreWeldThreshold},
         Gate::kFragment,
         {InvalidateInput},
         Answer::kSucceed,
         kMeshPreShatter},
        {{kMeshDeleteCollinear, kMeshMaxPrecision},
         Gate::kNone,
         {InvalidateFrSlice},
         Answer::kSucceed},
        {{kMeshMaterialId},
         Gate::kNone,
         {InvalidateDamSTR, InvalidateClSTR, InvalidateDamMaterial, InvalidateFrMaterial,
          InvalidateClMaterial},
         Answer::kFragmentGate},
        {{kMeshMapScale}, Gate::kNone, {InvalidateMapping}, Answer::kFragmentGo},
        {{kMeshGlue}, Gate::kNone, {InvalidateDamTotal, InvalidateClClustering}, Answer::kGlue},
        {{kMeshRelax, kTesselate},
         Gate::kNone,
         {InvalidateDamSTR, InvalidateClSTR},
         Answer::kGlued},
        {{kDamageAllInner}, Gate::kNone, {InvalidateDamInner}, Answer::kSucceed},
        {{kDamageOptInvertGizmo}, Gate::kNone, {InvalidateDamTotal}, Answer::kSucceed},
        {{kDamageOptInv, kDamageOptMinTets}, Gate::kNone, {InvalidateDamTotal}, Answer::kDamage},
        {{kDamageRandom}, Gate::kDamage, {InvalidateDamRandom}, Answer::kDamage},
        {{kDamageBySize}, Gate::kDamage, {InvalidateDamBySize}, Answer::kDamage},
        {{kDamageChnkCount}, Gate::kDamage, {InvalidateDamChunks}, Answer::kDamage},
        {{kDamageScrCount}, Gate::kDamage, {InvalidateDamScratches}, Answer::kDamage},
        {{kDamageChnkSize, kDamageChnkVar, kDamageChnkOnlySurf},
         Gate::kDamage,
         {InvalidateDamChunks},
         Answer::kDamage,
         kDamageChnkCount},
        {{kDamageScrLength, kDamageScrWidth, kDamageScrBend, kDamageScrVar, kDamageScrOnlySurf},
         Gate::kDamage,
         {InvalidateDamScratches},
         Answer::kDamage,
         kDamageScrCount},
        {{kDamageNoiseFrequence, kDamageNoiseLow, kDamageNoiseHigh, kDamageNoiseGain,
          kDamageNoiseOnlySurf, kDamageNoiseOctaves, kDamageNoiseLacunarity,
          kDamageNoiseFractalType, kDamageNoiseInterpType, kDamageNoiseDistanceType,
          kDamageNoiseReturnType, kDamageNoiseTypeUi},
         Gate::kDamage,
         {InvalidateDamNoise},
         Answer::kDamage},
        {{kDamageOptSeed},
         Gate::kDamage,
         {InvalidateDamChunks, InvalidateDamNoise, InvalidateDamRandom, InvalidateDamScratches},
         Answer::kDamage},
        {{kClustersByRadialCount, kClustersByHalfCount, kClustersChaos, kClustersVarByHalf,
          kClustersNoiseStrength, kClustersNoiseScale, kClustersByPcloudCount, kClustersBias,
          kClustersSeed, kClustersSingleLayersCount, kClustersSingleAmount,
          kClustersByTextureMapThreshold, kClustersCrumbMin, kClustersCrumbMax},
         Gate::kCluster,
         {InvalidateClClustering},
         Answer::kCluster},
        {{kClustersByTextureMapEnable, kClustersByTextureMapBlackAsDebris,
          kClustersByTextureMapTile, kClustersByTextureMap},
         Gate::kNone,
         {InvalidateClClustering},
         Answer::kCluster},
        {{kClustersUseDamage}, Gate::kNone, {InvalidateClClustering}, Answer::kDamageCluster},
        {{kClustersSingleTessellate, kClustersSingleScale, kClustersPreviewScale},
         Gate::kCluster,
         {InvalidateClSTR},
         Answer::kCluster},
        {{kFragmentUpdate, kLockSpin, kClustersUpdate, kUpdateDamage, kExplodeSuffix, kExplodeGlue,
          kExplodeDelete, kExplodeAssignRndColor, kExplodeByElements},
         Gate::kNone,
         {},
         Answer::kDontCare},
    };
    return rows;
}

const Reaction* reactionOf(ParamID id) {
    for (const Reaction& r : reactions())
        for (ParamID p : r.ids)
            if (p == id)
                return &r;
    return nullptr;
}

}  // namespace

// The switches every change reads.
struct KalvexShatter::Switches {
    bool fragmentGo, damageGo, clustersGo, glued;
    bool fragmentGate, damageGate, clusterGate;

    bool passes(Gate g) const {
        switch (g) {
            case Gate::kFragment:
                return fragmentGate;
            case Gate::kDamage:
                return damageGate;
            case Gate::kCluster:
                return clusterGate;
            default:
                return true;
        }
    }
    RefResult damage() const { return damageGo ? REF_SUCCEED : REF_DONTCARE; }
    RefResult cluster() const { return fragmentGo && clustersGo ? REF_SUCCEED : REF_DONTCARE; }
    RefResult glue() const {
        return fragmentGo && (damageGo || clustersGo) ? REF_SUCCEED : REF_DONTCARE;
    }
    RefResult answer(Answer a) const {
        switch (a) {
            case Answer::kSucceed:
                return REF_SUCCEED;
            case Answer::kDamage:
                return damage();
            case Answer::kCluster:
                return cluster();
            case Answer::kGlue:
                return glue();
            case Answer::kGlued:
                return glued ? glue() : REF_DONTCARE;
            case Answer::kFragmentGo:
                return fragmentGo ? REF_SUCCEED : REF_DONTCARE;
            case Answer::kFragmentGate:
                return fragmentGate ? REF_SUCCEED : REF_DONTCARE;
            case Answer::kDamageCluster:
                return damageGo ? cluster() : REF_DONTCARE;
            default:
                return REF_DONTCARE;
        }
    }
};

// A change runs its row of the reactions, or the steps of a parameter that does more than empty
// validities. A gate or condition that fails skips the procedures; the parameter is pushed all
// the same.
RefResult KalvexShatter::paramChanged(ParamID id, TimeValue t) {
    bool spinnerFree = releasedSpinnerId >= 0;
    Switches s{intAt(kFragmentGo, t) != 0,
               intAt(kDamageGo, t) != 0,
               intAt(kClustersGo, t) != 0,
               intAt(kMeshGlue, t) != 0,
               intAt(kFragmentUpdate, t) || spinnerFree,
               intAt(kUpdateDamage, t) || spinnerFree,
               intAt(kClustersUpdate, t) || spinnerFree};
    keepPairedValues(id, t);
    if (std::optional<RefResult> r = actionChanged(id, t, s))
        return *r;
    const Reaction* row = reactionOf(id);
    if (!row)
        return REF_SUCCEED;
    if (!s.passes(row->gate) || (row->needs != kNoCondition && !intAt(row->needs, t)))
        return REF_DONTCARE;
    if (row->cascade == Cascade::kOnRelease)
        InvalidateFrVertices().cascade = spinnerFree;
    if (id == kDamageNoiseTypeUi)
        EnableNoiseControls(intAt(kDamageNoiseTypeUi, t));
    for (Procedure p : row->procs)
        RunOverApplications(this, p());
    return s.answer(row->answer);
}

// The values that move with a changed one: the locked lattice counts, and the ends of a range.
void KalvexShatter::keepPairedValues(ParamID id, TimeValue t) {
    switch (id) {
        case kNumCubesX:
        case kNumCubesY:
        case kNumCubesZ:
        case kFragmentDensityX:
        case kFragmentDensityY:
        case kFragmentDensityZ:
            if (theHold.Holding() && intAt(kLockSpin, t))
                scaleLockedCounts(id, t);
            break;
        case kVoronoiIrrNoiseLow:
        case kVoronoiIrrNoiseHigh:
            holdLowBelowHigh(id, kVoronoiIrrNoiseLow, kVoronoiIrrNoiseHigh, t);
            break;
        case kDamageNoiseLow:
        case kDamageNoiseHigh:
            holdLowBelowHigh(id, kDamageNoiseLow, kDamageNoiseHigh, t);
            break;
        case kClustersCrumbMin:
        case kClustersCrumbMax:
            keepCrumbsOrdered(id, t);
            break;
        default:
            break;
    }
}

// The parameters whose change acts beyond the engines' validities: the one-shot buttons, the
// switches that reach the rollouts or the nodes, and the rows that choose their procedures by
// value. Nothing for any other parameter.
std::optional<RefResult> KalvexShatter::actionChanged(ParamID id, TimeValue t, const Switches& s) {
    auto run = [this](ModContextEnumProc& p) { RunOverApplications(this, p); };
    bool holding = theHold.Holding() != 0;
    switch (id) {
        case kFragmentType:
        case kVoronoiType:
        case kTetraType:
            // The level is entered again, so that it offers the transform modes of the new type.
            if (ip)
                SetSubObjectLevel(GetSubObjectLevel());
            run(InvalidateFrVertices());
            return REF_SUCCEED;
        case kMaxTetAmount: {
            int total = 0;
            for (const auto& kv : fragmentCounts)
                total += kv.second;
            if (!s.fragmentGate || intAt(kMaxTetAmount, t) >= total)
                return REF_DONTCARE;
            run(InvalidateFrSlice());
            return REF_SUCCEED;
        }
        case kButtonReset:
            if (holding) {
                ResetGizmos(t);
                pushParam(kSyncAllParams, t);
                pushGizmo(kControlObjectTM, t);
                run(InvalidateFrVertices());
            }
            return REF_SUCCEED;
        case kPreserveNormals:
            EnableNormalsProc().on = intAt(kPreserveNormals, t) != 0;
            run(EnableNormalsProc());
            return REF_SUCCEED;
        case kMeshOptimize:
            if (!s.glued)
                return REF_DONTCARE;
            if (intAt(kMeshOptimize, t)) {
                run(InvalidateDamSTR());
                run(InvalidateClSTR());
            } else {
                run(InvalidateDamTotal());
                run(InvalidateClClustering());
            }
            return s.glue();
        case kDamageGo:
            EnableUseDamage(s.damageGo);
            run(InvalidateClClustering());
            return REF_SUCCEED;
        case kDamageOptSnapshot:
            if (holding)
                TakeSnapshot(t);
            return REF_DONTCARE;
        case kClustersGo:
            ShowClusterColors(t, intAt(kClustersPreviewColor, t) && s.fragmentGo && s.clustersGo);
            return s.fragmentGo ? REF_SUCCEED : REF_DONTCARE;
        case kClustersSingleRemove:
            return debrisSwitched(t, s);
        case kClustersPreviewColor:
            run(InvalidateClColor());
            if (!s.fragmentGo || !s.clustersGo)
                return REF_DONTCARE;
            ShowClusterColors(t, intAt(kClustersPreviewColor, t) != 0);
            return REF_SUCCEED;
        case kExplodeGo:
            if (holding)
                ExplodeToObjects(t);
            return REF_DONTCARE;
        default:
            return std::nullopt;
    }
}

// Removing or restoring the debris acts only where clusters with debris are built.
RefResult KalvexShatter::debrisSwitched(TimeValue t, const Switches& s) {
    bool debris =
        intAt(kClustersSingleLayersCount, t) > 0 || intAt(kClustersSingleAmount, t) > 0 ||
        (intAt(kClustersByTextureMapEnable, t) && pblock->GetTexmap(kClustersByTextureMap, t));
    if (!s.fragmentGo || !s.clustersGo || !debris)
        return REF_DONTCARE;
    RunOverApplications(this, InvalidateClSTR());
    RunOverApplications(this, InvalidateClMaterial());
    ClRemoveDebris().time = t;
    if (intAt(kClustersSingleRemove, t))
        RunOverApplications(this, ClRemoveDebris());
    else
        RunOverApplications(this, ClRestoreDebris());
    return REF_SUCCEED;
}
