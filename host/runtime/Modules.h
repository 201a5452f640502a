#pragma once

#include <string>
#include <vector>

#include "host/HostApi.h"
#include "host/win32/WinTypes.h"

class ClassDesc;

// The version word a module must answer from LibVersion.
inline constexpr ULONG HOST_VERSION = 0x55F03700;

// A plug-in module as the host loaded it.
struct LoadedModule {
    std::string path;
    std::wstring description;
    HINSTANCE instance = nullptr;
    void* library = nullptr;
    std::vector<ClassDesc*> classes;
};

// Loads plug-in modules: opens the file, calls DllMain on attach, checks LibVersion, calls
// LibInitialize where exported and adds the module's classes to the class directory.
class HOST_API ModuleLoader {
public:
    static ModuleLoader& Get();

    // False with a one-line reason when the file is not a usable module.
    bool Load(const std::string& path, std::string* error = nullptr);
    // Loads every module file (*.so) of folder; returns how many loaded.
    int LoadFolder(const std::string& folder, std::vector<std::string>* errors = nullptr);
    // LibShutdown, DllMain on detach, then closes every module, last loaded first.
    void UnloadAll();
    const std::vector<LoadedModule>& Modules() const { return modules_; }

private:
    ModuleLoader() = default;
    std::vector<LoadedModule> modules_;
};

// The host's language-pack selection for a module's resources.
namespace MaxSDK::Util {
HOST_API void UseLanguagePackLocale(HINSTANCE instance);
HOST_API int LanguagePackSelections();
}  // namespace MaxSDK::Util
