/*
 * Holds the parameters of the modifier as one constant table, with small helpers that keep each
 * row short and readable. A row carries two separate sets of limits: the range, which defOf copies
 * into the descriptor, and the clamp, which the accessor applies when a value is written. The
 * descriptor is built by walking all rows through ShatterParamRows, and later writes look up a
 * single row with FindShatterParamRow. Both give access to the same array, so a changed row
 * affects the definition and the write check together.
 */
#include <limits>

#include "plugins/shatter/KalvexShatter.h"
#include "plugins/shatter/ShatterParamTable.h"
#include "resources/shatter/ShatterIds.h"

using namespace shatter_res;

namespace {

// Limits are kept as double so that one column type serves int and float rows alike. A double
// holds 2147483647 exactly, so the cast back to int in valueOf and in the accessor gives the same
// number; a float would round it up to 2147483648, which no longer fits an int.
constexpr double kIntMax = std::numeric_limits<int>::max();
// Stands for no practical upper limit, about 3.4e38, and survives the trip from float to double
// and back unchanged. Rows that accept both signs, such as voronoi_rad_divergence, use its
// negative as the lower limit.
constexpr double kFltMax = std::numeric_limits<float>::max();
// The smallest positive normal float, about 1.2e-38, and not the most negative one. It serves as a
// lower limit where zero and negative values have to stay out, as in glue_weld_threshold and
// relative_error. For a lower limit below zero use -kFltMax instead.
constexpr double kFltMin = std::numeric_limits<float>::min();
// The gap between 1 and the next float, about 1.2e-7. It is the lower end of the range of abs_err,
// whose clamp starts at the far smaller kFltMin. A written 1e-9 is therefore below the range in
// the descriptor, yet the accessor leaves it as it is.
constexpr double kFltEpsilon = std::numeric_limits<float>::epsilon();

// For values that hold one setting for the whole scene time, such as the go buttons, the cell
// counts and the mesh preparation switches. Without P_ANIMATABLE they take no keys, so a row that
// should vary over time needs kAnimated instead.
constexpr int kStored = P_RESET_DEFAULT;
// For values that may carry keys, such as most damage and cluster settings. The accessor ignores
// the time it is given, so the same clamp holds for a value written at any frame.
constexpr int kAnimated = P_ANIMATABLE | P_RESET_DEFAULT;
// For the custom point and selection tables, whose length is not fixed by the descriptor. Their
// rows have neither range nor clamp, so the elements are not limited here.
constexpr int kVariable = P_VARIABLE_SIZE | P_RESET_DEFAULT;
// For the list of point-source nodes, whose length also varies. P_NO_REF asks for the nodes to be
// held without references from the block, and P_RESET_DEFAULT is left out, unlike in the other
// three sets. Which nodes may enter the list is decided by the validator that defOf attaches to
// this row by its id.
constexpr int kNodeList = P_VARIABLE_SIZE | P_NO_REF;

// An empty range has its present flag clear, and defOf passes that on as hasRange, so the zeros in
// low and high mean nothing. It says nothing about the clamp: damage_all_inner has no range but is
// still held to 0 and 1 on a write.
constexpr ParamRange noRange() {
    return {};
}
// Sets the limits given to the descriptor and nothing more; a row that must also be corrected on a
// write needs clampTo as well. Low must not exceed high, and the row's default should lie between
// them, as the 10 of damage_opt_min_tets does in 2 to 9999. For an int row both ends are cast to
// int, so a fraction would be cut off.
constexpr ParamRange range(double low, double high) {
    return {true, low, high};
}
// Sets both flags: the first makes defOf attach the accessor, the second lets the accessor get
// past its early return and apply the limits. Both ends are included, so with clampTo(2, 9999) a
// written 1 becomes 2, 9999 stays and 12000 becomes 9999. For bool rows clampTo(0, 1) turns any
// larger number into 1 and any negative one into 0. Low has to be no greater than high, because
// the low test comes first.
constexpr ParamClamp clampTo(double low, double high) {
    return {true, true, low, high};
}
// With both flags clear, defOf leaves the accessor pointer null and a write does not reach the
// clamp at all. A row may still have a range: damage_noise_octaves declares 0 to 100 in the
// descriptor, but the accessor does not enforce it.
constexpr ParamClamp kNoAccessor{};
// Attaches the accessor but gives it no limits, as the object source rows do. Set finds the row,
// sees that no clamp is present and returns with the value untouched, so a
// voronoi_object_percentage of 150 is not cut to 100 there. The two zeros are fillers and must not
// be read as a clamp to zero; setting the second flag would force every value of these rows to 0.
constexpr ParamClamp kAccessorOnly{true, false, 0.0, 0.0};

// For parameters without a control of their own, such as fragment_type and the voronoi_num counts.
// It relies on an empty ParamControl having the type TYPE_NO_UI, which is what makes defOf leave
// the control list empty. Such a row can still have a range and a clamp, which work without a
// control.
constexpr ParamControl noUi() {
    return {};
}
// The edit field comes first and the spinner arrows second, and defOf passes the ids on in that
// order. The ids themselves do not show which is which: most rows have the lower number on the
// edit field, but damage_noise_high has 1110 for the edit field and 1109 for the arrows. The edit
// type should match the row's type, EDITTYPE_INT for ints and EDITTYPE_FLOAT for floats, since
// nothing here derives one from the other.
constexpr ParamControl spinner(ShatterMap map, EditSpinnerType edit, int editId, int spinId) {
    return {TYPE_SPINNER, map, edit, editId, spinId};
}
// One control is enough, so the second id stays 0 and defOf does not put it in the list.
// EDITTYPE_INT only fills the field, which defOf copies for every kind of control. Action buttons
// such as explode_go and plain switches such as mesh_glue are both made this way.
constexpr ParamControl checkButton(ShatterMap map, int id) {
    return {TYPE_CHECKBUTTON, map, EDITTYPE_INT, id, 0};
}
// The row does not name its entries: defOf adds the five noise names and the values 0 to 4 to any
// combo box. That suits the two rows that use it, whose range and clamp are both 0 to 4. A combo
// box with other choices would need its own case in defOf, and a sixth noise type means widening
// those ranges and clamps too.
constexpr ParamControl comboBox(ShatterMap map, int id) {
    return {TYPE_INT_COMBOBOX, map, EDITTYPE_INT, id, 0};
}
// Used for the texture map that drives the clusters. A map has no order to limit, so its row goes
// with noRange and kNoAccessor.
constexpr ParamControl mapButton(ShatterMap map, int id) {
    return {TYPE_TEXMAPBUTTON, map, EDITTYPE_INT, id, 0};
}
// Used for the name suffix of the exploded pieces. The text default comes from
// kExplodeSuffixDefault in defOf, so changing the number in the row's default column has no
// effect.
constexpr ParamControl editBox(ShatterMap map, int id) {
    return {TYPE_EDITBOX, map, EDITTYPE_INT, id, 0};
}

// Every parameter of the block in the order of the descriptor. Defaults and ranges are those of
// the block; the clamp is what the accessor enforces on every write; the last two columns are
// the local name and the tooltip strings.
const ParamRow kParamRows[] = {
    {kFragmentGo, L"fragment_go", TYPE_BOOL, kStored, 0, noRange(), checkButton(kMapLattice, 1001),
     kNoAccessor, 20, 21},
    {kFragmentUpdate, L"fragment_update", TYPE_BOOL, kStored, 0, noRange(),
     checkButton(kMapLattice, 1002), kNoAccessor, 22, 23},
    {kFragmentType, L"fragment_type", TYPE_INT, kStored, 0, noRange(), noUi(), kNoAccessor, 68, 0},
    {kTetraType, L"tetra_type", TYPE_INT, kStored, 0, noRange(), noUi(), kNoAccessor, 357, 0},
    {kNumCubesX, L"num_cubes_x", TYPE_INT, kStored, 3, range(1, kIntMax),
     spinner(kMapLattice, EDITTYPE_INT, 1006, 1009), clampTo(1, kIntMax), 26, 27},
    {kNumCubesY, L"num_cubes_y", TYPE_INT, kStored, 3, range(1, kIntMax),
     spinner(kMapLattice, EDITTYPE_INT, 1007, 1010), clampTo(1, kIntMax), 28, 29},
    {kNumCubesZ, L"num_cubes_z", TYPE_INT, kStored, 3, range(1, kIntMax),
     spinner(kMapLattice, EDITTYPE_INT, 1008, 1011), clampTo(1, kIntMax), 30, 31},
    {kNoiseScale, L"noise_scale", TYPE_INT, kStored, 100, range(0, 100),
     spinner(kMapLattice, EDITTYPE_INT, 1015, 1016), clampTo(0, 100), 52, 53},
    {kFragmentDensityX, L"fragment_density_x", TYPE_INT, kStored, 3, range(1, kIntMax),
     spinner(kMapLattice, EDITTYPE_INT, 1168, 1171), clampTo(1, kIntMax), 54, 55},
    {kFragmentDensityY, L"fragment_density_y", TYPE_INT, kStored, 3, range(1, kIntMax),
     spinner(kMapLattice, EDITTYPE_INT, 1169, 1172), clampTo(1, kIntMax), 56, 57},
    {kFragmentDensityZ, L"fragment_density_z", TYPE_INT, kStored, 3, range(1, kIntMax),
     spinner(kMapLattice, EDITTYPE_INT, 1170, 1173), clampTo(1, kIntMax), 58, 59},
    {kVoronoiType, L"voronoi_type", TYPE_INT, kStored, 0, noRange(), noUi(), kNoAccessor, 356, 0},
    {kVoronoiNumX, L"voronoi_num_x", TYPE_INT, kStored, 3, range(1, kIntMax), noUi(),
     clampTo(1, kIntMax), 69, 70},
    {kVoronoiNumY, L"voronoi_num_y", TYPE_INT, kStored, 3, range(1, kIntMax), noUi(),
     clampTo(1, kIntMax), 71, 72},
    {kVoronoiNumZ, L"voronoi_num_z", TYPE_INT, kStored, 3, range(1, kIntMax), noUi(),
     clampTo(1, kIntMax), 73, 74},
    {kVoronoiUniNum, L"voronoi_uni_num", TYPE_INT, kStored, 200, range(1, kIntMax),
     spinner(kMapLattice, EDITTYPE_INT, 1209, 1210), clampTo(1, kIntMax), 69, 70},
    {kVoronoiUniNoise, L"voronoi_uni_noise", TYPE_INT, kStored, 50, range(0, 100),
     spinner(kMapLattice, EDITTYPE_INT, 1212, 1213), clampTo(0, 100), 69, 70},
    {kVoronoiIrrNum, L"voronoi_irr_num", TYPE_INT, kStored, 200, range(1, kIntMax),
     spinner(kMapLattice, EDITTYPE_INT, 1215, 1216), clampTo(1, kIntMax), 69, 70},
    {kVoronoiIrrBias, L"voronoi_irr_bias", TYPE_FLOAT, kStored, 0.0, range(0.0, 1.0),
     spinner(kMapLattice, EDITTYPE_FLOAT, 1304, 1300), clampTo(0.0, 1.0), 403, 403},
    {kVoronoiIrrNoiseType, L"voronoi_irr_noise_type", TYPE_INT, kAnimated, 0, range(0, 4),
     comboBox(kMapLattice, 1218), clampTo(0, 4), 110, 111},
    {kVoronoiIrrNoiseFrequence, L"voronoi_irr_noise_frequence", TYPE_FLOAT, kAnimated, 5.0,
     range(0.0, kFltMax), spinner(kMapLattice, EDITTYPE_FLOAT, 1220, 1221), clampTo(0.0, kFltMax),
     145, 146},
    {kVoronoiIrrNoiseLow, L"voronoi_irr_noise_low", TYPE_FLOAT, kAnimated, 0.8, range(0.0, 2.0),
     spinner(kMapLattice, EDITTYPE_FLOAT, 1223, 1224), clampTo(0.0, 2.0), 147, 148},
    {kVoronoiIrrNoiseHigh, L"voronoi_irr_noise_high", TYPE_FLOAT, kAnimated, 1.2, range(0.0, 2.0),
     spinner(kMapLattice, EDITTYPE_FLOAT, 1227, 1226), clampTo(0.0, 2.0), 149, 150},
    {kVoronoiIrrNoiseRoughness, L"voronoi_irr_noise_roughness", TYPE_FLOAT, kAnimated, 0.15,
     range(0.0, kFltMax), spinner(kMapLattice, EDITTYPE_FLOAT, 1229, 1230), clampTo(0.0, kFltMax),
     151, 152},
    {kVoronoiRadRadius, L"voronoi_rad_radius", TYPE_FLOAT, kStored, 50.0, range(0.0, kFltMax),
     spinner(kMapLattice, EDITTYPE_FLOAT, 1248, 1249), clampTo(0.0, kFltMax), 366, 376},
    {kVoronoiRadDivergence, L"voronoi_rad_divergence", TYPE_FLOAT, kStored, 0.0,
     range(-kFltMax, kFltMax), spinner(kMapLattice, EDITTYPE_FLOAT, 1251, 1252),
     clampTo(-kFltMax, kFltMax), 367, 377},
    {kVoronoiRadRestrictToPlane, L"voronoi_rad_restrict_to_plane", TYPE_BOOL, kStored, 0, noRange(),
     checkButton(kMapLattice, 1254), clampTo(0, 1), 368, 378},
    {kVoronoiRadRingsCount, L"voronoi_rad_rings_count", TYPE_INT, kStored, 10, range(2, kIntMax),
     spinner(kMapLattice, EDITTYPE_INT, 1257, 1258), clampTo(2, kIntMax), 369, 379},
    {kVoronoiRadRingsFocus, L"voronoi_rad_rings_focus", TYPE_FLOAT, kStored, 0.0, range(0.0, 100.0),
     spinner(kMapLattice, EDITTYPE_FLOAT, 1260, 1261), clampTo(0.0, 100.0), 370, 380},
    {kVoronoiRadRingsStreght, L"voronoi_rad_rings_streght", TYPE_FLOAT, kStored, 50.0,
     range(0.0, 100.0), spinner(kMapLattice, EDITTYPE_FLOAT, 1263, 1264), clampTo(0.0, 100.0), 371,
     381},
    {kVoronoiRadRingsRandom, L"voronoi_rad_rings_random", TYPE_FLOAT, kStored, 0.0,
     range(0.0, 100.0), spinner(kMapLattice, EDITTYPE_FLOAT, 1266, 1267), clampTo(0.0, 100.0), 372,
     382},
    {kVoronoiRadRaysCount, L"voronoi_rad_rays_count", TYPE_INT, kStored, 20, range(2, kIntMax),
     spinner(kMapLattice, EDITTYPE_INT, 1270, 1271), clampTo(2, kIntMax), 373, 383},
    {kVoronoiRadRaysRandom, L"voronoi_rad_rays_random", TYPE_FLOAT, kStored, 0.0, range(0.0, 100.0),
     spinner(kMapLattice, EDITTYPE_FLOAT, 1273, 1274), clampTo(0.0, 100.0), 375, 385},
    {kVoronoiRadRaysTwist, L"voronoi_rad_rays_twist", TYPE_FLOAT, kStored, 0.0,
     range(-180.0, 180.0), spinner(kMapLattice, EDITTYPE_FLOAT, 1276, 1277), clampTo(-180.0, 180.0),
     374, 384},
    {kVoronoiObjectObjList, L"voronoi_object_obj_list", TYPE_INODE_TAB, kNodeList, 0, noRange(),
     noUi(), kAccessorOnly, 402, 401},
    {kVoronoiObjectPercentage, L"voronoi_object_percentage", TYPE_INT, kStored, 100, range(0, 100),
     spinner(kMapLattice, EDITTYPE_INT, 1287, 1288), kAccessorOnly, 389, 390},
    {kVoronoiObjectSplineStep, L"voronoi_object_spline_step", TYPE_FLOAT, kStored, 1.0,
     range(0.0, kFltMax), spinner(kMapLattice, EDITTYPE_FLOAT, 1291, 1292), kAccessorOnly, 391,
     392},
    {kVoronoiObjectSplineLimit, L"voronoi_object_spline_limit", TYPE_INT, kStored, 30000,
     range(2, kIntMax), spinner(kMapLattice, EDITTYPE_INT, 1294, 1295), kAccessorOnly, 393, 394},
    {kVoronoiObjectDivergence, L"voronoi_object_divergence", TYPE_FLOAT, kStored, 0.0,
     range(-kFltMax, kFltMax), spinner(kMapLattice, EDITTYPE_FLOAT, 1297, 1298), kAccessorOnly, 395,
     396},
    {kVoronoiCustomPoints, L"voronoi_custom_points", TYPE_POINT3_TAB, kVariable, 0, noRange(),
     noUi(), kNoAccessor, 386, 0},
    {kVoronoiCustomBias, L"voronoi_custom_bias", TYPE_FLOAT, kStored, 0.0, range(0.0, 1.0),
     spinner(kMapLattice, EDITTYPE_FLOAT, 1305, 1301), clampTo(0.0, 1.0), 404, 404},
    {kVoronoiCustomSelection, L"voronoi_custom_selection", TYPE_BOOL_TAB, kVariable, 0, noRange(),
     noUi(), kNoAccessor, 387, 0},
    {kFragmentStretchingX, L"fragment_stretching_x", TYPE_INT, kStored, 0, range(0, 100),
     spinner(kMapLattice, EDITTYPE_INT, 1182, 1183), clampTo(0, 100), 62, 63},
    {kFragmentStretchingY, L"fragment_stretching_y", TYPE_INT, kStored, 0, range(0, 100),
     spinner(kMapLattice, EDITTYPE_INT, 1184, 1185), clampTo(0, 100), 64, 65},
    {kFragmentStretchingZ, L"fragment_stretching_z", TYPE_INT, kStored, 0, range(0, 100),
     spinner(kMapLattice, EDITTYPE_INT, 1186, 1187), clampTo(0, 100), 66, 67},
    {kMaxTetAmount, L"max_tet_amount", TYPE_INT, kStored, 200000, range(1000, 9000000),
     spinner(kMapLattice, EDITTYPE_INT, 1019, 1020), clampTo(1000, 9000000), 40, 41},
    {kLockSpin, L"lock_spin", TYPE_BOOL, kStored, 1, noRange(), checkButton(kMapLattice, 1012),
     kNoAccessor, 32, 33},
    {kOffset, L"offset", TYPE_INT, kStored, 5, range(0, 100),
     spinner(kMapLattice, EDITTYPE_INT, 1013, 1014), clampTo(0, 100), 34, 35},
    {kButtonReset, L"button_reset", TYPE_BOOL, kStored, 0, noRange(),
     checkButton(kMapLattice, 1021), kNoAccessor, 42, 43},
    {kAbsErr, L"abs_err", TYPE_FLOAT, kStored, 0.001, range(kFltEpsilon, kFltMax), noUi(),
     clampTo(kFltMin, kFltMax), 24, 25},
    {kFragmentSeed, L"fragment_seed", TYPE_INT, kStored, 1, range(0, kIntMax),
     spinner(kMapLattice, EDITTYPE_INT, 1017, 1018), clampTo(0, kIntMax), 38, 39},
    {kDamageGo, L"damage_go", TYPE_BOOL, kStored, 0, noRange(), checkButton(kMapDamage, 1076),
     kNoAccessor, 80, 81},
    {kUpdateDamage, L"update_damage", TYPE_BOOL, kStored, 1, noRange(),
     checkButton(kMapDamage, 1077), kNoAccessor, 82, 83},
    {kDamageAllInner, L"damage_all_inner", TYPE_BOOL, kAnimated, 0, noRange(),
     checkButton(kMapDamage, 1078), clampTo(0, 1), 84, 85},
    {kDamageRandom, L"damage_random", TYPE_FLOAT, kAnimated, 0.0, range(0.0, 100.0),
     spinner(kMapDamage, EDITTYPE_FLOAT, 1079, 1080), clampTo(0.0, 100.0), 86, 87},
    {kDamageBySize, L"damage_by_size", TYPE_FLOAT, kAnimated, 0.1, range(0.0, 100.0),
     spinner(kMapDamage, EDITTYPE_FLOAT, 1081, 1082), clampTo(0.0, 100.0), 88, 89},
    {kDamageScrCount, L"damage_scr_count", TYPE_INT, kAnimated, 0, range(0, kIntMax),
     spinner(kMapDamage, EDITTYPE_INT, 1090, 1091), clampTo(0, kIntMax), 98, 99},
    {kDamageScrLength, L"damage_scr_length", TYPE_FLOAT, kAnimated, 20.0, range(0.0, kFltMax),
     spinner(kMapDamage, EDITTYPE_FLOAT, 1092, 1093), clampTo(0.0, kFltMax), 100, 101},
    {kDamageScrWidth, L"damage_scr_width", TYPE_FLOAT, kAnimated, 1.0, range(0.0, kFltMax),
     spinner(kMapDamage, EDITTYPE_FLOAT, 1094, 1095), clampTo(0.0, kFltMax), 102, 103},
    {kDamageScrBend, L"damage_scr_bend", TYPE_FLOAT, kAnimated, 0.9, range(0.0, 1.0),
     spinner(kMapDamage, EDITTYPE_FLOAT, 1096, 1097), clampTo(0.0, 1.0), 104, 105},
    {kDamageScrVar, L"damage_scr_var", TYPE_FLOAT, kAnimated, 0.0, range(0.0, 100.0),
     spinner(kMapDamage, EDITTYPE_FLOAT, 1098, 1099), clampTo(0.0, 100.0), 106, 107},
    {kDamageScrOnlySurf, L"damage_scr_only_surf", TYPE_BOOL, kAnimated, 0, noRange(),
     checkButton(kMapDamage, 1100), clampTo(0, 1), 108, 109},
    {kDamageChnkCount, L"damage_chnk_count", TYPE_INT, kAnimated, 0, range(0, kIntMax),
     spinner(kMapDamage, EDITTYPE_INT, 1083, 1084), clampTo(0, kIntMax), 90, 91},
    {kDamageChnkSize, L"damage_chnk_size", TYPE_FLOAT, kAnimated, 1.0, range(0.0, kFltMax),
     spinner(kMapDamage, EDITTYPE_FLOAT, 1085, 1086), clampTo(0.0, kFltMax), 92, 93},
    {kDamageChnkVar, L"damage_chnk_var", TYPE_FLOAT, kAnimated, 0.0, range(0.0, 100.0),
     spinner(kMapDamage, EDITTYPE_FLOAT, 1087, 1088), clampTo(0.0, 100.0), 94, 95},
    {kDamageChnkOnlySurf, L"damage_chnk_only_surf", TYPE_BOOL, kAnimated, 0, noRange(),
     checkButton(kMapDamage, 1089), clampTo(0, 1), 96, 97},
    {kDamageNoiseOctaves, L"damage_noise_octaves", TYPE_INT, kStored, 3, range(0, 100), noUi(),
     kNoAccessor, 143, 144},
    {kDamageNoiseLacunarity, L"damage_noise_lacunarity", TYPE_FLOAT, kStored, 5.0,
     range(0.0, kFltMax), noUi(), kNoAccessor, 141, 142},
    {kDamageNoiseFractalType, L"damage_noise_fractal__type", TYPE_INT, kStored, 0, range(0, 2),
     noUi(), kNoAccessor, 121, 122},
    {kDamageNoiseInterpType, L"damage_noise_interp_type", TYPE_INT, kStored, 0, range(0, 2), noUi(),
     kNoAccessor, 126, 127},
    {kDamageNoiseDistanceType, L"damage_noise_distance_type", TYPE_INT, kStored, 2, range(0, 2),
     noUi(), kNoAccessor, 136, 137},
    {kDamageNoiseReturnType, L"damage_noise_return_type", TYPE_INT, kStored, 2, range(0, 7), noUi(),
     kNoAccessor, 131, 132},
    {kDamageNoiseTypeUi, L"damage_noise_type_ui", TYPE_INT, kAnimated, 0, range(0, 4),
     comboBox(kMapDamage, 1101), clampTo(0, 4), 110, 111},
    {kDamageNoiseFrequence, L"damage_noise_frequence", TYPE_FLOAT, kAnimated, 5.0,
     range(0.0, kFltMax), spinner(kMapDamage, EDITTYPE_FLOAT, 1103, 1104), clampTo(0.0, kFltMax),
     145, 146},
    {kDamageNoiseLow, L"damage_noise_low", TYPE_FLOAT, kAnimated, 0.8, range(0.0, 2.0),
     spinner(kMapDamage, EDITTYPE_FLOAT, 1106, 1107), clampTo(0.0, 2.0), 147, 148},
    {kDamageNoiseHigh, L"damage_noise_high", TYPE_FLOAT, kAnimated, 1.2, range(0.0, 2.0),
     spinner(kMapDamage, EDITTYPE_FLOAT, 1110, 1109), clampTo(0.0, 2.0), 149, 150},
    {kDamageNoiseGain, L"damage_noise_gain", TYPE_FLOAT, kAnimated, 0.15, range(0.0, kFltMax),
     spinner(kMapDamage, EDITTYPE_FLOAT, 1112, 1113), clampTo(0.0, kFltMax), 151, 152},
    {kDamageNoiseOnlySurf, L"damage_noise_only_surf", TYPE_BOOL, kAnimated, 0, noRange(),
     checkButton(kMapDamage, 1114), clampTo(0, 1), 153, 154},
    {kDamageOptInv, L"damage_opt_inv", TYPE_BOOL, kAnimated, 0, noRange(),
     checkButton(kMapDamage, 1116), clampTo(0, 1), 155, 156},
    {kDamageOptInvertGizmo, L"damage_opt_invert_gizmo", TYPE_BOOL, kAnimated, 0, noRange(),
     checkButton(kMapDamage, 1115), clampTo(0, 1), 165, 166},
    {kDamageOptSeed, L"damage_opt_seed", TYPE_INT, kAnimated, 1, range(0, kIntMax),
     spinner(kMapDamage, EDITTYPE_INT, 1119, 1120), clampTo(0, kIntMax), 157, 158},
    {kDamageOptMinTets, L"damage_opt_min_tets", TYPE_INT, kAnimated, 10, range(2, 9999),
     spinner(kMapDamage, EDITTYPE_INT, 1118, 1117), clampTo(2, 9999), 159, 160},
    {kDamageOptSnapshot, L"damage_opt_snapshot", TYPE_BOOL, kStored, 0, noRange(),
     checkButton(kMapDamage, 1121), kNoAccessor, 161, 162},
    {kClustersGo, L"clusters_go", TYPE_BOOL, kStored, 0, noRange(), checkButton(kMapClusters, 1022),
     kNoAccessor, 224, 224},
    {kClustersUpdate, L"clusters_update", TYPE_BOOL, kStored, 1, noRange(),
     checkButton(kMapClusters, 1023), kNoAccessor, 222, 223},
    {kClustersByTextureMapEnable, L"clusters_by_texture_map_enable", TYPE_BOOL, kAnimated, 0,
     noRange(), checkButton(kMapClusters, 1176), clampTo(0, 1), 233, 234},
    {kClustersByTextureMap, L"clusters_by_texture_map", TYPE_TEXMAP, kStored, 0, noRange(),
     mapButton(kMapClusters, 1181), kNoAccessor, 227, 228},
    {kClustersByTextureMapThreshold, L"clusters_by_texture_map_threshold", TYPE_FLOAT, kAnimated,
     0.5, range(0.01, 0.99), spinner(kMapClusters, EDITTYPE_FLOAT, 1179, 1180), clampTo(0.01, 0.99),
     230, 231},
    {kClustersByTextureMapBlackAsDebris, L"clusters_by_texture_map_black_as_debris", TYPE_BOOL,
     kAnimated, 0, noRange(), checkButton(kMapClusters, 1177), clampTo(0, 1), 232, 232},
    {kClustersByTextureMapTile, L"clusters_by_texture_map_tile", TYPE_BOOL, kAnimated, 0, noRange(),
     checkButton(kMapClusters, 1178), clampTo(0, 1), 235, 236},
    {kClustersByRadialCount, L"clusters_by_radial_count", TYPE_INT, kAnimated, 0, range(0, 9999),
     spinner(kMapClusters, EDITTYPE_INT, 1024, 1025), clampTo(0, 9999), 188, 189},
    {kClustersByHalfCount, L"clusters_by_half_count", TYPE_INT, kAnimated, 0, range(0, 9999),
     spinner(kMapClusters, EDITTYPE_INT, 1026, 1027), clampTo(0, 9999), 192, 193},
    {kClustersChaos, L"clusters_chaos", TYPE_INT, kAnimated, 20, range(0, 45),
     spinner(kMapClusters, EDITTYPE_INT, 1028, 1029), clampTo(0, 45), 186, 187},
    {kClustersVarByHalf, L"clusters_var_by_half", TYPE_INT, kAnimated, 30, range(0, 100),
     spinner(kMapClusters, EDITTYPE_INT, 1030, 1031), clampTo(0, 100), 190, 191},
    {kClustersNoiseScale, L"clusters_noise_scale", TYPE_FLOAT, kAnimated, 0.2, range(0.0, 1.0),
     spinner(kMapClusters, EDITTYPE_FLOAT, 1034, 1035), clampTo(0.0, 1.0), 200, 201},
    {kClustersNoiseStrength, L"clusters_noise_strength", TYPE_FLOAT, kAnimated, 0.7,
     range(0.0, 1.0), spinner(kMapClusters, EDITTYPE_FLOAT, 1033, 1032), clampTo(0.0, 1.0), 204,
     205},
    {kClustersByPcloudCount, L"clusters_by_pcloud_count", TYPE_INT, kAnimated, 0, range(0, 9999),
     spinner(kMapClusters, EDITTYPE_INT, 1036, 1037), clampTo(0, 9999), 194, 195},
    {kClustersBias, L"clusters_bias", TYPE_FLOAT, kAnimated, 0.0, range(0.0, 0.99),
     spinner(kMapClusters, EDITTYPE_FLOAT, 1039, 1040), clampTo(0.0, 1.0), 198, 199},
    {kClustersSeed, L"clusters_seed", TYPE_INT, kAnimated, 1, range(1, 99),
     spinner(kMapClusters, EDITTYPE_INT, 1041, 1042), clampTo(1, 99), 202, 203},
    {kClustersUseDamage, L"clusters_use_damage", TYPE_BOOL, kAnimated, 0, noRange(),
     checkButton(kMapClusters, 1044), clampTo(0, 1), 206, 207},
    {kClustersPreviewScale, L"clusters_preview_scale", TYPE_INT, kAnimated, 100, range(1, 100),
     spinner(kMapClusters, EDITTYPE_INT, 1056, 1057), clampTo(1, 100), 208, 209},
    {kClustersPreviewColor, L"clusters_preview_color", TYPE_BOOL, kAnimated, 0, noRange(),
     checkButton(kMapClusters, 1058), clampTo(0, 1), 210, 211},
    {kClustersSingleLayersCount, L"clusters_single_layers_count", TYPE_INT, kAnimated, 0,
     range(0, 999), spinner(kMapClusters, EDITTYPE_INT, 1045, 1046), clampTo(0, 999), 218, 219},
    {kClustersSingleAmount, L"clusters_single_amount", TYPE_INT, kAnimated, 0, range(0, 100),
     spinner(kMapClusters, EDITTYPE_INT, 1047, 1048), clampTo(0, 100), 212, 213},
    {kClustersSingleScale, L"clusters_single_scale", TYPE_FLOAT, kAnimated, 0.5, range(0.1, 1.0),
     spinner(kMapClusters, EDITTYPE_FLOAT, 1053, 1054), clampTo(0.1, 1.0), 216, 217},
    {kClustersSingleTessellate, L"clusters_single_tessellate", TYPE_BOOL, kAnimated, 0, noRange(),
     checkButton(kMapClusters, 1051), clampTo(0, 1), 214, 215},
    {kClustersSingleRemove, L"clusters_single_remove", TYPE_BOOL, kAnimated, 0, noRange(),
     checkButton(kMapClusters, 1055), clampTo(0, 1), 220, 221},
    {kClustersCrumbMin, L"clusters_crumb_min", TYPE_INT, kAnimated, 1, range(1, 9999),
     spinner(kMapClusters, EDITTYPE_INT, 1156, 1157), clampTo(1, 9999), 196, 225},
    {kClustersCrumbMax, L"clusters_crumb_max", TYPE_INT, kAnimated, 25, range(1, 9999),
     spinner(kMapClusters, EDITTYPE_INT, 1158, 1159), clampTo(1, 9999), 197, 226},
    {kMeshGlue, L"mesh_glue", TYPE_BOOL, kStored, 0, noRange(), checkButton(kMapMesh, 1059),
     kNoAccessor, 163, 164},
    {kMeshRelax, L"mesh_relax", TYPE_FLOAT, kAnimated, 0.3, range(0.0, 1.0),
     spinner(kMapMesh, EDITTYPE_FLOAT, 1061, 1062), clampTo(0.0, 1.0), 256, 257},
    {kTesselateAmount, L"tesselate", TYPE_FLOAT, kAnimated, 0.0, range(0.0, 1.0), noUi(),
     kNoAccessor, 258, 259},
    {kTesselate, L"tesselate", TYPE_BOOL, kAnimated, 0, noRange(), checkButton(kMapMesh, 1065),
     clampTo(0, 1), 258, 259},
    {kMeshMaterialId, L"mesh_material_id", TYPE_INT, kAnimated, 1, range(1, 32767),
     spinner(kMapMesh, EDITTYPE_INT, 1066, 1067), clampTo(1, 32767), 252, 253},
    {kMeshMapScale, L"mesh_map_scale", TYPE_FLOAT, kAnimated, 1.0, range(0.001, kFltMax),
     spinner(kMapMesh, EDITTYPE_FLOAT, 1068, 1069), clampTo(0.001, kFltMax), 254, 255},
    {kMeshPreShatter, L"mesh_pre_shatter", TYPE_BOOL, kStored, 1, noRange(),
     checkButton(kMapMesh, 1155), kNoAccessor, 264, 265},
    {kMeshPreWeld, L"mesh_pre_weld", TYPE_BOOL, kStored, 1, noRange(), checkButton(kMapMesh, 1070),
     kNoAccessor, 44, 45},
    {kMeshPreWeldThreshold, L"mesh_pre_weld_threshold", TYPE_FLOAT, kStored, 0.1,
     range(0.0, kFltMax), spinner(kMapMesh, EDITTYPE_FLOAT, 1071, 1072), kNoAccessor, 46, 47},
    {kMeshPreCap, L"mesh_pre_cap", TYPE_BOOL, kStored, 1, noRange(), checkButton(kMapMesh, 1073),
     kNoAccessor, 48, 49},
    {kPreserveNormals, L"preserve_normals", TYPE_BOOL, kStored, 0, noRange(),
     checkButton(kMapMesh, 1074), kNoAccessor, 260, 261},
    {kMeshOptimize, L"mesh_optimize", TYPE_BOOL, kStored, 0, noRange(), noUi(), clampTo(0, 1), 262,
     263},
    {kGlueWeldThreshold, L"glue_weld_threshold", TYPE_FLOAT, kStored, 0.1, range(kFltMin, kFltMax),
     noUi(), kNoAccessor, 46, 0},
    {kRelativeError, L"relative_error", TYPE_FLOAT, kStored, 0.001, range(kFltMin, 0.1), noUi(),
     kNoAccessor, 24, 0},
    {kMeshDeleteCollinear, L"mesh_delete_collinear", TYPE_BOOL, kStored, 1, noRange(),
     checkButton(kMapMesh, 1198), kNoAccessor, 266, 266},
    {kMeshMaxPrecision, L"mesh_max_precision", TYPE_BOOL, kStored, 0, noRange(),
     checkButton(kMapMesh, 1199), kNoAccessor, 355, 355},
    {kExplodeGo, L"explode_go", TYPE_BOOL, kStored, 0, noRange(), checkButton(kMapExplode, 1122),
     kNoAccessor, 342, 343},
    {kExplodeSuffix, L"explode_suffix", TYPE_STRING, kStored, 0, noRange(),
     editBox(kMapExplode, 1123), kNoAccessor, 348, 349},
    {kExplodeDelete, L"explode_delete", TYPE_BOOL, kStored, 0, noRange(),
     checkButton(kMapExplode, 1125), kNoAccessor, 344, 345},
    {kExplodeAssignRndColor, L"explode_assign_rnd_color", TYPE_BOOL, kStored, 1, noRange(),
     checkButton(kMapExplode, 1126), kNoAccessor, 346, 347},
    {kExplodeGlue, L"explode_glue", TYPE_BOOL, kStored, 1, noRange(),
     checkButton(kMapExplode, 1124), kNoAccessor, 350, 351},
    {kExplodeByElements, L"explode_by_elements", TYPE_BOOL, kStored, 1, noRange(),
     checkButton(kMapExplode, 1160), kNoAccessor, 352, 352},
};

}  // namespace

// The span points at the table and takes its length from the array, so a new row is picked up
// without a count to update. Nothing is copied, and the view stays valid while the module is
// loaded. Callers see the rows in table order, which becomes the order of the definitions, so
// moving a row moves its ParamDef too.
std::span<const ParamRow> ShatterParamRows() {
    return kParamRows;
}

// Walks the table from the top and returns the first row with the id, so ids have to be unique; a
// second row with the same id would be defined in the block but never found here. The accessor
// calls this on a write, and a plain scan is enough for a table of this size. The pointer leads
// into the constant table, so the caller neither frees nor changes it.
const ParamRow* FindShatterParamRow(ParamID id) {
    for (const ParamRow& r : kParamRows)
        if (r.id == id)
            return &r;
    // An unknown id is an ordinary result and not an error: the accessor checks for null and then
    // leaves the written value alone. Any other caller has to make the same check before using the
    // row.
    return nullptr;
}
