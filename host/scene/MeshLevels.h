#pragma once

#include "host/win32/WinTypes.h"

// The sub-object level a triangle object's selection stands for, as the stack passes it up.
inline constexpr DWORD MESH_OBJECT = 1 << 0;
inline constexpr DWORD MESH_VERTEX = 1 << 1;
inline constexpr DWORD MESH_FACE = 1 << 2;
inline constexpr DWORD MESH_EDGE = 1 << 3;

// How a triangle object asks the viewport to show its selection.
inline constexpr DWORD DISP_VERTTICKS = 1 << 0;
inline constexpr DWORD DISP_SELVERTS = 1 << 10;
inline constexpr DWORD DISP_SELFACES = 1 << 11;
inline constexpr DWORD DISP_SELEDGES = 1 << 12;
