#pragma once

#include "host/HostApi.h"
#include "host/win32/WinTypes.h"

// Edit-field notifications beside EN_CHANGE: the field got or lost the keyboard.
inline constexpr WORD EN_SETFOCUS = 0x0100;
inline constexpr WORD EN_KILLFOCUS = 0x0200;

// The host's keyboard shortcuts: a plug-in switches them off while one of its edit fields has
// the keyboard, so that typed keys reach the field.
HOST_API void DisableAccelerators();
HOST_API void EnableAccelerators();
HOST_API bool AcceleratorsEnabled();
