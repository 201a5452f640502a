/*
 * Keeps a process-wide, locked map from module file to resource table and answers lookups by
 * instance handle and id. A module registers its table first; Find then matches the handle's path
 * against the map and caches the hit in the handle.
 */
#include "host/win32/Resources.h"

#include <dlfcn.h>

#include <filesystem>

#include <map>
#include <mutex>
#include <string>

#include "host/win32/Module.h"

namespace res {
namespace {

// Tables by the file of the module that holds them; registered while the module loads.
std::map<std::string, const Table*>& registry() {
    // Built on first call, so a module's static initialiser can register before other globals here
    // are ready.
    static std::map<std::string, const Table*> tables;
    return tables;
}
std::mutex& registryLock() {
    static std::mutex m;
    return m;
}

}  // namespace

void Register(const Table* table) {
    // The table's own address identifies the module file, so the table must be static data inside
    // that module.
    Dl_info info{};
    if (!dladdr(table, &info) || !info.dli_fname)
        return;
    std::lock_guard lock(registryLock());
    std::error_code ec;
    auto path = std::filesystem::weakly_canonical(info.dli_fname, ec);
    // Find compares path strings exactly, so the handle's path needs this same canonical spelling.
    registry()[ec ? std::string(info.dli_fname) : path.string()] = table;
}

const Table* Find(HINSTANCE instance) {
    if (!instance)
        return nullptr;
    if (!instance->resources) {
        std::lock_guard lock(registryLock());
        auto it = registry().find(instance->path);
        if (it != registry().end())
            instance->resources = it->second;
    }
    // A miss is not cached; a later call searches again.
    return instance->resources;
}

const Dialog* FindDialog(HINSTANCE instance, int id) {
    if (const Table* t = Find(instance))
        for (auto& d : t->dialogs)
            if (d.id == id)
                return &d;
    return nullptr;
}

const MCHAR* FindString(HINSTANCE instance, int id) {
    if (const Table* t = Find(instance))
        for (auto& s : t->strings)
            if (s.id == id)
                return s.text;
    return nullptr;
}

const Bitmap* FindBitmap(HINSTANCE instance, int id) {
    if (const Table* t = Find(instance))
        for (auto& b : t->bitmaps)
            if (b.id == id)
                return &b;
    return nullptr;
}

}  // namespace res
