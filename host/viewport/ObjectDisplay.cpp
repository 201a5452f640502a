/*
 * Defines the display interfaces' destructors and answers null for any mesh's display interface.
 */
#include "host/viewport/ObjectDisplay.h"

namespace MaxSDK::Graphics {

IObjectDisplay2::~IObjectDisplay2() = default;
IMeshDisplay2::~IMeshDisplay2() = default;

IMeshDisplay2* GetMeshDisplayInterface(Mesh&) {
    return nullptr;
}

}  // namespace MaxSDK::Graphics
