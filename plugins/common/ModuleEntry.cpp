#include "plugins/common/ModuleEntry.h"

#include <algorithm>

namespace kx::module {
namespace {

constexpr int kMaxString = 512;

HINSTANCE g_instance = nullptr;
// Set once the common controls have been initialised for this module.
int32_t g_controlsInit = 0;
MCHAR g_buffer[kMaxString];

}  // namespace

HINSTANCE Instance() {
    return g_instance;
}

const MCHAR* GetString(int id) {
    if (!g_instance)
        return nullptr;
    int size = std::clamp(kEntryOptions.stringBufferSize, 1, kMaxString);
    return LoadStringW(g_instance, static_cast<UINT>(id), g_buffer, size) ? g_buffer : nullptr;
}

BOOL OnEntry(HINSTANCE instance, ULONG reason) {
    if (reason == DLL_PROCESS_ATTACH) {
        if (kEntryOptions.useLanguagePack)
            MaxSDK::Util::UseLanguagePackLocale(instance);
        g_instance = instance;
        DisableThreadLibraryCalls(instance);
    }
    if (kEntryOptions.initCommonControls && !g_controlsInit) {
        g_controlsInit = 1;
        InitCommonControls();
    }
    return TRUE;
}

}  // namespace kx::module

BOOL DllMain(HINSTANCE instance, ULONG reason, LPVOID) {
    return kx::module::OnEntry(instance, reason);
}

// The exports that are the same in every module. String 1 of each module's table describes it;
// each module has one class.
namespace {
constexpr int kLibDescriptionString = 1;
constexpr int kClassesPerModule = 1;
}  // namespace

extern "C" KX_EXPORT const MCHAR* LibDescription() {
    return kx::module::GetString(kLibDescriptionString);
}

extern "C" KX_EXPORT int LibNumberClasses() {
    return kClassesPerModule;
}

extern "C" KX_EXPORT ULONG LibVersion() {
    return HOST_VERSION;
}
