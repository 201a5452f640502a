#include "plugins/common/ModuleEntry.h"

// A module that sets nothing up and takes nothing down, with the two exports under their plain
// names.
extern "C" KX_EXPORT int LibInitialize() {
    return TRUE;
}

extern "C" KX_EXPORT int LibShutdown() {
    return TRUE;
}
