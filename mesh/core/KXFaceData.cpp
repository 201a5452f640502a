/*
 * Stores a face's attributes by type id, in two inline slots first and in a map once those are
 * taken. A key and its object are separate: a used slot may hold no object, while an unused slot
 * never holds one. Lookups go through findSlot, and entry adds the key when it is absent. Copies
 * duplicate every object, whereas moves hand over heap objects and the overflow map by pointer.
 */
#include "mesh/core/KXFaceData.h"

namespace Kalvex {

// Ends the object's life but leaves used and type alone, so the key survives unless the caller
// clears it. An inline object gets only a destructor call, because its memory belongs to the slot.
void KXFaceDataMap::Slot::reset() {
    if (!object)
        return;
    if (onHeap)
        delete object;
    else
        object->~KXFaceDataBase();
    object = nullptr;
    copier = nullptr;
    onHeap = false;
}

// The slot must not be its own source, since reset would destroy the object before it is copied;
// the assignments check for that.
void KXFaceDataMap::Slot::copyFrom(const Slot& o) {
    reset();
    used = o.used;
    type = o.type;
    if (!o.object)
        return;
    // A copier marks an inline object, which is rebuilt in this slot's bytes. Passing the copier
    // on lets copies of the copy stay inline too.
    if (o.copier) {
        object = o.copier(*o.object, bytes);
        copier = o.copier;
    } else {
        object = o.object->clone();
        onHeap = true;
    }
}

void KXFaceDataMap::Slot::moveFrom(Slot& o) {
    // An inline object lives in the source's own bytes, so its pointer cannot be taken over: it is
    // copied and then destroyed there.
    if (!o.object || !o.onHeap) {
        copyFrom(o);
        o.reset();
    } else {
        reset();
        used = o.used;
        type = o.type;
        object = o.object;
        onHeap = true;
        // Without this, the source's destructor would delete the object now owned here.
        o.object = nullptr;
        o.onHeap = false;
    }
    o.used = false;
}

KXFaceDataMap::KXFaceDataMap(const KXFaceDataMap& o) {
    *this = o;
}

KXFaceDataMap::KXFaceDataMap(KXFaceDataMap&& o) noexcept {
    *this = std::move(o);
}

KXFaceDataMap& KXFaceDataMap::operator=(const KXFaceDataMap& o) {
    if (this == &o)
        return *this;
    for (int i = 0; i < kInlineSlots; ++i)
        slots_[i].copyFrom(o.slots_[i]);
    overflow_.reset();
    if (o.overflow_) {
        overflow_ = std::make_unique<Overflow>();
        for (const auto& [type, slot] : *o.overflow_)
            (*overflow_)[type].copyFrom(slot);
    }
    return *this;
}

KXFaceDataMap& KXFaceDataMap::operator=(KXFaceDataMap&& o) noexcept {
    if (this == &o)
        return *this;
    for (int i = 0; i < kInlineSlots; ++i)
        slots_[i].moveFrom(o.slots_[i]);
    // The map's nodes keep their addresses, so overflow objects stored inside their slots stay
    // valid without moveFrom.
    overflow_ = std::move(o.overflow_);
    return *this;
}

KXFaceDataMap::~KXFaceDataMap() = default;

const KXFaceDataMap::Slot* KXFaceDataMap::findSlot(int type) const {
    for (const Slot& slot : slots_) {
        // used has to be tested as well, because an empty slot has type 0, which is also a real
        // type id.
        if (slot.used && slot.type == type)
            return &slot;
    }
    if (overflow_) {
        auto it = overflow_->find(type);
        if (it != overflow_->end())
            return &it->second;
    }
    return nullptr;
}

// Null means either no key or a key without an object; hasKey tells them apart.
const KXFaceDataBase* KXFaceDataMap::find(int type) const {
    const Slot* slot = findSlot(type);
    return slot ? slot->object : nullptr;
}

KXFaceDataMap::Slot& KXFaceDataMap::entry(int type) {
    // The overflow is searched before a free slot is taken. With keys 5 and 7 inline and 9 in
    // overflow, erasing 5 frees a slot, and taking it for 9 would store that key twice.
    if (const Slot* found = findSlot(type))
        return const_cast<Slot&>(*found);
    for (Slot& slot : slots_) {
        if (!slot.used) {
            slot.used = true;
            slot.type = type;
            return slot;
        }
    }
    if (!overflow_)
        overflow_ = std::make_unique<Overflow>();
    Slot& slot = (*overflow_)[type];
    slot.used = true;
    slot.type = type;
    return slot;
}

void KXFaceDataMap::clearFaceData(int type) {
    entry(type).reset();
}

void KXFaceDataMap::eraseFaceData(int type) {
    for (Slot& slot : slots_) {
        if (slot.used && slot.type == type) {
            slot.reset();
            slot.used = false;
            return;
        }
    }
    if (overflow_)
        overflow_->erase(type);
}

bool KXFaceDataMap::hasKey(int type) const {
    return findSlot(type) != nullptr;
}

// Counts keys, not objects: a key left by clearFaceData makes the map non-empty.
bool KXFaceDataMap::empty() const {
    for (const Slot& slot : slots_) {
        if (slot.used)
            return false;
    }
    return !overflow_ || overflow_->empty();
}

void KXFaceDataMap::clear() {
    for (Slot& slot : slots_) {
        slot.reset();
        slot.used = false;
    }
    overflow_.reset();
}

}  // namespace Kalvex
