/*
 * Numbers shared by the cracks modifier's dialog and string tables and the code that reads them.
 * Dialogs, controls and strings are numbered separately, and inside each group the values must not
 * repeat.
 */
#pragma once

// Resource ids of the cracks modifier module: its two rollouts, their controls and its strings.
namespace cracks_res {

inline constexpr int IDD_PARAMS = 101;
inline constexpr int IDD_ABOUT = 102;

// An edit field and its spinner take neighbouring numbers, the spinner the higher one.
inline constexpr int IDC_RADIUS_EDIT = 1001;
inline constexpr int IDC_RADIUS_SPIN = 1002;
inline constexpr int IDC_PROBABILITY_EDIT = 1003;
inline constexpr int IDC_PROBABILITY_SPIN = 1004;
inline constexpr int IDC_THRESHOLD_EDIT = 1005;
inline constexpr int IDC_THRESHOLD_SPIN = 1006;
inline constexpr int IDC_SEED_EDIT = 1007;
inline constexpr int IDC_SEED_SPIN = 1008;
// The four level buttons run from 1011 to 1014 without a gap, so they can be handled as a range.
inline constexpr int IDC_LEVEL_OBJECT = 1011;
inline constexpr int IDC_LEVEL_VERTEX = 1012;
inline constexpr int IDC_LEVEL_EDGE = 1013;
inline constexpr int IDC_LEVEL_POLYGON = 1014;
inline constexpr int IDC_DEMOLITION_EDIT = 1016;
inline constexpr int IDC_DEMOLITION_SPIN = 1017;
inline constexpr int IDC_OPPOSITE = 1018;
inline constexpr int IDC_ANGLE_EDIT = 1019;
inline constexpr int IDC_ANGLE_SPIN = 1020;
inline constexpr int IDC_WELD = 1021;
inline constexpr int IDC_WELD_EDIT = 1022;
inline constexpr int IDC_WELD_SPIN = 1023;
// This check box sits on the row of the 1005 and 1006 pair, although the numbers are far apart;
// the next one belongs to 1026 and 1027.
inline constexpr int IDC_USE_THRESHOLD = 1024;
inline constexpr int IDC_USE_FACE_AREA = 1025;
inline constexpr int IDC_FACE_AREA_EDIT = 1026;
inline constexpr int IDC_FACE_AREA_SPIN = 1027;
inline constexpr int IDC_FRAME_EDIT = 1028;
inline constexpr int IDC_FRAME_SPIN = 1029;
inline constexpr int IDC_DETACH_BY_ELEMENT = 1030;
inline constexpr int IDC_HIDE_EDGES = 1031;

inline constexpr int IDS_LIBDESCRIPTION = 1;
inline constexpr int IDS_CATEGORY = 2;
inline constexpr int IDS_CLASS_NAME = 3;
inline constexpr int IDS_PARAMS = 4;
inline constexpr int IDS_RADIUS = 5;
inline constexpr int IDS_PROBABILITY = 6;
inline constexpr int IDS_THRESHOLD = 7;
inline constexpr int IDS_SEED = 8;
inline constexpr int IDS_CENTER = 9;
inline constexpr int IDS_DEMOLITION_RADIUS = 10;
// The selection level and the weld threshold name strings that the table does not hold.
inline constexpr int IDS_STACK_SELECTION = 12;
// A text stored under 21 would turn up wherever this id is looked up, so the number is not free
// for something else.
inline constexpr int IDS_WELD_THRESHOLD = 21;
// These four keep the order of the level buttons: button id minus 998 gives the string id, as in
// 1013 - 998 = 15 for the edge level.
inline constexpr int IDS_OBJECT = 13;
inline constexpr int IDS_VERTEX = 14;
inline constexpr int IDS_EDGE = 15;
inline constexpr int IDS_POLYGON = 16;
inline constexpr int IDS_OPPOSITE = 18;
inline constexpr int IDS_FILTER_ANGLE = 19;
inline constexpr int IDS_WELD = 20;
inline constexpr int IDS_USE_THRESHOLD = 22;
inline constexpr int IDS_USE_FACE_AREA = 23;
inline constexpr int IDS_FACE_AREA = 24;
inline constexpr int IDS_FRAME = 25;
inline constexpr int IDS_DETACH_BY_ELEMENT = 26;
inline constexpr int IDS_HIDE_EDGES = 27;
// Stands apart from the run above, and follows on from the dialog ids only in number.
inline constexpr int IDS_ABOUT = 103;

}  // namespace cracks_res
