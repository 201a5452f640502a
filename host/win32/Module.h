#pragma once

#include <string>

#include "host/win32/Resources.h"

// The instance handle of a loaded module: its file and the resources it registered.
struct HINSTANCE__ {
    std::string path;
    void* library = nullptr;
    const res::Table* resources = nullptr;
};
