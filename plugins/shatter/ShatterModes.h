#pragma once

#include "host/scene/Object.h"

class IObjParam;
class KalvexShatter;

// The six transform modes of the gizmo levels. They live while a modifier is being edited: made
// when it opens, taken back from the host and freed when it closes.
void MakeTransformModes(KalvexShatter* mod, IObjParam* ip);
void FreeTransformModes();
// Whether the viewports are in the gizmos' rotate mode.
bool RotatingGizmos();

// Which modes a level offers. Scaling comes as its four modes together (non-uniform, uniform,
// squash and select), as the host's standard modifier boxes do.
struct OfferedModes {
    bool move = false, rotate = false, scale = false;
};
void OfferTransformModes(const OfferedModes& offer, XFormModes& modes);
