/*
 * Describes the parameter block as data: one rollout, and for each parameter its id, script name,
 * type, default, limits and controls. Both functions run while the module loads, when the static
 * block descriptor is constructed from their results. The object, its drawing and its dialog then
 * refer to the parameters by id alone.
 */
#include <numbers>

#include "plugins/bomb/KXBombObj.h"
#include "plugins/common/ParamDefs.h"
#include "resources/bomb/BombIds.h"

using namespace bomb_res;
using kx::module::CheckBoxParam;
using kx::module::kAnimatedParam;
using kx::module::kStoredParam;
using kx::module::RadioParam;
using kx::module::SpinnerParam;

namespace {

// Turns 360 degrees into about 6.2832 and 10 degrees into about 0.1745.
constexpr float kRadiansPerDegree = static_cast<float>(std::numbers::pi / 180.0);
// Upper limit of the sizes, the range, the shockwave and the frame, which also uses its negative
// as the lower limit.
constexpr float kWorldMax = 999999.0f;

}  // namespace

ParamBlockDesc2::BlockInfo BombBlockInfo(ClassDesc2* classDesc) {
    ParamBlockDesc2::BlockInfo info;
    info.id = kBombParamsBlock;
    info.name = L"params";
    info.localName = 0;
    info.classDesc = classDesc;
    // Automatic construction lets the object's constructor build the block, and automatic UI opens
    // and closes the rollout with the edit session. With the multi-map flag, controls are assigned
    // to a rollout by map id.
    info.flags = P_AUTO_CONSTRUCT | P_AUTO_UI | P_MULTIMAP;
    // Must be the index that SetReference and GetReference answer to, or the built block would
    // never reach pblock.
    info.refNo = kBombRefParams;
    // The dialog handler is null here because BeginEditParams installs one for the object being
    // edited, under the same map id.
    info.rollouts = {RolloutDef{kBombParamsMap, IDD_PARAMS, IDS_PARAMS, 0, nullptr}};
    return info;
}

// Angle defaults are in radians, their ranges in degrees. Every spinner scales itself.
std::vector<ParamDef> BombParamDefs() {
    // The two units meet in the angle entry: its default is stored as 6.2832 radians, while its
    // limits of 5 and 360 are degrees. BuildSphereOrCone turns that default into a share of about
    // 1.0, above its threshold, so a new object shows the full sphere. Radio buttons must stay in
    // the order of their enum, since a button's position is the value it stores.
    return {
        RadioParam({kBombIconType,
                    L"iconType",
                    kStoredParam,
                    IDS_TYPE,
                    kIconSpherical,
                    {IDC_TYPE_SPHERICAL, IDC_TYPE_PLANAR, IDC_TYPE_CYLINDRICAL},
                    true,
                    kBombParamsMap}),
        SpinnerParam({kBombIconSize, L"iconSize", TYPE_WORLD, kAnimatedParam, IDS_ICON_SIZE, 20.0f,
                      0.0f, kWorldMax, EDITTYPE_UNIVERSE, IDC_ICONSIZE_EDIT, IDC_ICONSIZE_SPIN}),
        SpinnerParam({kBombRange, L"range", TYPE_WORLD, kAnimatedParam, IDS_RANGE, 20.0f, 0.0f,
                      kWorldMax, EDITTYPE_UNIVERSE, IDC_RANGE_EDIT, IDC_RANGE_SPIN}),
        SpinnerParam({kBombAngle, L"angle", TYPE_ANGLE, kAnimatedParam, IDS_ANGLE,
                      360.0f * kRadiansPerDegree, 5.0f, 360.0f, EDITTYPE_POS_FLOAT, IDC_ANGLE_EDIT,
                      IDC_ANGLE_SPIN}),
        CheckBoxParam(kBombShowIcon, L"showIcon", kStoredParam, IDS_SHOW_ICON, TRUE, IDC_SHOW_ICON,
                      kBombParamsMap),
        CheckBoxParam(kBombShowRange, L"showRange", kStoredParam, IDS_SHOW_RANGE, TRUE,
                      IDC_SHOW_RANGE, kBombParamsMap),
        CheckBoxParam(kBombConstantScreenSize, L"constantScreenSize", kStoredParam,
                      IDS_CONSTANT_SCREEN_SIZE, FALSE, IDC_CONSTANT_SCREEN_SIZE, kBombParamsMap),
        SpinnerParam({kBombFrame, L"frame", TYPE_INT, kAnimatedParam, IDS_FRAME, 20.0f, -kWorldMax,
                      kWorldMax, EDITTYPE_INT, IDC_FRAME_EDIT, IDC_FRAME_SPIN}),
        SpinnerParam({kBombStrength, L"strength", TYPE_FLOAT, kAnimatedParam, IDS_STRENGTH, 1.0f,
                      -100.0f, 100.0f, EDITTYPE_FLOAT, IDC_STRENGTH_EDIT, IDC_STRENGTH_SPIN}),
        SpinnerParam({kBombChaos, L"chaos", TYPE_INT, kAnimatedParam, IDS_CHAOS, 100.0f, 0.0f,
                      1000.0f, EDITTYPE_INT, IDC_CHAOS_EDIT, IDC_CHAOS_SPIN}),
        SpinnerParam({kBombSpin, L"spin", TYPE_ANGLE, kAnimatedParam, IDS_SPIN,
                      10.0f * kRadiansPerDegree, 0.0f, 720.0f, EDITTYPE_POS_FLOAT, IDC_SPIN_EDIT,
                      IDC_SPIN_SPIN}),
        SpinnerParam({kBombShockwave, L"shockwave", TYPE_FLOAT, kAnimatedParam, IDS_SHOCKWAVE, 0.0f,
                      0.0f, kWorldMax, EDITTYPE_FLOAT, IDC_SHOCKWAVE_EDIT, IDC_SHOCKWAVE_SPIN}),
        RadioParam({kBombRangeType,
                    L"rangeType",
                    kStoredParam,
                    IDS_RANGE_TYPE,
                    kRangeLinear,
                    {IDC_RANGE_UNLIMITED, IDC_RANGE_LINEAR, IDC_RANGE_EXPONENTIAL},
                    true,
                    kBombParamsMap}),
    };
}
