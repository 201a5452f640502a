#pragma once

#include "host/HostApi.h"
#include "host/win32/WinTypes.h"

struct HCURSOR__;
using HCURSOR = HCURSOR__*;

// The system cursors a plug-in may ask for by id, with a null instance.
inline constexpr int IDC_ARROW = 32512;
inline constexpr int IDC_WAIT = 32514;

// A system cursor, or null for an id the host does not have.
HOST_API HCURSOR LoadCursorW(HINSTANCE instance, int id);
// Makes cursor the current one and returns the one it replaces.
HOST_API HCURSOR SetCursor(HCURSOR cursor);
HOST_API HCURSOR GetCursor();
// The id a system cursor was loaded by, 0 for null.
HOST_API int CursorId(HCURSOR cursor);
