#include "plugins/common/ModuleEntry.h"

// A module that sets nothing up and takes nothing down, with the two exports keeping C++
// linkage: the module lists them under their decorated names only.
KX_EXPORT int LibInitialize() {
    return TRUE;
}

KX_EXPORT int LibShutdown() {
    return TRUE;
}
