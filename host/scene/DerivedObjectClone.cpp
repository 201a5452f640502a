#include "host/scene/Modifier.h"

// The copy's applications start from copies of the local data, so each keeps what it computed.
ReferenceTarget* IDerivedObject::Clone(RemapDir& remap) {
    auto* copy = new IDerivedObject();
    copy->ReplaceReference(kBaseRef, remap.CloneRef(base_));
    for (Entry& e : mods_) {
        copy->mods_.push_back(Entry{nullptr, std::make_unique<ModContext>(*e.mc)});
        copy->ReplaceReference(EntryRef(static_cast<int>(copy->mods_.size()) - 1),
                               remap.CloneRef(e.mod));
    }
    BaseClone(this, copy, remap);
    return copy;
}
