/*
 * Opens plug-in libraries, finds their entry points by name and publishes their class descriptors
 * in the class directory. Load asks for the required exports and the version before it calls
 * DllMain or LibInitialize, and undoes its steps when it rejects a module. Accepted modules are
 * recorded in load order, which UnloadAll follows backwards.
 */
#include "host/runtime/Modules.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>

#include "host/scene/ClassDesc.h"
#include "host/scene/ClassDirectory.h"
#include "host/win32/Messages.h"
#include "host/win32/Module.h"

namespace {

using DllMainFn = BOOL (*)(HINSTANCE, ULONG, LPVOID);
using DescriptionFn = const MCHAR* (*)();
using CountFn = int (*)();
using ClassDescFn = ClassDesc* (*)(int);
using VersionFn = ULONG (*)();
using InitFn = int (*)();

// Counts the calls made with a non-null instance; the instance itself is not kept.
int g_languagePackSelections = 0;

// An export under its plain name, else under the name a C++ compiler gives int name().
void* findExport(void* lib, const std::string& name) {
    if (void* p = dlsym(lib, name.c_str()))
        return p;
    // LibVersion becomes _Z10LibVersionv. The final v means no parameters, so an export that takes
    // arguments, such as LibClassDesc, is found only under its plain name.
    std::string mangled = "_Z" + std::to_string(name.size()) + name + "v";
    return dlsym(lib, mangled.c_str());
}

bool fail(std::string* error, const std::string& text) {
    if (error)
        *error = text;
    return false;
}

}  // namespace

namespace MaxSDK::Util {

void UseLanguagePackLocale(HINSTANCE instance) {
    if (instance)
        ++g_languagePackSelections;
}

int LanguagePackSelections() {
    return g_languagePackSelections;
}

}  // namespace MaxSDK::Util

ModuleLoader& ModuleLoader::Get() {
    static ModuleLoader loader;
    return loader;
}

bool ModuleLoader::Load(const std::string& file, std::string* error) {
    std::error_code ec;
    // Resolves links and relative parts, so that two spellings of one file compare equal below.
    std::string path = std::filesystem::weakly_canonical(file, ec).string();
    if (ec)
        path = file;
    // A repeated load succeeds without running the entry points or adding the classes again.
    for (auto& m : modules_)
        if (m.path == path)
            return true;
    // RTLD_NOW reports unresolved functions here instead of at their first call; RTLD_LOCAL keeps
    // same-named exports of different modules apart.
    void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib)
        return fail(error, std::string("cannot load module ") + file + ": " + dlerror());
    auto version = reinterpret_cast<VersionFn>(findExport(lib, "LibVersion"));
    auto count = reinterpret_cast<CountFn>(findExport(lib, "LibNumberClasses"));
    auto classDesc = reinterpret_cast<ClassDescFn>(findExport(lib, "LibClassDesc"));
    auto description = reinterpret_cast<DescriptionFn>(findExport(lib, "LibDescription"));
    if (!version || !count || !classDesc || !description) {
        dlclose(lib);
        return fail(error, "not a plug-in module: " + file);
    }
    if (version() != HOST_VERSION) {
        dlclose(lib);
        return fail(error, "module built for another host version: " + file);
    }
    // Allocated separately so that its address stays the same when modules_ moves its records.
    auto* instance = new HINSTANCE__{path, lib, nullptr};
    if (auto dllMain = reinterpret_cast<DllMainFn>(findExport(lib, "DllMain")))
        dllMain(instance, DLL_PROCESS_ATTACH, nullptr);
    // LibInitialize is optional, and zero from it means refusal. The detach call then pairs with
    // the attach above and must come before dlclose unmaps the code.
    if (auto init = reinterpret_cast<InitFn>(findExport(lib, "LibInitialize")); init && !init()) {
        if (auto dllMain = reinterpret_cast<DllMainFn>(findExport(lib, "DllMain")))
            dllMain(instance, DLL_PROCESS_DETACH, nullptr);
        dlclose(lib);
        delete instance;
        return fail(error, "module refused to initialise: " + file);
    }
    LoadedModule m;
    m.path = path;
    m.instance = instance;
    m.library = lib;
    if (const MCHAR* d = description())
        m.description = d;
    // Null descriptors are skipped. The rest are also kept in the record, so that UnloadAll can
    // take out exactly what was added.
    for (int i = 0, n = count(); i < n; ++i)
        if (ClassDesc* cd = classDesc(i)) {
            m.classes.push_back(cd);
            ClassDirectory::Get().Add(cd);
        }
    modules_.push_back(std::move(m));
    return true;
}

int ModuleLoader::LoadFolder(const std::string& folder, std::vector<std::string>* errors) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().extension() == ".so" && e.path().filename().string().rfind("lib", 0) != 0)
            files.push_back(e.path().string());
    // Directory order is unspecified; sorting makes the load order, and so the order of classes in
    // the directory, repeatable.
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (auto& f : files) {
        std::string err;
        // The prefix test depends on the wording Load uses for missing exports, so both texts must
        // change together.
        if (Load(f, &err))
            ++loaded;
        else if (errors && err.rfind("not a plug-in module", 0) != 0)
            errors->push_back(err);  // a library without the exports is no plug-in; skip it
    }
    return loaded;
}

void ModuleLoader::UnloadAll() {
    while (!modules_.empty()) {
        LoadedModule m = std::move(modules_.back());
        modules_.pop_back();
        // The descriptors came from the library, so they leave the directory while its code and
        // data are still mapped.
        for (ClassDesc* cd : m.classes)
            ClassDirectory::Get().Remove(cd);
        if (auto shutdown = reinterpret_cast<InitFn>(findExport(m.library, "LibShutdown")))
            shutdown();
        if (auto dllMain = reinterpret_cast<DllMainFn>(findExport(m.library, "DllMain")))
            dllMain(m.instance, DLL_PROCESS_DETACH, nullptr);
        dlclose(m.library);
        delete m.instance;
    }
}
