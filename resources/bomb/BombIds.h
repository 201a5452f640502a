/*
 * Numbers through which the bomb helper's dialog and string tables and the code using them refer
 * to the same control or text. Dialog, control and string ids are separate number spaces, but
 * within one space a value must stay unique.
 */
#pragma once

// Resource ids of the bomb helper module: its rollout dialog, controls and strings.
namespace bomb_res {

inline constexpr int IDD_PARAMS = 101;

// Each edit field is directly followed by its spinner, one number higher; 1005 is not assigned.
inline constexpr int IDC_ICONSIZE_EDIT = 1001;
inline constexpr int IDC_ICONSIZE_SPIN = 1002;
inline constexpr int IDC_RANGE_EDIT = 1003;
inline constexpr int IDC_RANGE_SPIN = 1004;
// The three type buttons are numbered without a gap, in the order the dialog shows them, so they
// can be addressed as a first-to-last range.
inline constexpr int IDC_TYPE_SPHERICAL = 1006;
inline constexpr int IDC_TYPE_PLANAR = 1007;
inline constexpr int IDC_TYPE_CYLINDRICAL = 1008;
inline constexpr int IDC_ANGLE_EDIT = 1009;
inline constexpr int IDC_ANGLE_SPIN = 1010;
inline constexpr int IDC_SHOW_ICON = 1011;
inline constexpr int IDC_SHOW_RANGE = 1012;
inline constexpr int IDC_CONSTANT_SCREEN_SIZE = 1013;
inline constexpr int IDC_FRAME_EDIT = 1014;
inline constexpr int IDC_FRAME_SPIN = 1015;
inline constexpr int IDC_STRENGTH_EDIT = 1016;
inline constexpr int IDC_STRENGTH_SPIN = 1017;
inline constexpr int IDC_CHAOS_EDIT = 1018;
inline constexpr int IDC_CHAOS_SPIN = 1019;
inline constexpr int IDC_SPIN_EDIT = 1020;
inline constexpr int IDC_SPIN_SPIN = 1021;
inline constexpr int IDC_SHOCKWAVE_EDIT = 1022;
inline constexpr int IDC_SHOCKWAVE_SPIN = 1023;
// The same holds for the range buttons, 1024 to 1026.
inline constexpr int IDC_RANGE_UNLIMITED = 1024;
inline constexpr int IDC_RANGE_LINEAR = 1025;
inline constexpr int IDC_RANGE_EXPONENTIAL = 1026;

// The string numbers skip 4, so an id cannot be worked out by counting entries.
inline constexpr int IDS_LIBDESCRIPTION = 1;
inline constexpr int IDS_CATEGORY = 2;
inline constexpr int IDS_CLASS_NAME = 3;
inline constexpr int IDS_INTERNAL_NAME = 5;
inline constexpr int IDS_PARAMS = 6;
inline constexpr int IDS_ICON_SIZE = 7;
inline constexpr int IDS_RANGE = 8;
inline constexpr int IDS_TYPE = 9;
inline constexpr int IDS_SPHERICAL = 10;
inline constexpr int IDS_PLANAR = 11;
inline constexpr int IDS_CYLINDRICAL = 12;
inline constexpr int IDS_ANGLE = 13;
inline constexpr int IDS_SHOW_ICON = 14;
inline constexpr int IDS_SHOW_RANGE = 15;
inline constexpr int IDS_CONSTANT_SCREEN_SIZE = 16;
inline constexpr int IDS_FRAME = 17;
inline constexpr int IDS_STRENGTH = 18;
inline constexpr int IDS_CHAOS = 19;
inline constexpr int IDS_SPIN = 20;
inline constexpr int IDS_SHOCKWAVE = 21;
inline constexpr int IDS_RANGE_TYPE = 22;

}  // namespace bomb_res
