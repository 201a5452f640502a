#pragma once

#include <map>
#include <vector>

#include "host/geom/Interval.h"
#include "host/scene/Animatable.h"
#include "host/scene/RefMessages.h"

class ReferenceTarget;
class RemapDir;
class ISave;
class ILoad;
using RefTargetHandle = ReferenceTarget*;

// Something that holds references to targets and hears their change notifications.
class HOST_API ReferenceMaker : public Animatable {
public:
    ~ReferenceMaker() override;

    virtual int NumRefs() { return 0; }
    virtual RefTargetHandle GetReference(int) { return nullptr; }

    // Makes reference i point at target: drops the old target (deleting it when nothing else
    // depends on it) and registers this maker as a dependent of the new one.
    RefResult ReplaceReference(int i, RefTargetHandle target, BOOL delOld = TRUE);
    RefResult DeleteReference(int i);
    void DeleteAllRefs();

    virtual IOResult Save(ISave*) { return IO_OK; }
    virtual IOResult Load(ILoad*) { return IO_OK; }

    // Delivers a notification from one of this maker's targets.
    RefResult NotifyChanged(const Interval& changeInt, RefTargetHandle target, PartID& partID,
                            RefMessage message, BOOL propagate) {
        return NotifyRefChanged(changeInt, target, partID, message, propagate);
    }

    virtual bool IsRefTarget() { return false; }

protected:
    virtual void SetReference(int, RefTargetHandle) {}
    virtual RefResult NotifyRefChanged(const Interval& changeInt, RefTargetHandle target,
                                       PartID& partID, RefMessage message, BOOL propagate) = 0;
    friend class ReferenceTarget;

private:
    void release(ReferenceTarget* target, bool autoDelete);
    // The targets this maker is registered with, one entry per reference, so the base destructor
    // can let go of them without asking the (already destroyed) derived class.
    std::vector<ReferenceTarget*> held_;
};

// Something that others may reference; it tells them of its changes.
class HOST_API ReferenceTarget : public ReferenceMaker {
public:
    ~ReferenceTarget() override;

    bool IsRefTarget() override { return true; }

    RefResult NotifyDependents(const Interval& changeInt, PartID partID, RefMessage message,
                               SClass_ID sclass = NOTIFY_ALL, BOOL propagate = TRUE,
                               RefTargetHandle target = nullptr,
                               NotifyDependentsOption option = REFNOTIFY_ALLOW_OPT_OUT);

    // A copy of this target for remap; the host's default makes none.
    virtual ReferenceTarget* Clone(RemapDir& remap);
    // Copies what the base classes hold from from to to.
    void BaseClone(ReferenceTarget* from, ReferenceTarget* to, RemapDir& remap);

    const std::vector<ReferenceMaker*>& Dependents() const { return dependents_; }
    // Deletes this target once nothing references it.
    void MaybeAutoDelete();
    // Told when a maker starts to reference this target.
    virtual void ReferencedBy(ReferenceMaker*) {}

    // RefResult NotifyRefChanged defaults for targets that hear nothing of their own targets.
protected:
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage,
                               BOOL) override {
        return REF_SUCCEED;
    }

private:
    friend class ReferenceMaker;
    std::vector<ReferenceMaker*> dependents_;
};

// Keeps the clones made during one clone operation so that shared targets stay shared.
class HOST_API RemapDir {
public:
    RemapDir();
    ~RemapDir();
    ReferenceTarget* CloneRef(ReferenceTarget* target);
    ReferenceTarget* FindMapping(ReferenceTarget* from);
    void AddEntry(ReferenceTarget* from, ReferenceTarget* to);

private:
    std::map<ReferenceTarget*, ReferenceTarget*> clones_;
};

HOST_API ReferenceTarget* CloneRefHierarchy(ReferenceTarget* target);
