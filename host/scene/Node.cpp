#include "host/scene/Node.h"

#include <algorithm>
#include <atomic>

#include "host/scene/Chunks.h"
#include "host/scene/Modifier.h"
#include "host/scene/Mtl.h"

namespace {

std::atomic<ULONG> g_nextHandle{1};

constexpr USHORT kNodeChunk = 0x0300;
constexpr USHORT kPropertiesChunk = 0x0310;

// Bits of the node chunk's state byte and of the properties chunk's switch byte.
constexpr uint8_t kStateSelected = 1 << 0, kStateFrozen = 1 << 1, kStateHidden = 1 << 2;
constexpr uint8_t kPropRenderable = 1 << 0, kPropCastShadows = 1 << 1, kPropReceiveShadows = 1 << 2,
                  kPropPrimaryVisibility = 1 << 3, kPropSecondaryVisibility = 1 << 4;

using chunk::get;
using chunk::put;

}  // namespace

INode::INode() : handle_(g_nextHandle++) {
    // Nodes belong to the scene, not to whatever references them.
    SetAFlag(A_LOCK_TARGET);
}

INode::~INode() {
    if (parent_)
        parent_->DetachChild(this);
    for (INode* c : children_)
        c->parent_ = nullptr;
}

void INode::SetName(const MCHAR* name) {
    rename(name ? name : L"");
    NotifyDependents(FOREVER, PART_ALL, REFMSG_NODE_NAMECHANGE);
}

void INode::rename(std::wstring name) {
    NodeNames* index = parent_ ? parent_->childNames_.get() : nullptr;
    if (index)
        index->remove(this, name_);
    name_ = std::move(name);
    if (index)
        index->add(this, name_);
}

void INode::MarkRoot() {
    isRoot_ = true;
    if (childNames_)
        return;
    childNames_ = std::make_unique<NodeNames>();
    for (INode* c : children_)
        childNames_->add(c, c->name_);
}

Object* INode::GetBaseObject() {
    Object* o = obj_;
    while (auto* d = dynamic_cast<IDerivedObject*>(o))
        o = d->GetObjRef();
    return o;
}

ObjectState INode::EvalWorldState(TimeValue t) {
    return obj_ ? obj_->Eval(t) : ObjectState();
}

Matrix3 INode::GetNodeTM(TimeValue, Interval* valid) {
    if (valid)
        *valid &= FOREVER;
    return parent_ && !parent_->isRoot_ ? tm_ * parent_->GetNodeTM(0) : tm_;
}

void INode::SetNodeTM(TimeValue, const Matrix3& tm) {
    tm_ = parent_ && !parent_->isRoot_ ? tm * Inverse(parent_->GetNodeTM(0)) : tm;
    NotifyDependents(FOREVER, PART_TM, REFMSG_CHANGE);
}

Matrix3 INode::GetObjectTM(TimeValue t, Interval* valid) {
    return offset_ * GetNodeTM(t, valid);
}

void INode::SetObjOffsetPos(const Point3& p) {
    offset_.SetTrans(p);
    NotifyDependents(FOREVER, PART_TM, REFMSG_CHANGE);
}

void INode::SetObjOffset(const Matrix3& tm) {
    offset_ = tm;
    NotifyDependents(FOREVER, PART_TM, REFMSG_CHANGE);
}

void INode::SetMtl(Mtl* mtl) {
    ReplaceReference(kMtlRef, mtl);
}

void INode::CopyProperties(INode* from) {
    if (from && from != this)
        props_ = from->props_;
}

void INode::AttachChild(INode* child) {
    if (!child || child == this)
        return;
    if (child->parent_)
        child->parent_->DetachChild(child);
    child->parent_ = this;
    children_.push_back(child);
    if (childNames_)
        childNames_->add(child, child->name_);
}

void INode::DetachChild(INode* child) {
    auto gone = std::remove(children_.begin(), children_.end(), child);
    if (gone == children_.end())
        return;
    children_.erase(gone, children_.end());
    if (childNames_)
        childNames_->remove(child, child->name_);
    if (child->parent_ == this)
        child->parent_ = nullptr;
}

RefTargetHandle INode::GetReference(int i) {
    switch (i) {
        case kObjectRef:
            return obj_;
        case kMtlRef:
            return mtl_;
        default:
            return nullptr;
    }
}

void INode::SetReference(int i, RefTargetHandle target) {
    if (i == kObjectRef)
        obj_ = dynamic_cast<Object*>(target);
    else if (i == kMtlRef)
        mtl_ = dynamic_cast<Mtl*>(target);
}

RefResult INode::NotifyRefChanged(const Interval&, RefTargetHandle, PartID& partID,
                                  RefMessage message, BOOL) {
    if (message == REFMSG_GET_NODE_HANDLE) {
        // The asker passes the address of a 32-bit handle in the part argument.
        if (partID)
            *reinterpret_cast<uint32_t*>(partID) =  // NOLINT(performance-no-int-to-ptr)
                static_cast<uint32_t>(handle_);
        return REF_STOP;
    }
    return REF_SUCCEED;
}

IOResult INode::Save(ISave* isave) {
    isave->BeginChunk(kNodeChunk);
    isave->WriteWString(name_.c_str());
    for (int r = 0; r < 4; ++r)
        put(isave, tm_[r]);
    for (int r = 0; r < 4; ++r)
        put(isave, offset_[r]);
    put(isave, props_.wireColor);
    uint8_t state = (selected_ ? kStateSelected : 0) | (frozen_ ? kStateFrozen : 0) |
                    (hidden_ ? kStateHidden : 0);
    put(isave, state);
    isave->EndChunk();
    savePropertiesChunk(isave);
    return IO_OK;
}

void INode::savePropertiesChunk(ISave* isave) const {
    isave->BeginChunk(kPropertiesChunk);
    uint8_t on = (props_.renderable ? kPropRenderable : 0) |
                 (props_.castShadows ? kPropCastShadows : 0) |
                 (props_.receiveShadows ? kPropReceiveShadows : 0) |
                 (props_.primaryVisibility ? kPropPrimaryVisibility : 0) |
                 (props_.secondaryVisibility ? kPropSecondaryVisibility : 0);
    put(isave, on);
    put(isave, props_.visibility);
    put(isave, props_.cvertMode);
    put(isave, props_.shadeCVerts);
    put(isave, props_.vertexColorType);
    isave->EndChunk();
}

bool INode::loadPropertiesChunk(ILoad* iload) {
    uint8_t on = 0;
    NodeProperties p = props_;
    if (!get(iload, on) || !get(iload, p.visibility) || !get(iload, p.cvertMode) ||
        !get(iload, p.shadeCVerts) || !get(iload, p.vertexColorType))
        return false;
    p.renderable = on & kPropRenderable;
    p.castShadows = on & kPropCastShadows;
    p.receiveShadows = on & kPropReceiveShadows;
    p.primaryVisibility = on & kPropPrimaryVisibility;
    p.secondaryVisibility = on & kPropSecondaryVisibility;
    props_ = p;
    return true;
}

IOResult INode::Load(ILoad* iload) {
    IOResult res;
    while ((res = iload->OpenChunk()) == IO_OK) {
        if (iload->CurChunkID() == kPropertiesChunk && !loadPropertiesChunk(iload))
            return IO_ERROR;
        if (iload->CurChunkID() == kNodeChunk) {
            uint8_t state = 0;
            std::wstring name;
            bool ok = iload->ReadWStringChunk(name) == IO_OK;
            if (ok)
                rename(std::move(name));
            for (int r = 0; ok && r < 4; ++r)
                ok = get(iload, tm_[r]);
            for (int r = 0; ok && r < 4; ++r)
                ok = get(iload, offset_[r]);
            ok = ok && get(iload, props_.wireColor) && get(iload, state);
            if (!ok)
                return IO_ERROR;
            selected_ = state & kStateSelected, frozen_ = state & kStateFrozen;
            hidden_ = state & kStateHidden;
        }
        iload->CloseChunk();
    }
    return res == IO_ERROR ? IO_ERROR : IO_OK;
}
