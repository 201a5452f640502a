/*
 * Gives the window messages, notification codes and states the numeric values that the host and
 * its dialog procedures must agree on.
 */
#pragma once

#include "host/win32/WinTypes.h"

// Window messages and notification codes that reach the dialog procedures.
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_NOTIFY = 0x004E;
// Sent by CreateDialogParamW once the controls exist, with the caller's parameter in the LPARAM.
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
// Private messages start here, so CC_SPINNER_CHANGE is 0x0400 + 0x0600 = 0x0A00, clear of the
// system messages above.
inline constexpr UINT WM_USER = 0x0400;

// Custom-control messages of the host.
inline constexpr UINT CC_SPINNER_CHANGE = WM_USER + 0x0600;
inline constexpr UINT CC_SPINNER_BUTTONDOWN = WM_USER + 0x0601;
inline constexpr UINT CC_SPINNER_BUTTONUP = WM_USER + 0x0602;
inline constexpr UINT WM_CUSTEDIT_ENTER = WM_USER + 0x0685;

// Notification codes arrive in the high word of WM_COMMAND's WPARAM, with the control id in the
// low word.
inline constexpr WORD BN_CLICKED = 0;
inline constexpr WORD EN_CHANGE = 0x0300;

inline constexpr WPARAM BST_UNCHECKED = 0;
inline constexpr WPARAM BST_CHECKED = 1;

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOW = 5;

// Module notifications of the entry point.
inline constexpr DWORD DLL_PROCESS_DETACH = 0;
inline constexpr DWORD DLL_PROCESS_ATTACH = 1;
inline constexpr DWORD DLL_THREAD_ATTACH = 2;
inline constexpr DWORD DLL_THREAD_DETACH = 3;
