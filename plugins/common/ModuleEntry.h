#pragma once

#include "host/runtime/Modules.h"
#include "host/scene/ClassDesc.h"
#include "host/win32/Win32.h"

// What every plug-in module shares: its instance handle, its string loader and its entry point.
// This code is linked into each module, so each keeps its own handle and string buffer.

// Marks a module's exports; everything else in a module stays hidden.
#define KX_EXPORT __attribute__((visibility("default")))

namespace kx::module {

// How a module's entry point behaves; each module defines its own kEntryOptions.
struct EntryOptions {
    // Select the host's language-pack locale for the module's resources on attach.
    bool useLanguagePack = false;
    // Initialise the common controls on the first call of the entry point.
    bool initCommonControls = false;
    // Characters of the shared string buffer, the terminator included (at most 512).
    int stringBufferSize = 512;
};

// Defined by each module.
extern const EntryOptions kEntryOptions;

// The module's instance handle, kept on process attach; null before.
HINSTANCE Instance();

// String id of the module's string table, loaded into the module's one shared buffer: the
// text stays valid only until the next lookup. Null without an instance handle or string.
const MCHAR* GetString(int id);

// The entry point's work, for DllMain.
BOOL OnEntry(HINSTANCE instance, ULONG reason);

}  // namespace kx::module

extern "C" KX_EXPORT BOOL DllMain(HINSTANCE instance, ULONG reason, LPVOID reserved);

// Defined once here for every module; each module defines LibClassDesc itself. LibInitialize and
// LibShutdown come from the lifecycle source its build names (kalvex_plugin's LIFECYCLE).
extern "C" KX_EXPORT const MCHAR* LibDescription();
extern "C" KX_EXPORT int LibNumberClasses();
extern "C" KX_EXPORT ULONG LibVersion();
