/*
 * Keeps the links between makers and targets, passes changes along them and clones targets. Each
 * reference is recorded twice, in the maker's held_ and in the target's dependents_, and both
 * entries must come and go together. ReplaceReference adds them, while release and the target's
 * destructor remove them. Messages travel from a target to its dependents and on to theirs.
 */
#include "host/scene/Reference.h"

#include <algorithm>

Animatable::~Animatable() = default;
BaseInterface::~BaseInterface() = default;

namespace {

// Removes just the first match, because a maker with two references to one target is listed twice.
template <class T>
bool eraseOne(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

}  // namespace

ReferenceMaker::~ReferenceMaker() {
    while (!held_.empty())
        release(held_.back(), true);
}

// Both entries must be gone before MaybeAutoDelete looks at dependents_. The target may no longer
// exist after that call, so it comes last.
void ReferenceMaker::release(ReferenceTarget* target, bool autoDelete) {
    eraseOne(held_, target);
    eraseOne(target->dependents_, static_cast<ReferenceMaker*>(this));
    if (autoDelete)
        target->MaybeAutoDelete();
}

RefResult ReferenceMaker::ReplaceReference(int i, RefTargetHandle target, BOOL delOld) {
    if (i < 0 || i >= NumRefs())
        return REF_FAIL;
    ReferenceTarget* old = GetReference(i);
    if (old == target)
        return REF_SUCCEED;
    SetReference(i, target);
    if (GetReference(i) != target)
        return REF_FAIL;  // the maker declined the reference
    // The new target is registered before the old one is released: if the old one held the last
    // other reference to it, deleting the old one would otherwise delete the new one too.
    if (target) {
        target->dependents_.push_back(this);
        held_.push_back(target);
        target->ReferencedBy(this);
    }
    if (old)
        release(old, delOld != FALSE);
    return REF_SUCCEED;
}

RefResult ReferenceMaker::DeleteReference(int i) {
    return ReplaceReference(i, nullptr);
}

void ReferenceMaker::DeleteAllRefs() {
    for (int i = 0; i < NumRefs(); ++i)
        DeleteReference(i);
}

ReferenceTarget::~ReferenceTarget() {
    PartID part = PART_ALL;
    // Once per maker, however many of its references point here.
    std::vector<ReferenceMaker*> makers;
    for (ReferenceMaker* m : dependents_)
        if (std::find(makers.begin(), makers.end(), m) == makers.end())
            makers.push_back(m);
    for (ReferenceMaker* m : makers)
        m->NotifyRefChanged(FOREVER, this, part, REFMSG_TARGET_DELETED, FALSE);
    // Uses SetReference directly, since ReplaceReference could reach DeleteThis on an object
    // already being destroyed.
    while (!dependents_.empty()) {
        ReferenceMaker* m = dependents_.back();
        for (int i = 0; i < m->NumRefs(); ++i)
            if (m->GetReference(i) == this)
                m->SetReference(i, nullptr);
        // Drop every registration this maker has with us, however many references it held.
        while (eraseOne(m->held_, static_cast<ReferenceTarget*>(this)))
            eraseOne(dependents_, m);
    }
}

RefResult ReferenceTarget::NotifyDependents(const Interval& changeInt, PartID partID,
                                            RefMessage message, SClass_ID sclass, BOOL propagate,
                                            RefTargetHandle target, NotifyDependentsOption) {
    if (!target)
        target = this;
    // A dependent may drop its reference while it hears the message.
    auto dependents = dependents_;
    for (ReferenceMaker* m : dependents) {
        // The loop runs over a copy, so a maker that has since let go must be skipped; its pointer
        // may be dead.
        if (std::find(dependents_.begin(), dependents_.end(), m) == dependents_.end())
            continue;
        if (sclass != NOTIFY_ALL && m->SuperClassID() != sclass)
            continue;
        // A fresh copy for each dependent: a maker may alter the parts, which affects what is
        // passed on above it but not its siblings.
        PartID part = partID;
        RefResult r = m->NotifyRefChanged(changeInt, target, part, message, propagate);
        // Stops the message from climbing past this maker; the other dependents still hear it.
        if (r == REF_STOP)
            continue;
        // The null target makes each level name itself as the source to its own dependents.
        if (propagate && m->IsRefTarget())
            static_cast<ReferenceTarget*>(m)->NotifyDependents(changeInt, part, message, sclass,
                                                               propagate, nullptr);
    }
    return REF_SUCCEED;
}

ReferenceTarget* ReferenceTarget::Clone(RemapDir&) {
    return nullptr;
}

void ReferenceTarget::BaseClone(ReferenceTarget* from, ReferenceTarget* to, RemapDir& remap) {
    if (from && to)
        remap.AddEntry(from, to);
}

void ReferenceTarget::MaybeAutoDelete() {
    if (dependents_.empty() && !TestAFlag(A_LOCK_TARGET))
        DeleteThis();
}

RemapDir::RemapDir() = default;
RemapDir::~RemapDir() = default;

ReferenceTarget* RemapDir::CloneRef(ReferenceTarget* target) {
    if (!target)
        return nullptr;
    // A target reached by two paths is cloned once, and both paths get the same copy.
    if (ReferenceTarget* done = FindMapping(target))
        return done;
    ReferenceTarget* copy = target->Clone(*this);
    // A target whose Clone returns null is not recorded, so a later request tries again.
    if (copy)
        AddEntry(target, copy);
    return copy;
}

ReferenceTarget* RemapDir::FindMapping(ReferenceTarget* from) {
    auto it = clones_.find(from);
    return it == clones_.end() ? nullptr : it->second;
}

void RemapDir::AddEntry(ReferenceTarget* from, ReferenceTarget* to) {
    clones_[from] = to;
}

// The map lives for one call, so cloning the same target twice gives two separate copies.
ReferenceTarget* CloneRefHierarchy(ReferenceTarget* target) {
    RemapDir remap;
    return remap.CloneRef(target);
}
