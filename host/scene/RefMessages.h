/*
 * Defines the vocabulary of change notifications and of loading and saving. A notification carries
 * one REFMSG_ number, compared as a whole, and a set of PART_ bits that can be combined with | and
 * tested with &.
 */
#pragma once

#include "host/win32/WinTypes.h"

using RefMessage = unsigned int;
using PartID = ULONG_PTR;

// Answers of NotifyRefChanged.
enum RefResult { REF_FAIL = 0, REF_SUCCEED = 1, REF_DONTCARE = 2, REF_STOP = 3, REF_INVALID = 4 };

// Reference messages.
inline constexpr RefMessage REFMSG_CHANGE = 0x50;
inline constexpr RefMessage REFMSG_BEGIN_EDIT = 0x90;
inline constexpr RefMessage REFMSG_END_EDIT = 0xA0;
// Sent from the ReferenceTarget destructor, when the derived part of the target is already gone,
// so receivers should use the pointer only to identify it.
inline constexpr RefMessage REFMSG_TARGET_DELETED = 0x10;
inline constexpr RefMessage REFMSG_MOD_DISPLAY_ON = 0xF2;
inline constexpr RefMessage REFMSG_MOD_DISPLAY_OFF = 0xF3;
inline constexpr RefMessage REFMSG_GET_NODE_HANDLE = 0x220;
inline constexpr RefMessage REFMSG_NODE_NAMECHANGE = 0xE2;
inline constexpr RefMessage REFMSG_SUBANIM_STRUCTURE_CHANGED = 0x10A;

// Parts of an object a change touches.
inline constexpr PartID PART_TOPO = 1 << 0;
inline constexpr PartID PART_GEOM = 1 << 1;
inline constexpr PartID PART_TEXMAP = 1 << 2;
inline constexpr PartID PART_MTL = 1 << 3;
inline constexpr PartID PART_SELECT = 1 << 4;
inline constexpr PartID PART_SUBSEL_TYPE = 1 << 5;
inline constexpr PartID PART_DISPLAY = 1 << 6;
inline constexpr PartID PART_VERTCOLOR = 1 << 7;
inline constexpr PartID PART_GFX_DATA = 1 << 8;
inline constexpr PartID PART_TM = 1 << 24;
// Includes bits 0 to 8 above but not bit 24, so PART_ALL & PART_TM is 0.
inline constexpr PartID PART_ALL = 0x800037FF;
inline constexpr PartID PART_OBJ = PART_TOPO | PART_GEOM;

// Which dependents a notification reaches.
inline constexpr ULONG NOTIFY_ALL = 0xFFFFFFF0;

enum NotifyDependentsOption { REFNOTIFY_ALLOW_OPT_OUT = 0, REFNOTIFY_DISALLOW_OPT_OUT = 1 };

// Results of Save and Load.
enum IOResult { IO_OK = 0, IO_END = 1, IO_ERROR = 2 };
