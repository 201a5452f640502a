/*
 * Carries the saved values of a block with an older layout into its current parameters after
 * loading: proc picks the layout by version, and convert writes each value under its old id.
 */
#include "host/params/ParamBlock2PLCB.h"

#include "host/scene/Hold.h"

void ParamBlock2PLCB::proc(ILoad*) {
    auto* block = target_ ? dynamic_cast<IParamBlock2*>(target_->GetReference(ref_)) : nullptr;
    if (block && pbd_ && block->LoadedVersion() != pbd_->Version())
        for (const ParamVersionDesc& layout : versions_)
            if (static_cast<int>(layout.version) == block->LoadedVersion()) {
                convert(block, layout);
                break;
            }
    delete this;
}

void ParamBlock2PLCB::convert(IParamBlock2* block, const ParamVersionDesc& layout) {
    // The conversion is part of loading, not an edit to undo.
    theHold.Suspend();
    for (int i = 0; i < layout.count; ++i) {
        const ParamBlockDescID& old = layout.desc[i];
        auto id = static_cast<ParamID>(old.id);
        // An id with no saved entry, or with an entry that has no items, leaves the current
        // parameter as it is. Otherwise the first item is written, read through the member that
        // the old type names.
        for (const IParamBlock2::SavedParam& saved : block->SavedParams()) {
            if (saved.id != id || saved.items.empty())
                continue;
            const PB2Value& value = saved.items.front();
            if (IsFloatType(old.type))
                block->SetValue(id, 0, value.f);
            else if (IsIntType(old.type))
                block->SetValue(id, 0, value.i);
            else if (IsPoint3Type(old.type))
                block->SetValue(id, 0, value.p);
        }
    }
    theHold.Resume();
}
