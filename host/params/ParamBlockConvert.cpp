/*
 * Moves the saved values of an older block layout to the parameters of the same id in the current
 * descriptor. The layout supplies only the ids: the source type comes from the saved parameter and
 * the target type from the descriptor.
 */
#include "host/params/ParamBlockConvert.h"

#include <cmath>

namespace {

// The saved value as the new parameter's type wants it.
PB2Value convert(const PB2Value& old, int oldType, int newType) {
    PB2Value v = old;
    if (IsFloatType(newType) && IsIntType(oldType))
        v.f = static_cast<float>(old.i);
    else if (IsIntType(newType) && IsFloatType(oldType))
        v.i = static_cast<int>(std::lround(old.f));
    // Runs after the rounding above, so a float 0.4 becomes 0 and stays off, while 2.5 becomes 3
    // and then 1.
    if (BaseType(newType) == TYPE_BOOL)
        v.i = v.i != 0;
    return v;
}

}  // namespace

void ParamBlock2PLCB::proc(ILoad*) {
    auto* block = target_ ? dynamic_cast<IParamBlock2*>(target_->GetReference(refNum_)) : nullptr;
    const ParamVersionDesc* layout = nullptr;
    // There is no break, so the last layout with a matching version wins; a null block ends the
    // loop with layout still null.
    for (int i = 0; block && i < count_; ++i)
        if (static_cast<int>(versions_[i].version) == block->LoadedVersion())
            layout = &versions_[i];
    // The ids are looked up in pbd_, so the block has to use that very descriptor.
    if (block && layout && block->GetDesc() == pbd_) {
        for (int k = 0; k < layout->count; ++k) {
            const ParamBlockDescID& old = layout->desc[k];
            const ParamDef* def = pbd_->FindParam(static_cast<ParamID>(old.id));
            if (!def)
                continue;
            for (const auto& saved : block->SavedParams()) {
                if (saved.id != def->id || saved.items.empty())
                    continue;
                PB2Value v = convert(saved.items[0], saved.type, def->type);
                if (IsFloatType(def->type))
                    block->SetValue(def->id, 0, v.f);
                else if (IsIntType(def->type))
                    block->SetValue(def->id, 0, v.i);
                else if (IsPoint3Type(def->type))
                    block->SetValue(def->id, 0, v.p);
            }
        }
        block->MarkConverted();
    }
    delete this;
}
