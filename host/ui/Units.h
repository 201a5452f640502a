#pragma once

#include "host/HostApi.h"

// The scene's system unit: its type and how many of that unit one scene unit is.
inline constexpr int UNITS_INCHES = 0;
inline constexpr int UNITS_FEET = 1;
inline constexpr int UNITS_MILES = 2;
inline constexpr int UNITS_MILLIMETERS = 3;
inline constexpr int UNITS_CENTIMETERS = 4;
inline constexpr int UNITS_METERS = 5;
inline constexpr int UNITS_KILOMETERS = 6;

// A new scene counts in inches, one to the unit.
HOST_API int GetMasterUnitInfo(int* type, float* scale);
HOST_API int SetMasterUnitInfo(int type, float scale);
