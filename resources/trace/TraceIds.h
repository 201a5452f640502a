#pragma once

// Resource ids of the trace object module: its eight rollouts, their controls and strings.
namespace trace_res {

inline constexpr int IDD_MAIN = 101;
inline constexpr int IDD_SOURCE = 102;
inline constexpr int IDD_INTERIOR = 103;
inline constexpr int IDD_EXTERIOR = 104;
inline constexpr int IDD_PROCESS = 105;
inline constexpr int IDD_ADVANCED = 106;
inline constexpr int IDD_SELECTION = 107;
inline constexpr int IDD_KALVEX = 108;

inline constexpr int IDS_LIBDESCRIPTION = 1;
inline constexpr int IDS_CATEGORY = 2;
inline constexpr int IDS_CLASS_NAME = 3;
inline constexpr int IDS_PARAMETERS = 4;
inline constexpr int IDS_INTERNAL_NAME = 17;
inline constexpr int IDS_INTERIOR = 22;
inline constexpr int IDS_SOURCE = 31;
inline constexpr int IDS_EXTERIOR = 39;
inline constexpr int IDS_PROCESS = 40;
inline constexpr int IDS_ADVANCED = 41;
inline constexpr int IDS_SELECTION = 62;
inline constexpr int IDS_KALVEX = 73;
inline constexpr int IDS_CREATE_SHAPE = 77;
inline constexpr int IDS_PARAMETER_CHANGE = 78;

// Controls, by rollout.
inline constexpr int IDC_WIDTH_EDIT = 1000, IDC_WIDTH_SPIN = 1001;
inline constexpr int IDC_LENGTH_EDIT = 1002, IDC_LENGTH_SPIN = 1003;
inline constexpr int IDC_WIDTH_LABEL = 1049, IDC_LENGTH_LABEL = 1050;
inline constexpr int IDC_WIDTH_ASPECT = 1105, IDC_LENGTH_ASPECT = 1106;
inline constexpr int IDC_ENABLED = 1104;

inline constexpr int IDC_COLOR = 1007;
inline constexpr int IDC_THRESH_H_EDIT = 1008, IDC_THRESH_H_SPIN = 1011;
inline constexpr int IDC_THRESH_S_EDIT = 1009, IDC_THRESH_S_SPIN = 1012;
inline constexpr int IDC_THRESH_V_EDIT = 1010, IDC_THRESH_V_SPIN = 1013;
inline constexpr int IDC_MODE_BITMAP = 1015, IDC_MODE_TEXMAP = 1016;
inline constexpr int IDC_BITMAP = 1017, IDC_TEXMAP = 1018;
inline constexpr int IDC_TEXMAP_W_EDIT = 1019, IDC_TEXMAP_W_SPIN = 1020;
inline constexpr int IDC_TEXMAP_H_EDIT = 1021, IDC_TEXMAP_H_SPIN = 1022;
inline constexpr int IDC_TEXMAP_SIZE_EDIT = 1023, IDC_TEXMAP_SIZE_SPIN = 1024;
inline constexpr int IDC_USE_H = 1028, IDC_USE_S = 1029;
inline constexpr int IDC_AUTO_RELOAD = 1042, IDC_SHOW_CURRENT = 1043;
inline constexpr int IDC_BITMAP_GROUP = 1044, IDC_TEXMAP_GROUP = 1045;
inline constexpr int IDC_TEXMAP_W_LABEL = 1046, IDC_TEXMAP_H_LABEL = 1047;
inline constexpr int IDC_TEXMAP_SIZE_LABEL = 1048;
inline constexpr int IDC_HUE_LABEL = 1051, IDC_SAT_LABEL = 1052;

inline constexpr int IDC_RELAX = 1030, IDC_OPT_INTERIOR = 1031, IDC_OPT_EXTERIOR = 1032;
inline constexpr int IDC_REMOVE_INTERIOR = 1074, IDC_FRACTURE = 1075;
inline constexpr int IDC_FRAG_SIZE_LABEL = 1076;
inline constexpr int IDC_FRAG_SIZE_EDIT = 1077, IDC_FRAG_SIZE_SPIN = 1078;
inline constexpr int IDC_FRACTURE_GROUP = 1082, IDC_FRAG_VAR_LABEL = 1086;
inline constexpr int IDC_FRAG_VAR_EDIT = 1087, IDC_FRAG_VAR_SPIN = 1088;
inline constexpr int IDC_ITER_LABEL = 1098, IDC_ITER_EDIT = 1099, IDC_ITER_SPIN = 1100;
inline constexpr int IDC_CREATE_SHAPE = 1141;
inline constexpr int IDC_REMOVE_EXTERIOR = 1103;

inline constexpr int IDC_AUTO_UPDATE = 1026, IDC_RELOAD = 1027;
inline constexpr int IDC_BIAS_LABEL = 1056, IDC_BIAS_EDIT = 1037, IDC_BIAS_SPIN = 1038;
inline constexpr int IDC_AUTO_EDGE = 1041, IDC_REMOVE_COLLINEAR = 1140;
inline constexpr int IDC_SEED_EDIT = 1089, IDC_SEED_SPIN = 1090;

inline constexpr int IDC_EXT_TOP_EDIT = 1058, IDC_EXT_TOP_SPIN = 1059;
inline constexpr int IDC_EXT_RIGHT_EDIT = 1060, IDC_EXT_RIGHT_SPIN = 1061;
inline constexpr int IDC_EXT_BOTTOM_EDIT = 1062, IDC_EXT_BOTTOM_SPIN = 1063;
inline constexpr int IDC_EXT_LEFT_EDIT = 1064, IDC_EXT_LEFT_SPIN = 1065;
inline constexpr int IDC_EXTEND = 1066;
inline constexpr int IDC_EXT_TOP_LABEL = 1067, IDC_EXT_RIGHT_LABEL = 1068;
inline constexpr int IDC_EXT_BOTTOM_LABEL = 1069, IDC_EXT_LEFT_LABEL = 1070;
inline constexpr int IDC_EXT_ATTACH = 1072, IDC_EXT_SEPARATE = 1073;
inline constexpr int IDC_SHELL_INTERIOR = 1091, IDC_SHELL_EXTERIOR = 1092;
inline constexpr int IDC_SHELL_INT_EDIT = 1093, IDC_SHELL_INT_SPIN = 1094;
inline constexpr int IDC_SHELL_EXT_EDIT = 1095, IDC_SHELL_EXT_SPIN = 1096;
inline constexpr int IDC_SHELL_LOCK = 1097;
inline constexpr int IDC_MAPSIZE_EDIT = 1101, IDC_MAPSIZE_SPIN = 1102;
inline constexpr int IDC_OFS_EXT_EDIT = 1107, IDC_OFS_EXT_SPIN = 1108;
inline constexpr int IDC_OFS_EXT_VAR_EDIT = 1109, IDC_OFS_EXT_VAR_SPIN = 1110;
inline constexpr int IDC_OFS_INT_EDIT = 1111, IDC_OFS_INT_SPIN = 1112;
inline constexpr int IDC_OFS_INT_VAR_EDIT = 1113, IDC_OFS_INT_VAR_SPIN = 1114;
inline constexpr int IDC_SHELL_EXT_VAR_EDIT = 1126, IDC_SHELL_EXT_VAR_SPIN = 1127;
inline constexpr int IDC_SHELL_INT_VAR_LABEL = 1128;
inline constexpr int IDC_SHELL_INT_VAR_EDIT = 1129, IDC_SHELL_INT_VAR_SPIN = 1130;
inline constexpr int IDC_OFS_INT_LABEL = 1131, IDC_OFS_INT_VAR_LABEL = 1132;
inline constexpr int IDC_OFS_EXT_LABEL = 1133, IDC_OFS_EXT_VAR_LABEL = 1134;
inline constexpr int IDC_SHELL_EXT_VAR_LABEL = 1135, IDC_MAPSIZE_LABEL = 1136;
inline constexpr int IDC_EXT_CREATE_LABEL = 1137;

inline constexpr int IDC_SEL_EXT_FRONT = 1117, IDC_SEL_EXT_SIDE = 1118, IDC_SEL_EXT_BACK = 1119;
inline constexpr int IDC_SEL_INT_FRONT = 1120, IDC_SEL_INT_SIDE = 1121, IDC_SEL_INT_BACK = 1122;
inline constexpr int IDC_SEL_EXT_LABEL = 1138, IDC_SEL_INT_LABEL = 1139;

inline constexpr int IDC_DEMOLITION_EDIT = 1123, IDC_DEMOLITION_SPIN = 1124;
inline constexpr int IDC_ENABLE_AT_DEMOLITION = 1125;

}  // namespace trace_res
