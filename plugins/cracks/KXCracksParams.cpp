/*
 * Describes the modifier's parameter block in three pieces: its settings and rollouts, its current
 * parameters, and the layouts that older scenes were saved with. The pieces are tied together by
 * the ids in CracksParam, which also serve readSettings when it fetches values for an evaluation.
 * An id therefore has to mean the same parameter in the current list, in the old layouts and in
 * the reading code.
 */
#include <numbers>

#include "plugins/common/ParamDefs.h"
#include "plugins/cracks/KXCracksMod.h"
#include "resources/cracks/CracksIds.h"

using namespace cracks_res;
using kx::module::CheckBoxParam;
using kx::module::RadioParam;
using kx::module::SpinnerParam;

namespace {

constexpr int kStored = kx::module::kStoredParam;
constexpr int kAnimated = kx::module::kAnimatedParam;
// Also bounds the integer spinners, whose limits are passed as floats too; a float holds this
// whole number exactly.
constexpr float kWorldMax = 999999.0f;
constexpr float kIntScale = 0.5f;
// About 1.5708 radians. As the default filterAngle it makes readSettings compute an angleLimit of
// 1 - cos(90 degrees), about 1, the top of the range; an angle of 0 gives 0.
constexpr float kRightAngle = static_cast<float>(std::numbers::pi / 2.0);

// The layouts saved before version 2: ids 0 to 14, and hideEdges from version 1 on.
ParamBlockDescID kLayout[] = {
    {TYPE_FLOAT, nullptr, TRUE, kRadius},           {TYPE_FLOAT, nullptr, TRUE, kProbability},
    {TYPE_FLOAT, nullptr, TRUE, kThreshold},        {TYPE_BOOL, nullptr, FALSE, kUseThreshold},
    {TYPE_BOOL, nullptr, FALSE, kOpposite},         {TYPE_INT, nullptr, FALSE, kSeed},
    {TYPE_FLOAT, nullptr, TRUE, kDemolitionRadius}, {TYPE_BOOL, nullptr, FALSE, kStackSelection},
    {TYPE_FLOAT, nullptr, TRUE, kFilterAngle},      {TYPE_BOOL, nullptr, FALSE, kWeld},
    {TYPE_FLOAT, nullptr, TRUE, kWeldThreshold},    {TYPE_FLOAT, nullptr, TRUE, kFaceArea},
    {TYPE_BOOL, nullptr, FALSE, kUseFaceArea},      {TYPE_INT, nullptr, FALSE, kFrame},
    {TYPE_BOOL, nullptr, FALSE, kDetachByElement},  {TYPE_BOOL, nullptr, FALSE, kHideEdges},
};
// An id doubles as a count here, because kLayout is ordered by id from 0 without gaps: hideEdges
// has id 15, so 15 entries precede it. Renumbering the ids or reordering the table would make old
// scenes load into the wrong parameters.
constexpr int kVersion0Params = kHideEdges;
constexpr int kVersion1Params = kHideEdges + 1;
// Both versions share one table, and version 0 simply stops one entry earlier. The table records
// seed, weld and useFaceArea as not animatable, although the current list animates them, so it
// must not be brought in line with that list.
ParamVersionDesc kOldVersions[] = {ParamVersionDesc(kLayout, kVersion0Params, 0),
                                   ParamVersionDesc(kLayout, kVersion1Params, 1)};

}  // namespace

ParamBlockDesc2::BlockInfo CracksBlockInfo(ClassDesc2* classDesc) {
    ParamBlockDesc2::BlockInfo info;
    info.id = kCracksParamsBlock;
    info.name = L"params";
    info.classDesc = classDesc;
    // P_AUTO_CONSTRUCT has the class descriptor create the block and set it as reference refNo,
    // P_MULTIMAP goes with the two rollouts below, and P_VERSION makes the version number count.
    info.flags = P_AUTO_CONSTRUCT | P_AUTO_UI | P_MULTIMAP | P_VERSION;
    // Has to stay above the versions in kOldVersions, which are 0 and 1.
    info.version = kCracksBlockVersion;
    info.refNo = kRefParams;
    info.rollouts = {RolloutDef{kCracksParamsMap, IDD_PARAMS, IDS_PARAMS, 0, nullptr},
                     RolloutDef{kCracksAboutMap, IDD_ABOUT, IDS_ABOUT, APPENDROLL_CLOSED, nullptr}};
    return info;
}

// In declaration order; faceArea follows useFaceArea. Angles default in radians and range in
// degrees.
std::vector<ParamDef> CracksParamDefs() {
    // Defaults and ranges are in the user's units, and readSettings converts them: a probability
    // of 25 becomes a keep of 0.75, and the default 100 becomes 0. The stackSelection buttons
    // follow the order of the StackSelection values, 0 for object to 3 for polygon, which levelFor
    // switches on.
    return {
        SpinnerParam({kRadius, L"radius", TYPE_WORLD, kAnimated, IDS_RADIUS, 0.0f, 0.0f, kWorldMax,
                      EDITTYPE_UNIVERSE, IDC_RADIUS_EDIT, IDC_RADIUS_SPIN}),
        SpinnerParam({kProbability, L"probability", TYPE_FLOAT, kAnimated, IDS_PROBABILITY, 100.0f,
                      0.0f, 100.0f, EDITTYPE_FLOAT, IDC_PROBABILITY_EDIT, IDC_PROBABILITY_SPIN}),
        SpinnerParam({kThreshold, L"threshold", TYPE_WORLD, kAnimated, IDS_THRESHOLD, 0.01f, 0.0f,
                      kWorldMax, EDITTYPE_UNIVERSE, IDC_THRESHOLD_EDIT, IDC_THRESHOLD_SPIN}),
        CheckBoxParam(kUseThreshold, L"useThreshold", kStored, IDS_USE_THRESHOLD, TRUE,
                      IDC_USE_THRESHOLD, kCracksParamsMap),
        CheckBoxParam(kOpposite, L"opposite", kStored, IDS_OPPOSITE, TRUE, IDC_OPPOSITE,
                      kCracksParamsMap),
        SpinnerParam({kSeed, L"seed", TYPE_INT, kAnimated, IDS_SEED, 0.0f, 0.0f, kWorldMax,
                      EDITTYPE_INT, IDC_SEED_EDIT, IDC_SEED_SPIN, kIntScale}),
        SpinnerParam({kDemolitionRadius, L"demolitionRadius", TYPE_WORLD, kAnimated,
                      IDS_DEMOLITION_RADIUS, 0.0f, 0.0f, kWorldMax, EDITTYPE_UNIVERSE,
                      IDC_DEMOLITION_EDIT, IDC_DEMOLITION_SPIN}),
        RadioParam({kStackSelection,
                    L"stackSelection",
                    kStored,
                    IDS_STACK_SELECTION,
                    kSelPolygon,
                    {IDC_LEVEL_OBJECT, IDC_LEVEL_VERTEX, IDC_LEVEL_EDGE, IDC_LEVEL_POLYGON},
                    false,
                    kCracksParamsMap}),
        SpinnerParam({kFilterAngle, L"filterAngle", TYPE_ANGLE, kAnimated, IDS_FILTER_ANGLE,
                      kRightAngle, 0.0f, 90.0f, EDITTYPE_POS_FLOAT, IDC_ANGLE_EDIT,
                      IDC_ANGLE_SPIN}),
        CheckBoxParam(kWeld, L"weld", kAnimated, IDS_WELD, FALSE, IDC_WELD, kCracksParamsMap),
        SpinnerParam({kWeldThreshold, L"weldThreshold", TYPE_WORLD, kAnimated, IDS_WELD_THRESHOLD,
                      0.001f, 0.0f, kWorldMax, EDITTYPE_UNIVERSE, IDC_WELD_EDIT, IDC_WELD_SPIN}),
        CheckBoxParam(kUseFaceArea, L"useFaceArea", kAnimated, IDS_USE_FACE_AREA, FALSE,
                      IDC_USE_FACE_AREA, kCracksParamsMap),
        SpinnerParam({kFaceArea, L"faceArea", TYPE_WORLD, kAnimated, IDS_FACE_AREA, 0.001f, 0.0f,
                      kWorldMax, EDITTYPE_UNIVERSE, IDC_FACE_AREA_EDIT, IDC_FACE_AREA_SPIN}),
        SpinnerParam({kFrame, L"frame", TYPE_INT, kStored, IDS_FRAME, 0.0f, -kWorldMax, kWorldMax,
                      EDITTYPE_INT, IDC_FRAME_EDIT, IDC_FRAME_SPIN, kIntScale}),
        CheckBoxParam(kDetachByElement, L"detachByElement", kStored, IDS_DETACH_BY_ELEMENT, FALSE,
                      IDC_DETACH_BY_ELEMENT, kCracksParamsMap),
        CheckBoxParam(kHideEdges, L"hideEdges", kStored, IDS_HIDE_EDGES, FALSE, IDC_HIDE_EDGES,
                      kCracksParamsMap),
    };
}

// Hands out the static array itself, so the caller must not free it. The count, now 2, follows the
// array's size when a layout is added.
ParamVersionDesc* CracksOldVersions(int& count) {
    count = static_cast<int>(std::size(kOldVersions));
    return kOldVersions;
}
