/*
 * Switches a parameter between its states before and after a change: Restore puts back the first
 * and Redo the second, both through apply.
 */
#include "host/params/ParamRestore.h"

void ParamRestore::Restore(int isUndo) {
    // The later state is captured only on an undo, just before it is overwritten; Redo depends on
    // it.
    if (isUndo) {
        if (auto* p = block_->find(id_))
            after_ = *p;
    }
    apply(before_);
}

void ParamRestore::Redo() {
    apply(after_);
}

void ParamRestore::apply(const IParamBlock2::Param& state) {
    const ParamDef* def = nullptr;
    IParamBlock2::Param* p = block_->find(id_, &def);
    if (!p)
        return;
    if (IsRefType(def->type)) {
        // Let go of the current targets without deleting them: the other record may want them.
        for (int k = static_cast<int>(p->items.size()) - 1; k >= 0; --k)
            block_->ReplaceReference(block_->refIndex(id_, k), nullptr, FALSE);
        // The slots must exist before they are linked: going back from one node to three makes
        // three empty items, then sets references 0, 1 and 2.
        p->items.assign(state.items.size(), IParamBlock2::Item{});
        for (size_t k = 0; k < state.items.size(); ++k) {
            p->items[k] = state.items[k];
            p->items[k].value.r = nullptr;
        }
        for (size_t k = 0; k < state.items.size(); ++k)
            block_->ReplaceReference(block_->refIndex(id_, static_cast<int>(k)),
                                     state.items[k].value.r, FALSE);
    } else {
        *p = state;
    }
    block_->changed(id_, 0);
}
