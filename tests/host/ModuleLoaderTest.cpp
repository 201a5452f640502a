/*
 * Checks that ModuleLoader refuses a missing file and a library without plug-in entry points, each
 * with its own message.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "host/runtime/Modules.h"

TEST(ModuleLoader, RefusesFilesThatAreNoPlugIns) {
    // The folder of the running test program, so the paths do not depend on the working directory.
    auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    std::string error;
    EXPECT_FALSE(ModuleLoader::Get().Load((folder / "no-such-module.so").string(), &error));
    EXPECT_NE(error.find("cannot load module"), std::string::npos);
    // The host library itself has none of the entry points.
    EXPECT_FALSE(ModuleLoader::Get().Load((folder / "libKXHost.so").string(), &error));
    EXPECT_NE(error.find("not a plug-in module"), std::string::npos);
    EXPECT_TRUE(ModuleLoader::Get().Modules().empty());
}
