#include "host/viewport/ObjectDisplay.h"

namespace MaxSDK::Graphics {

IMeshDisplay2* GetMeshDisplayInterface(Mesh&) {
    return nullptr;
}

}  // namespace MaxSDK::Graphics
