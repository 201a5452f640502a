#include "host/scene/Modifier.h"

#include "host/scene/Hold.h"
#include "host/scene/Interface.h"
#include "host/scene/Node.h"

LocalModData::~LocalModData() = default;
ModContextEnumProc::~ModContextEnumProc() = default;

ModContext::~ModContext() {
    delete tm;
    delete box;
    delete localData;
}

ModContext::ModContext(const ModContext& o)
    : tm(o.tm ? new Matrix3(*o.tm) : nullptr),
      box(o.box ? new Box3(*o.box) : nullptr),
      localData(o.localData ? o.localData->Clone() : nullptr) {}

IDerivedObject::IDerivedObject() = default;

IDerivedObject::~IDerivedObject() {
    result_.reset();
}

IDerivedObject* CreateDerivedObject(Object* base) {
    auto* d = new IDerivedObject();
    if (base)
        d->ReferenceObject(base);
    return d;
}

void IDerivedObject::AddModifier(Modifier* mod, ModContext* mc) {
    if (!mod)
        return;
    mods_.push_back(Entry{nullptr, std::unique_ptr<ModContext>(mc ? mc : new ModContext())});
    ReplaceReference(EntryRef(static_cast<int>(mods_.size()) - 1), mod);
    Invalidate();
}

void IDerivedObject::DeleteModifier(int i) {
    if (i < 0 || i >= NumModifiers())
        return;
    // Not undoable here, and older edits may point into the modifier.
    theHold.ClearStacks();
    int bottomIndex = NumModifiers() - 1 - i;
    // Release every modifier reference, drop the entry, then reference the rest again.
    std::vector<Modifier*> keep;
    for (int k = 0; k < NumModifiers(); ++k)
        if (k != bottomIndex)
            keep.push_back(mods_[k].mod);
    Modifier* gone = mods_[bottomIndex].mod;
    for (int k = 0; k < NumModifiers(); ++k)
        if (mods_[k].mod != gone)
            ReplaceReference(EntryRef(k), nullptr, FALSE);
    ReplaceReference(EntryRef(bottomIndex), nullptr);
    mods_.erase(mods_.begin() + bottomIndex);
    for (size_t k = 0; k < keep.size(); ++k)
        ReplaceReference(EntryRef(static_cast<int>(k)), keep[k]);
    Invalidate();
}

RefTargetHandle IDerivedObject::GetReference(int i) {
    if (i == kBaseRef)
        return base_;
    const int entry = i - EntryRef(0);
    return entry < static_cast<int>(mods_.size()) ? mods_[entry].mod : nullptr;
}

void IDerivedObject::SetReference(int i, RefTargetHandle target) {
    const int entry = i - EntryRef(0);
    if (i == kBaseRef)
        base_ = dynamic_cast<Object*>(target);
    else if (entry < static_cast<int>(mods_.size()))
        mods_[entry].mod = dynamic_cast<Modifier*>(target);
}

RefResult IDerivedObject::NotifyRefChanged(const Interval& changeInt, RefTargetHandle target,
                                           PartID& partID, RefMessage message, BOOL) {
    if (message != REFMSG_CHANGE)
        return REF_SUCCEED;
    Invalidate();
    // Every modifier above what changed hears that its input did.
    bool above = target == base_;
    for (Entry& e : mods_) {
        if (above && e.mod)
            e.mod->NotifyInputChanged(changeInt, partID, message, e.mc.get());
        above = above || e.mod == target;
    }
    return REF_SUCCEED;
}

ObjectState IDerivedObject::Eval(TimeValue t) {
    if (result_ && valid_.InInterval(t))
        return ObjectState(result_.get());
    if (!base_)
        return ObjectState();
    ObjectState os = base_->Eval(t);
    Interval valid = os.Validity(t);
    // The pipeline works on its own copy of the base object's mesh.
    Object* converted = os.obj ? os.obj->ConvertToType(t, TRIOBJ_CLASS_ID) : nullptr;
    std::unique_ptr<Object> work;
    if (converted == os.obj && converted) {
        RemapDir remap;
        work.reset(static_cast<Object*>(converted->Clone(remap)));
    } else {
        work.reset(converted);
    }
    if (!work)
        return os;
    // The input stays in the object's space; a mod context without a box gets the input's box.
    INode* node = nullptr;
    for (ReferenceMaker* m : Dependents())
        if ((node = dynamic_cast<INode*>(m)))
            break;
    for (Entry& e : mods_) {
        if (!e.mod)
            continue;
        if (!e.mc->box) {
            e.mc->box = new Box3();
            work->GetDeformBBox(t, *e.mc->box);
        }
        if (!e.mc->tm)
            e.mc->tm = new Matrix3();
        ObjectState step(work.get());
        e.mod->ModifyObject(t, *e.mc, &step, node);
        if (step.obj != work.get())
            work.reset(step.obj);
        valid &= e.mod->LocalValidity(t);
    }
    result_ = std::move(work);
    valid_ = valid.InInterval(t) ? valid : Interval(t, t);
    validAt_ = t;
    return ObjectState(result_.get());
}

Interval IDerivedObject::ObjectValidity(TimeValue t) {
    Eval(t);
    return valid_;
}

void IDerivedObject::GetWorldBoundBox(TimeValue t, INode* node, ViewExp* vpt, Box3& box) {
    if (Object* o = Eval(t).obj)
        o->GetWorldBoundBox(t, node, vpt, box);
}

void IDerivedObject::GetLocalBoundBox(TimeValue t, INode* node, ViewExp* vpt, Box3& box) {
    if (Object* o = Eval(t).obj)
        o->GetLocalBoundBox(t, node, vpt, box);
}

int IDerivedObject::Display(TimeValue t, INode* node, ViewExp* vpt, int flags) {
    int r = 0;
    if (Object* o = Eval(t).obj)
        r = o->Display(t, node, vpt, flags);
    for (Entry& e : mods_)
        if (e.mod)
            e.mod->Display(t, node, vpt, flags);
    return r;
}

void IDerivedObject::EnumModContexts(Modifier* mod, ModContextEnumProc* proc) {
    if (!mod || !proc)
        return;
    for (ReferenceMaker* m : mod->Dependents()) {
        auto* d = dynamic_cast<IDerivedObject*>(m);
        if (!d)
            continue;
        for (Entry& e : d->mods_)
            if (e.mod == mod && !proc->proc(e.mc.get()))
                return;
    }
}
