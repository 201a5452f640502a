#include "host/ui/ModBoxCModes.h"

// A mode that goes away is no longer one the host can enter.
ModBoxCMode::~ModBoxCMode() {
    DeleteMode(this);
}
