/*
 * Builds the description of the trace object's parameter block; no live object is touched here.
 * TraceBlockSpec gives the block's identity, flags and rollouts, and TraceParamDefs gives the
 * parameters with their defaults, ranges and controls. The small helpers are layered: base fills
 * the identity, spinner, check, radio and button add the value and the control, and world and
 * stored adapt a spinner. The map id in a parameter's ParamUI ties its control to a rollout of the
 * spec, so the two lists have to agree.
 */
#include "plugins/trace/KXTraceObj.h"
#include "resources/trace/TraceIds.h"

using namespace trace_res;

namespace {

// Parameters with kStored hold one value for all times, while kAnimated ones can be keyed.
// spinner() starts from kAnimated, and check(), radio() and button() start from kStored.
constexpr int kStored = P_RESET_DEFAULT;
constexpr int kAnimated = P_ANIMATABLE | P_RESET_DEFAULT;
// This also limits some integer spinners, where number() casts it to 999999; a float holds that
// value exactly.
constexpr float kWorldMax = 999999.0f;

// Limits and defaults arrive as float whatever the parameter's type, and integer types are cast,
// which drops any fraction. Whole numbers up to 16777216 are exact in a float, so the largest
// limit in the table, 9999999 for the seed, comes through unchanged. A bigger integer limit could
// be rounded.
PB2Value number(int type, float v) {
    return IsIntType(type) ? PB2Value::Int(static_cast<int>(v)) : PB2Value::Float(v);
}

// Name strings the block declares; the string table holds none of them.
ParamDef base(ParamID id, const MCHAR* name, int type, int flags, StringResID label) {
    // The default, range and control stay as ParamDef constructs them until a caller fills them
    // in.
    ParamDef p;
    p.id = id, p.name = name, p.type = type, p.flags = flags, p.localName = label;
    return p;
}

// The default and both limits go through number() with the same type, so the three values always
// match the parameter. The result is animatable; wrap the call in stored() for a parameter that
// must not be keyed.
ParamDef spinner(ParamID id, const MCHAR* name, int type, StringResID label, float def, float low,
                 float high, MapID map, int edit, int spin, float scale) {
    ParamDef p = base(id, name, type, kAnimated, label);
    p.def = number(type, def);
    p.hasRange = true;
    p.low = number(type, low);
    p.high = number(type, high);
    // The edit type follows the value type: world distances use the universe type, plain floats
    // the float type, and whatever else is passed is edited as an integer.
    EditSpinnerType editType = type == TYPE_WORLD   ? EDITTYPE_UNIVERSE
                               : type == TYPE_FLOAT ? EDITTYPE_FLOAT
                                                    : EDITTYPE_INT;
    p.ui = ParamUI{TYPE_SPINNER, editType, {edit, spin}, {}, scale, map};
    return p;
}

// This replaces the flags as a whole instead of clearing the animatable bit, so a flag set earlier
// on the definition would be lost. The range, default and control are kept.
ParamDef stored(ParamDef p) {
    p.flags = kStored;
    return p;
}

// The last two arguments cover the exception: "enabled" passes TYPE_CHECKBUTTON and kAnimated to
// become a push-style toggle that can be keyed, while the other calls take the plain stored check
// box.
ParamDef check(ParamID id, const MCHAR* name, StringResID label, int def, MapID map, int ctrl,
               ControlType2 kind = TYPE_SINGLECHEKBOX, int flags = kStored) {
    ParamDef p = base(id, name, TYPE_BOOL, flags, label);
    p.def = PB2Value::Int(def);
    p.ui = ParamUI{kind, EDITTYPE_INT, {ctrl}, {}, SPIN_AUTOSCALE, map};
    return p;
}

// The order of the two controls decides the stored value: the first button means 0, the default,
// and the second means 1. For "mode", IDC_MODE_BITMAP gives 0 and IDC_MODE_TEXMAP gives 1, and the
// rollout code compares against those numbers, so swapping the arguments would reverse its
// meaning.
ParamDef radio(ParamID id, const MCHAR* name, StringResID label, MapID map, int first, int second) {
    ParamDef p = base(id, name, TYPE_INT, kStored, label);
    p.def = PB2Value::Int(0);
    p.hasRange = true;
    p.low = PB2Value::Int(0);
    p.high = PB2Value::Int(1);
    p.ui = ParamUI{TYPE_RADIO, EDITTYPE_INT, {first, second}, {0, 1}, SPIN_AUTOSCALE, map};
    return p;
}

// The value is an assigned bitmap or texture map, so neither a default nor a range is set, and
// code that reads the parameter must expect null until the user picks something.
ParamDef button(ParamID id, const MCHAR* name, int type, StringResID label, MapID map, int ctrl,
                ControlType2 kind) {
    ParamDef p = base(id, name, type, kStored, label);
    p.ui = ParamUI{kind, EDITTYPE_INT, {ctrl}, {}, SPIN_AUTOSCALE, map};
    return p;
}

// The upper limit is fixed and the caller chooses the lower one: 0 for lengths and extensions,
// 0.001 for sizes that must stay above zero, and -kWorldMax for shell amounts and offsets, which
// may go either way.
ParamDef world(ParamID id, const MCHAR* name, StringResID label, float def, float low, MapID map,
               int edit, int spin) {
    return spinner(id, name, TYPE_WORLD, label, def, low, kWorldMax, map, edit, spin,
                   SPIN_AUTOSCALE);
}

}  // namespace

// P_MULTIMAP lets one block feed several rollouts, which is why each control definition carries a
// map id. The block takes SimpleObject2's own reference slot, so the object's methods reach it
// through pblock2.
ParamBlockDesc2::BlockInfo TraceBlockSpec(ClassDesc2* classDesc) {
    ParamBlockDesc2::BlockInfo spec;
    spec.id = kTraceParamsBlock;
    spec.name = L"params";
    spec.classDesc = classDesc;
    spec.flags = P_AUTO_CONSTRUCT | P_AUTO_UI | P_MULTIMAP | P_VERSION;
    spec.version = kTraceBlockVersion;
    spec.refNo = SimpleObject2::kParamBlockRef;
    // There is one entry for each TraceMap value. Map ids also index rolloutWnd, which has
    // kTraceMapCount slots, so a new rollout needs the enum, that count and this list changed
    // together.
    spec.rollouts = {
        RolloutDef{kMapMain, IDD_MAIN, IDS_PARAMETERS, 0, nullptr},
        RolloutDef{kMapSource, IDD_SOURCE, IDS_SOURCE, 0, nullptr},
        RolloutDef{kMapInterior, IDD_INTERIOR, IDS_INTERIOR, 0, nullptr},
        RolloutDef{kMapExterior, IDD_EXTERIOR, IDS_EXTERIOR, 0, nullptr},
        RolloutDef{kMapProcess, IDD_PROCESS, IDS_PROCESS, 0, nullptr},
        RolloutDef{kMapSelection, IDD_SELECTION, IDS_SELECTION, 0, nullptr},
        RolloutDef{kMapAdvanced, IDD_ADVANCED, IDS_ADVANCED, 0, nullptr},
        RolloutDef{kMapKalvex, IDD_KALVEX, IDS_KALVEX, 0, nullptr},
    };
    return spec;
}

// The number after each name is the string id of the parameter's label; the three colour
// thresholds share label 9. A definition takes effect on a rollout only through the control ids it
// names, so these must exist in the dialog of the map given beside them.
std::vector<ParamDef> TraceParamDefs() {
    // The colour is put together by hand because its default is a Point3, which the helpers taking
    // a float or int default can't express. It starts as black and can be keyed.
    ParamDef color = base(kColor, L"color", TYPE_RGBA, kAnimated, 8);
    color.def = PB2Value::Pt(Point3(0.0f, 0.0f, 0.0f));
    color.ui =
        ParamUI{TYPE_COLORSWATCH, EDITTYPE_FLOAT, {IDC_COLOR}, {}, SPIN_AUTOSCALE, kMapSource};
    // Spinner scales follow the size of the range: 0.01 for thresholds and the bias, which run
    // from 0 to 1, and 0.1 for several integer counts. The demolition frame is the one spinner
    // wrapped in stored(), so it has a range on both sides of zero but can't be animated.
    return {
        world(kWidth, L"width", 5, 0.0f, 0.0f, kMapMain, IDC_WIDTH_EDIT, IDC_WIDTH_SPIN),
        world(kLength, L"length", 6, 0.0f, 0.0f, kMapMain, IDC_LENGTH_EDIT, IDC_LENGTH_SPIN),
        check(kAutoUpdate, L"autoUpdate", 19, 1, kMapAdvanced, IDC_AUTO_UPDATE),
        radio(kMode, L"mode", 11, kMapSource, IDC_MODE_BITMAP, IDC_MODE_TEXMAP),
        button(kBitmap, L"bitmap", TYPE_BITMAP, 12, kMapSource, IDC_BITMAP, TYPE_BITMAPBUTTON),
        check(kBitmapAutoReload, L"bitmapAutoReload", 32, 0, kMapSource, IDC_AUTO_RELOAD),
        button(kTextureMap, L"textureMap", TYPE_TEXMAP, 13, kMapSource, IDC_TEXMAP,
               TYPE_TEXMAPBUTTON),
        spinner(kTexmapWidth, L"texmapWidth", TYPE_INT, 14, 50, 1, 8192, kMapSource,
                IDC_TEXMAP_W_EDIT, IDC_TEXMAP_W_SPIN, SPIN_AUTOSCALE),
        spinner(kTexmapHeight, L"texmapHeight", TYPE_INT, 15, 50, 1, 8192, kMapSource,
                IDC_TEXMAP_H_EDIT, IDC_TEXMAP_H_SPIN, SPIN_AUTOSCALE),
        world(kTexmapSize, L"texmapSize", 16, 3.0f, 0.001f, kMapSource, IDC_TEXMAP_SIZE_EDIT,
              IDC_TEXMAP_SIZE_SPIN),
        color,
        check(kUseColorThresholdH, L"useColorThresholdH", 20, 0, kMapSource, IDC_USE_H),
        spinner(kColorThresholdH, L"colorThresholdH", TYPE_FLOAT, 9, 0.2f, 0, 1, kMapSource,
                IDC_THRESH_H_EDIT, IDC_THRESH_H_SPIN, 0.01f),
        check(kUseColorThresholdS, L"useColorThresholdS", 21, 0, kMapSource, IDC_USE_S),
        spinner(kColorThresholdS, L"colorThresholdS", TYPE_FLOAT, 9, 0.2f, 0, 1, kMapSource,
                IDC_THRESH_S_EDIT, IDC_THRESH_S_SPIN, 0.01f),
        spinner(kColorThresholdV, L"colorThresholdV", TYPE_FLOAT, 9, 0.4f, 0, 1, kMapSource,
                IDC_THRESH_V_EDIT, IDC_THRESH_V_SPIN, 0.01f),
        check(kRelax, L"relax", 23, 1, kMapInterior, IDC_RELAX),
        spinner(kRelaxIterations, L"relaxIterations", TYPE_INT, 54, 2, 1, 8, kMapInterior,
                IDC_ITER_EDIT, IDC_ITER_SPIN, 0.1f),
        check(kRemoveInterior, L"removeInterior", 42, 0, kMapInterior, IDC_REMOVE_INTERIOR),
        check(kFractureInterior, L"fractureInterior", 43, 0, kMapInterior, IDC_FRACTURE),
        check(kOptimizeInterior, L"optimizeInterior", 24, 1, kMapInterior, IDC_OPT_INTERIOR),
        spinner(kFractureCount, L"fractureCount", TYPE_INT, 44, 30, 1, kWorldMax, kMapInterior,
                IDC_FRAG_SIZE_EDIT, IDC_FRAG_SIZE_SPIN, 0.1f),
        spinner(kFractureCountVar, L"fractureCountVar", TYPE_INT, 47, 30, 0, 1000, kMapInterior,
                IDC_FRAG_VAR_EDIT, IDC_FRAG_VAR_SPIN, 0.1f),
        check(kRemoveExterior, L"removeExterior", 56, 0, kMapExterior, IDC_REMOVE_EXTERIOR),
        check(kOptimizeExterior, L"optimizeExterior", 25, 1, kMapExterior, IDC_OPT_EXTERIOR),
        spinner(kSeed, L"seed", TYPE_INT, 48, 12345, 0, 9999999, kMapAdvanced, IDC_SEED_EDIT,
                IDC_SEED_SPIN, 0.1f),
        spinner(kOptimizeBias, L"optimizeBias", TYPE_FLOAT, 28, 0.1f, 0, 1, kMapAdvanced,
                IDC_BIAS_EDIT, IDC_BIAS_SPIN, 0.01f),
        check(kOptimizeAutoEdge, L"optimizeAutoEdge", 30, 1, kMapAdvanced, IDC_AUTO_EDGE),
        check(kOptimizeRemoveCollinear, L"optimizeRemoveCollinear", 76, 1, kMapAdvanced,
              IDC_REMOVE_COLLINEAR),
        check(kExtend, L"extend", 37, 0, kMapProcess, IDC_EXTEND),
        radio(kExtendMode, L"extendMode", 38, kMapProcess, IDC_EXT_SEPARATE, IDC_EXT_ATTACH),
        world(kExtendTop, L"extendTop", 33, 0, 0, kMapProcess, IDC_EXT_TOP_EDIT, IDC_EXT_TOP_SPIN),
        world(kExtendRight, L"extendRight", 34, 0, 0, kMapProcess, IDC_EXT_RIGHT_EDIT,
              IDC_EXT_RIGHT_SPIN),
        world(kExtendBottom, L"extendBottom", 35, 0, 0, kMapProcess, IDC_EXT_BOTTOM_EDIT,
              IDC_EXT_BOTTOM_SPIN),
        world(kExtendLeft, L"extendLeft", 36, 0, 0, kMapProcess, IDC_EXT_LEFT_EDIT,
              IDC_EXT_LEFT_SPIN),
        check(kShellInterior, L"shellInterior", 49, 0, kMapProcess, IDC_SHELL_INTERIOR),
        check(kShellExterior, L"shellExterior", 50, 0, kMapProcess, IDC_SHELL_EXTERIOR),
        world(kShellInteriorAmount, L"shellInteriorAmount", 52, 0, -kWorldMax, kMapProcess,
              IDC_SHELL_INT_EDIT, IDC_SHELL_INT_SPIN),
        world(kShellInteriorVar, L"shellInteriorVar", 75, 0, -kWorldMax, kMapProcess,
              IDC_SHELL_INT_VAR_EDIT, IDC_SHELL_INT_VAR_SPIN),
        world(kShellExteriorAmount, L"shellExteriorAmount", 53, 0, -kWorldMax, kMapProcess,
              IDC_SHELL_EXT_EDIT, IDC_SHELL_EXT_SPIN),
        world(kShellExteriorVar, L"shellExteriorVar", 74, 0, -kWorldMax, kMapProcess,
              IDC_SHELL_EXT_VAR_EDIT, IDC_SHELL_EXT_VAR_SPIN),
        check(kShellLock, L"shellLock", 51, 1, kMapProcess, IDC_SHELL_LOCK),
        world(kShellMapSize, L"shellMapSize", 55, 10, 0.001f, kMapProcess, IDC_MAPSIZE_EDIT,
              IDC_MAPSIZE_SPIN),
        world(kOffsetExterior, L"offsetExterior", 58, 0, -kWorldMax, kMapProcess, IDC_OFS_EXT_EDIT,
              IDC_OFS_EXT_SPIN),
        world(kOffsetExteriorVar, L"offsetExteriorVar", 59, 0, -kWorldMax, kMapProcess,
              IDC_OFS_EXT_VAR_EDIT, IDC_OFS_EXT_VAR_SPIN),
        world(kOffsetInterior, L"offsetInterior", 60, 0, -kWorldMax, kMapProcess, IDC_OFS_INT_EDIT,
              IDC_OFS_INT_SPIN),
        world(kOffsetInteriorVar, L"offsetInteriorVar", 61, 0, -kWorldMax, kMapProcess,
              IDC_OFS_INT_VAR_EDIT, IDC_OFS_INT_VAR_SPIN),
        check(kSelectExteriorFront, L"selectExteriorFront", 65, 0, kMapSelection,
              IDC_SEL_EXT_FRONT),
        check(kSelectExteriorSide, L"selectExteriorSide", 66, 1, kMapSelection, IDC_SEL_EXT_SIDE),
        check(kSelectExteriorBack, L"selectExteriorBack", 67, 0, kMapSelection, IDC_SEL_EXT_BACK),
        check(kSelectInteriorFront, L"selectInteriorFront", 68, 0, kMapSelection,
              IDC_SEL_INT_FRONT),
        check(kSelectInteriorSide, L"selectInteriorSide", 69, 1, kMapSelection, IDC_SEL_INT_SIDE),
        check(kSelectInteriorBack, L"selectInteriorBack", 70, 0, kMapSelection, IDC_SEL_INT_BACK),
        stored(spinner(kDemolitionFrame, L"kxDemolitionFrame", TYPE_INT, 71, 0, -kWorldMax,
                       kWorldMax, kMapKalvex, IDC_DEMOLITION_EDIT, IDC_DEMOLITION_SPIN, 0.1f)),
        check(kEnableAtDemolition, L"kxEnableAtDemolition", 72, 0, kMapKalvex,
              IDC_ENABLE_AT_DEMOLITION),
        check(kEnabled, L"enabled", 57, 1, kMapMain, IDC_ENABLED, TYPE_CHECKBUTTON, kAnimated),
    };
}
