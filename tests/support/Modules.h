#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/runtime/Modules.h"

namespace KalvexTest {

// The folder of the running test program; the build puts the modules beside it.
inline std::filesystem::path testProgramFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

// Loads the real module file from beside the test program; a failure fails the test with the
// loader's reason.
inline void loadModuleBesideTests(const char* file) {
    std::string error;
    ASSERT_TRUE(ModuleLoader::Get().Load((testProgramFolder() / file).string(), &error)) << error;
}

}  // namespace KalvexTest
