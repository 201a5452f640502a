#pragma once

namespace Kalvex::Shatter {

// The host's callback: told of every definition and change, and asked for a value the store
// lacks at the time being read. Only its answer to kParamEventNoValue is used.
using ParamEventHandler = bool (*)(int id, int event, void* user);

inline constexpr int kParamEventNoValue = 0;
inline constexpr int kParamEventValueSet = 1;
inline constexpr int kParamEventIntervalSet = 2;
inline constexpr int kParamEventCountSet = 3;
inline constexpr int kParamEventDefined = 5;
inline constexpr int kParamEventChangesFlushed = 6;
inline constexpr int kParamEventSavingToggled = 7;

// The id passed with kParamEventChangesFlushed.
inline constexpr int kParamEventNoId = -1;

}  // namespace Kalvex::Shatter
