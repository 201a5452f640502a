#include <numbers>

#include "plugins/bomb/KXBombObj.h"
#include "resources/bomb/BombIds.h"

using namespace bomb_res;

namespace {

constexpr int kStored = P_RESET_DEFAULT;
constexpr int kAnimated = P_ANIMATABLE | P_RESET_DEFAULT;
constexpr float kRadiansPerDegree = static_cast<float>(std::numbers::pi / 180.0);
constexpr float kWorldMax = 999999.0f;

ParamDef spinner(ParamID id, const MCHAR* name, int type, StringResID label, float def, float low,
                 float high, EditSpinnerType edit, int editId, int spinId) {
    ParamDef p;
    p.id = id, p.name = name, p.type = type, p.flags = kAnimated, p.localName = label;
    bool isInt = IsIntType(type);
    p.def = isInt ? PB2Value::Int(static_cast<int>(def)) : PB2Value::Float(def);
    p.hasRange = true;
    p.low = isInt ? PB2Value::Int(static_cast<int>(low)) : PB2Value::Float(low);
    p.high = isInt ? PB2Value::Int(static_cast<int>(high)) : PB2Value::Float(high);
    p.ui = ParamUI{TYPE_SPINNER, edit, {editId, spinId}, {}, SPIN_AUTOSCALE, kBombParamsMap};
    return p;
}

ParamDef radio(ParamID id, const MCHAR* name, StringResID label, int def, std::vector<int> ids) {
    ParamDef p;
    p.id = id, p.name = name, p.type = TYPE_INT, p.flags = kStored, p.localName = label;
    p.def = PB2Value::Int(def);
    p.hasRange = true;
    p.low = PB2Value::Int(0);
    p.high = PB2Value::Int(static_cast<int>(ids.size()) - 1);
    p.ui = ParamUI{TYPE_RADIO, EDITTYPE_INT,   std::move(ids),
                   {0, 1, 2},  SPIN_AUTOSCALE, kBombParamsMap};
    return p;
}

ParamDef checkBox(ParamID id, const MCHAR* name, StringResID label, int def, int ctrl) {
    ParamDef p;
    p.id = id, p.name = name, p.type = TYPE_BOOL, p.flags = kStored, p.localName = label;
    p.def = PB2Value::Int(def);
    p.ui = ParamUI{TYPE_SINGLECHEKBOX, EDITTYPE_INT, {ctrl}, {}, SPIN_AUTOSCALE, kBombParamsMap};
    return p;
}

}  // namespace

ParamBlockDesc2::BlockInfo BombBlockInfo(ClassDesc2* classDesc) {
    ParamBlockDesc2::BlockInfo info;
    info.id = kBombParamsBlock;
    info.name = L"params";
    info.localName = 0;
    info.classDesc = classDesc;
    info.flags = P_AUTO_CONSTRUCT | P_AUTO_UI | P_MULTIMAP;
    info.refNo = 0;
    info.rollouts = {RolloutDef{kBombParamsMap, IDD_PARAMS, IDS_PARAMS, 0, nullptr}};
    return info;
}

// Angle defaults are in radians, their ranges in degrees.
std::vector<ParamDef> BombParamDefs() {
    std::vector<ParamDef> defs = {
        radio(kBombIconType, L"iconType", IDS_TYPE, kIconSpherical,
              {IDC_TYPE_SPHERICAL, IDC_TYPE_PLANAR, IDC_TYPE_CYLINDRICAL}),
        spinner(kBombIconSize, L"iconSize", TYPE_WORLD, IDS_ICON_SIZE, 20.0f, 0.0f, kWorldMax,
                EDITTYPE_UNIVERSE, IDC_ICONSIZE_EDIT, IDC_ICONSIZE_SPIN),
        spinner(kBombRange, L"range", TYPE_WORLD, IDS_RANGE, 20.0f, 0.0f, kWorldMax,
                EDITTYPE_UNIVERSE, IDC_RANGE_EDIT, IDC_RANGE_SPIN),
        spinner(kBombAngle, L"angle", TYPE_ANGLE, IDS_ANGLE, 360.0f * kRadiansPerDegree, 5.0f,
                360.0f, EDITTYPE_POS_FLOAT, IDC_ANGLE_EDIT, IDC_ANGLE_SPIN),
        checkBox(kBombShowIcon, L"showIcon", IDS_SHOW_ICON, TRUE, IDC_SHOW_ICON),
        checkBox(kBombShowRange, L"showRange", IDS_SHOW_RANGE, TRUE, IDC_SHOW_RANGE),
        checkBox(kBombConstantScreenSize, L"constantScreenSize", IDS_CONSTANT_SCREEN_SIZE, FALSE,
                 IDC_CONSTANT_SCREEN_SIZE),
        spinner(kBombFrame, L"frame", TYPE_INT, IDS_FRAME, 20.0f, -kWorldMax, kWorldMax,
                EDITTYPE_INT, IDC_FRAME_EDIT, IDC_FRAME_SPIN),
        spinner(kBombStrength, L"strength", TYPE_FLOAT, IDS_STRENGTH, 1.0f, -100.0f, 100.0f,
                EDITTYPE_FLOAT, IDC_STRENGTH_EDIT, IDC_STRENGTH_SPIN),
        spinner(kBombChaos, L"chaos", TYPE_INT, IDS_CHAOS, 100.0f, 0.0f, 1000.0f, EDITTYPE_INT,
                IDC_CHAOS_EDIT, IDC_CHAOS_SPIN),
        spinner(kBombSpin, L"spin", TYPE_ANGLE, IDS_SPIN, 10.0f * kRadiansPerDegree, 0.0f, 720.0f,
                EDITTYPE_POS_FLOAT, IDC_SPIN_EDIT, IDC_SPIN_SPIN),
        spinner(kBombShockwave, L"shockwave", TYPE_FLOAT, IDS_SHOCKWAVE, 0.0f, 0.0f, kWorldMax,
                EDITTYPE_FLOAT, IDC_SHOCKWAVE_EDIT, IDC_SHOCKWAVE_SPIN),
        radio(kBombRangeType, L"rangeType", IDS_RANGE_TYPE, kRangeLinear,
              {IDC_RANGE_UNLIMITED, IDC_RANGE_LINEAR, IDC_RANGE_EXPONENTIAL}),
    };
    return defs;
}
