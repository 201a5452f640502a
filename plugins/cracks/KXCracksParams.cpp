#include <numbers>

#include "plugins/cracks/KXCracksMod.h"
#include "resources/cracks/CracksIds.h"

using namespace cracks_res;

namespace {

constexpr int kStored = P_RESET_DEFAULT;
constexpr int kAnimated = P_ANIMATABLE | P_RESET_DEFAULT;
constexpr float kWorldMax = 999999.0f;
constexpr float kIntScale = 0.5f;
constexpr float kRightAngle = static_cast<float>(std::numbers::pi / 2.0);

struct SpinnerDef {
    ParamID id;
    const MCHAR* name;
    int type;
    int flags;
    StringResID label;
    float def, low, high;
    EditSpinnerType edit;
    int editId, spinId;
    float scale = SPIN_AUTOSCALE;
};

ParamDef spinner(const SpinnerDef& s) {
    ParamDef p;
    p.id = s.id, p.name = s.name, p.type = s.type, p.flags = s.flags, p.localName = s.label;
    bool isInt = IsIntType(s.type);
    auto value = [isInt](float v) {
        return isInt ? PB2Value::Int(static_cast<int>(v)) : PB2Value::Float(v);
    };
    p.def = value(s.def);
    p.hasRange = true;
    p.low = value(s.low);
    p.high = value(s.high);
    p.ui = ParamUI{TYPE_SPINNER, s.edit, {s.editId, s.spinId}, {}, s.scale, kCracksParamsMap};
    return p;
}

ParamDef checkBox(ParamID id, const MCHAR* name, int flags, StringResID label, int def, int ctrl) {
    ParamDef p;
    p.id = id, p.name = name, p.type = TYPE_BOOL, p.flags = flags, p.localName = label;
    p.def = PB2Value::Int(def);
    p.ui = ParamUI{TYPE_SINGLECHEKBOX, EDITTYPE_INT, {ctrl}, {}, SPIN_AUTOSCALE, kCracksParamsMap};
    return p;
}

ParamDef stackSelection() {
    ParamDef p;
    p.id = kStackSelection, p.name = L"stackSelection", p.type = TYPE_INT, p.flags = kStored;
    p.localName = IDS_STACK_SELECTION;
    p.def = PB2Value::Int(kSelPolygon);
    p.ui = ParamUI{TYPE_RADIO,
                   EDITTYPE_INT,
                   {IDC_LEVEL_OBJECT, IDC_LEVEL_VERTEX, IDC_LEVEL_EDGE, IDC_LEVEL_POLYGON},
                   {kSelObject, kSelVertex, kSelEdge, kSelPolygon},
                   SPIN_AUTOSCALE,
                   kCracksParamsMap};
    return p;
}

// The layouts saved before version 2: ids 0 to 14, and 15 from version 1 on.
ParamBlockDescID kLayout[] = {
    {TYPE_FLOAT, nullptr, TRUE, 0},  {TYPE_FLOAT, nullptr, TRUE, 1},
    {TYPE_FLOAT, nullptr, TRUE, 2},  {TYPE_BOOL, nullptr, FALSE, 3},
    {TYPE_BOOL, nullptr, FALSE, 4},  {TYPE_INT, nullptr, FALSE, 5},
    {TYPE_FLOAT, nullptr, TRUE, 6},  {TYPE_BOOL, nullptr, FALSE, 7},
    {TYPE_FLOAT, nullptr, TRUE, 8},  {TYPE_BOOL, nullptr, FALSE, 9},
    {TYPE_FLOAT, nullptr, TRUE, 10}, {TYPE_FLOAT, nullptr, TRUE, 11},
    {TYPE_BOOL, nullptr, FALSE, 12}, {TYPE_INT, nullptr, FALSE, 13},
    {TYPE_BOOL, nullptr, FALSE, 14}, {TYPE_BOOL, nullptr, FALSE, 15},
};
ParamVersionDesc kOldVersions[] = {ParamVersionDesc(kLayout, 15, 0),
                                   ParamVersionDesc(kLayout, 16, 1)};

}  // namespace

ParamBlockDesc2::BlockInfo CracksBlockInfo(ClassDesc2* classDesc) {
    ParamBlockDesc2::BlockInfo info;
    info.id = kCracksParamsBlock;
    info.name = L"params";
    info.classDesc = classDesc;
    info.flags = P_AUTO_CONSTRUCT | P_AUTO_UI | P_MULTIMAP | P_VERSION;
    info.version = kCracksBlockVersion;
    info.refNo = kRefParams;
    info.rollouts = {RolloutDef{kCracksParamsMap, IDD_PARAMS, IDS_PARAMS, 0, nullptr},
                     RolloutDef{kCracksAboutMap, IDD_ABOUT, IDS_ABOUT, APPENDROLL_CLOSED, nullptr}};
    return info;
}

// In declaration order; faceArea follows useFaceArea. Angles default in radians and range in
// degrees.
std::vector<ParamDef> CracksParamDefs() {
    return {
        spinner({kRadius, L"radius", TYPE_WORLD, kAnimated, IDS_RADIUS, 0.0f, 0.0f, kWorldMax,
                 EDITTYPE_UNIVERSE, IDC_RADIUS_EDIT, IDC_RADIUS_SPIN}),
        spinner({kProbability, L"probability", TYPE_FLOAT, kAnimated, IDS_PROBABILITY, 100.0f, 0.0f,
                 100.0f, EDITTYPE_FLOAT, IDC_PROBABILITY_EDIT, IDC_PROBABILITY_SPIN}),
        spinner({kThreshold, L"threshold", TYPE_WORLD, kAnimated, IDS_THRESHOLD, 0.01f, 0.0f,
                 kWorldMax, EDITTYPE_UNIVERSE, IDC_THRESHOLD_EDIT, IDC_THRESHOLD_SPIN}),
        checkBox(kUseThreshold, L"useThreshold", kStored, IDS_USE_THRESHOLD, TRUE,
                 IDC_USE_THRESHOLD),
        checkBox(kOpposite, L"opposite", kStored, IDS_OPPOSITE, TRUE, IDC_OPPOSITE),
        spinner({kSeed, L"seed", TYPE_INT, kAnimated, IDS_SEED, 0.0f, 0.0f, kWorldMax, EDITTYPE_INT,
                 IDC_SEED_EDIT, IDC_SEED_SPIN, kIntScale}),
        spinner({kDemolitionRadius, L"demolitionRadius", TYPE_WORLD, kAnimated,
                 IDS_DEMOLITION_RADIUS, 0.0f, 0.0f, kWorldMax, EDITTYPE_UNIVERSE,
                 IDC_DEMOLITION_EDIT, IDC_DEMOLITION_SPIN}),
        stackSelection(),
        spinner({kFilterAngle, L"filterAngle", TYPE_ANGLE, kAnimated, IDS_FILTER_ANGLE, kRightAngle,
                 0.0f, 90.0f, EDITTYPE_POS_FLOAT, IDC_ANGLE_EDIT, IDC_ANGLE_SPIN}),
        checkBox(kWeld, L"weld", kAnimated, IDS_WELD, FALSE, IDC_WELD),
        spinner({kWeldThreshold, L"weldThreshold", TYPE_WORLD, kAnimated, IDS_WELD_THRESHOLD,
                 0.001f, 0.0f, kWorldMax, EDITTYPE_UNIVERSE, IDC_WELD_EDIT, IDC_WELD_SPIN}),
        checkBox(kUseFaceArea, L"useFaceArea", kAnimated, IDS_USE_FACE_AREA, FALSE,
                 IDC_USE_FACE_AREA),
        spinner({kFaceArea, L"faceArea", TYPE_WORLD, kAnimated, IDS_FACE_AREA, 0.001f, 0.0f,
                 kWorldMax, EDITTYPE_UNIVERSE, IDC_FACE_AREA_EDIT, IDC_FACE_AREA_SPIN}),
        spinner({kFrame, L"frame", TYPE_INT, kStored, IDS_FRAME, 0.0f, -kWorldMax, kWorldMax,
                 EDITTYPE_INT, IDC_FRAME_EDIT, IDC_FRAME_SPIN, kIntScale}),
        checkBox(kDetachByElement, L"detachByElement", kStored, IDS_DETACH_BY_ELEMENT, FALSE,
                 IDC_DETACH_BY_ELEMENT),
        checkBox(kHideEdges, L"hideEdges", kStored, IDS_HIDE_EDGES, FALSE, IDC_HIDE_EDGES),
    };
}

ParamVersionDesc* CracksOldVersions(int& count) {
    count = static_cast<int>(std::size(kOldVersions));
    return kOldVersions;
}
