#pragma once

// Resource ids of the shatter modifier: dialogs, strings and the controls that drive no
// parameter. Controls bound to a parameter carry the parameter's id (ShatterParamIds.h).
namespace shatter_res {

// Dialog templates of the six rollouts.
inline constexpr int IDD_LATTICE = 950;
inline constexpr int IDD_DAMAGE = 951;
inline constexpr int IDD_CLUSTERS = 952;
inline constexpr int IDD_MESH = 953;
inline constexpr int IDD_ABOUT = 954;
inline constexpr int IDD_EXPLODE = 958;

// Strings named in code; the parameter names are in the table by number.
inline constexpr int IDS_LIBDESCRIPTION = 1;
inline constexpr int IDS_CATEGORY = 2;
inline constexpr int IDS_CLASS_NAME = 3;
inline constexpr int IDS_LATTICE = 4;
inline constexpr int IDS_DAMAGE = 5;
inline constexpr int IDS_CLUSTERS = 6;
inline constexpr int IDS_MESH = 7;
inline constexpr int IDS_ABOUT = 8;
inline constexpr int IDS_EXPLODE = 9;
inline constexpr int IDS_NOISE_NONE = 112;
inline constexpr int IDS_NOISE_VALUE = 114;
inline constexpr int IDS_NOISE_GRADIENT = 116;
inline constexpr int IDS_NOISE_SIMPLEX = 118;
inline constexpr int IDS_NOISE_CELLULAR = 119;
inline constexpr int IDS_PICK_TEXTUREMAP = 229;
inline constexpr int IDS_FRAGMENT_TYPE_FIRST = 358;  // Tetrahedron, Point Cloud, Bricks
inline constexpr int IDS_VORONOI_TYPE_FIRST = 361;   // Random ... Uniform
inline constexpr int IDS_EXPLODE_TO_ELEMENTS = 388;

// Lattice rollout.
inline constexpr int IDC_STAT_ELEMENTS = 1003;
inline constexpr int IDC_STAT_FRAGMENTS = 1004;
inline constexpr int IDC_STAT_CLUSTERS = 1005;
inline constexpr int IDC_LATTICE_GROUP = 1235;
inline constexpr int IDC_FRAGMENT_TOOLBAR = 1188;
inline constexpr int IDC_VORONOI_TOOLBAR = 1207;
inline constexpr int IDC_TETRA_TOOLBAR = 1244;
inline constexpr int IDC_OBJECT_LIST = 1282;
inline constexpr int IDC_PICK_OBJECT = 1283;
inline constexpr int IDC_REMOVE_OBJECT = 1284;
// Lattice rollout: the labels shown and hidden with their fields.
inline constexpr int IDC_NUM_X_LABEL = 1231;
inline constexpr int IDC_NUM_Y_LABEL = 1232;
inline constexpr int IDC_NUM_Z_LABEL = 1233;
inline constexpr int IDC_LATTICE_NOISE_LABEL = 1234;
inline constexpr int IDC_OFFSET_LABEL = 1237;
inline constexpr int IDC_UNI_NUM_LABEL = 1208;
inline constexpr int IDC_UNI_NOISE_LABEL = 1211;
inline constexpr int IDC_IRR_NUM_LABEL = 1214;
inline constexpr int IDC_IRR_BIAS_LABEL = 1302;
inline constexpr int IDC_IRR_FREQUENCE_LABEL = 1219;
inline constexpr int IDC_IRR_LOW_LABEL = 1222;
inline constexpr int IDC_IRR_HIGH_LABEL = 1225;
inline constexpr int IDC_IRR_ROUGHNESS_LABEL = 1228;
inline constexpr int IDC_CUSTOM_BIAS_LABEL = 1303;
inline constexpr int IDC_RAD_RADIUS_LABEL = 1247;
inline constexpr int IDC_RAD_DIVERGENCE_LABEL = 1250;
inline constexpr int IDC_RINGS_COUNT_LABEL = 1256;
inline constexpr int IDC_RINGS_FOCUS_LABEL = 1259;
inline constexpr int IDC_RINGS_STRENGTH_LABEL = 1262;
inline constexpr int IDC_RINGS_RANDOM_LABEL = 1265;
inline constexpr int IDC_RAYS_COUNT_LABEL = 1269;
inline constexpr int IDC_RAYS_RANDOM_LABEL = 1272;
inline constexpr int IDC_RAYS_TWIST_LABEL = 1275;
inline constexpr int IDC_OBJ_PERCENTAGE_LABEL = 1286;
inline constexpr int IDC_OBJ_STEP_LABEL = 1290;
inline constexpr int IDC_OBJ_LIMIT_LABEL = 1293;
inline constexpr int IDC_OBJ_DIVERGENCE_LABEL = 1296;
// Damage rollout: labels of the noise settings.
inline constexpr int IDC_NOISE_FREQUENCE_LABEL = 1102;
inline constexpr int IDC_NOISE_LOW_LABEL = 1105;
inline constexpr int IDC_NOISE_HIGH_LABEL = 1108;
inline constexpr int IDC_NOISE_ROUGHNESS_LABEL = 1111;
// Clusters rollout.
inline constexpr int IDC_USE_DAMAGE_LABEL = 1043;
// Mesh rollout.
inline constexpr int IDC_RELAX_LABEL = 1060;
inline constexpr int IDC_TESSELLATE_LABEL = 1063;
// The check button of the bool tesselate carries the id of the float one.
inline constexpr int IDC_TESSELLATE_BUTTON = 1065;
// About rollout.
inline constexpr int IDC_VERSION = 999;

}  // namespace shatter_res
