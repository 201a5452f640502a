#pragma once

#include "host/HostApi.h"

// Animate mode around work that must not set keys: SuspendAnimate saves the mode and turns it
// off, ResumeAnimate brings back the mode saved by the matching SuspendAnimate. They nest.
HOST_API void SuspendAnimate();
HOST_API void ResumeAnimate();
HOST_API void AnimateOff();
