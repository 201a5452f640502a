#pragma once

#include "host/scene/Modifier.h"
#include "plugins/common/ModuleEntry.h"
#include "shatter/api/IKXShatter.h"

using Kalvex::IKXShatter::ShatterHandle;

// What one application of the modifier keeps: its engine, and the node's vertex-colour display
// settings from before the cluster colour preview changed them (negative: not taken yet).
// Exported, as the modifier is, for the module's tests.
class KX_EXPORT KXShatterModData : public LocalModData {
public:
    explicit KXShatterModData(ShatterHandle&& engine) : engine(std::move(engine)) {}
    // A full copy of the engine; the display settings are taken afresh.
    LocalModData* Clone() override;
    bool DisplayCaptured() const {
        return savedCVertMode >= 0 && savedShadeCVerts >= 0 && savedVertexColorType >= 0;
    }
    // Takes the node's three settings, unless all three are taken already.
    void CaptureDisplay(INode& node);

    ShatterHandle engine;
    int savedCVertMode = -1;
    int savedShadeCVerts = 1;
    int savedVertexColorType = -1;
};

// The animatable flags of a modifier switched off in the stack or in the viewports only.
inline constexpr DWORD kModDisabledFlags = 0x120;

// The shatter data of an application, or null when it has none yet.
inline KXShatterModData* ShatterData(ModContext* mc) {
    return mc ? dynamic_cast<KXShatterModData*>(mc->localData) : nullptr;
}
