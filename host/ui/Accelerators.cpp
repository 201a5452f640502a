#include "host/ui/Accelerators.h"

namespace {

bool g_accelerators = true;

}  // namespace

void DisableAccelerators() {
    g_accelerators = false;
}

void EnableAccelerators() {
    g_accelerators = true;
}

bool AcceleratorsEnabled() {
    return g_accelerators;
}
