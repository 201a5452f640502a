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
