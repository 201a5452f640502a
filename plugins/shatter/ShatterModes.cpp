#include "plugins/shatter/ShatterModes.h"

#include <memory>

#include "host/ui/CommandModes.h"
#include "host/ui/ModBoxCModes.h"
#include "plugins/shatter/KalvexShatter.h"

namespace {

struct TransformModes {
    std::unique_ptr<MoveModBoxCMode> move;
    std::unique_ptr<RotateModBoxCMode> rotate;
    std::unique_ptr<NUScaleModBoxCMode> scale;
    std::unique_ptr<UScaleModBoxCMode> uscale;
    std::unique_ptr<SquashModBoxCMode> squash;
    std::unique_ptr<SelectModBoxCMode> select;
};

TransformModes g_modes;

template <class Mode>
void* offerIf(bool on, const std::unique_ptr<Mode>& mode) {
    return on ? static_cast<CommandMode*>(mode.get()) : nullptr;
}

}  // namespace

void MakeTransformModes(KalvexShatter* mod, IObjParam* ip) {
    FreeTransformModes();
    g_modes.move = std::make_unique<MoveModBoxCMode>(mod, ip);
    g_modes.rotate = std::make_unique<RotateModBoxCMode>(mod, ip);
    g_modes.scale = std::make_unique<NUScaleModBoxCMode>(mod, ip);
    g_modes.uscale = std::make_unique<UScaleModBoxCMode>(mod, ip);
    g_modes.squash = std::make_unique<SquashModBoxCMode>(mod, ip);
    g_modes.select = std::make_unique<SelectModBoxCMode>(mod, ip);
}

void FreeTransformModes() {
    // The move mode does not take itself out of the host's list; the others do on deletion.
    if (g_modes.move)
        DeleteMode(g_modes.move.get());
    g_modes = TransformModes{};
}

bool RotatingGizmos() {
    return g_modes.rotate && GetCommandMode() == g_modes.rotate.get();
}

// Each entry is a host command mode (the host pushes the move entry when a level is entered),
// or null while no modifier is being edited.
void OfferTransformModes(const OfferedModes& offer, XFormModes& modes) {
    modes.move = offerIf(offer.move, g_modes.move);
    modes.rotate = offerIf(offer.rotate, g_modes.rotate);
    modes.scale = offerIf(offer.scale, g_modes.scale);
    modes.uscale = offerIf(offer.scale, g_modes.uscale);
    modes.squash = offerIf(offer.scale, g_modes.squash);
    modes.select = offerIf(offer.scale, g_modes.select);
}
