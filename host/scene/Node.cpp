#include "host/scene/Node.h"

#include <algorithm>
#include <atomic>

#include "host/scene/Chunks.h"
#include "host/scene/Modifier.h"

namespace {

std::atomic<ULONG> g_nextHandle{1};

constexpr USHORT kNodeChunk = 0x0300;

template <class T>
void put(ISave* s, const T& v) {
    s->Write(&v, sizeof v, nullptr);
}
template <class T>
bool get(ILoad* l, T& v) {
    return l->Read(&v, sizeof v, nullptr) == IO_OK;
}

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
    name_ = name ? name : L"";
    NotifyDependents(FOREVER, PART_ALL, REFMSG_NODE_NAMECHANGE);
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

void INode::AttachChild(INode* child) {
    if (!child || child == this)
        return;
    if (child->parent_)
        child->parent_->DetachChild(child);
    child->parent_ = this;
    children_.push_back(child);
}

void INode::DetachChild(INode* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
    if (child && child->parent_ == this)
        child->parent_ = nullptr;
}

RefTargetHandle INode::GetReference(int i) {
    return i == 0 ? obj_ : nullptr;
}

void INode::SetReference(int i, RefTargetHandle target) {
    if (i == 0)
        obj_ = dynamic_cast<Object*>(target);
}

RefResult INode::NotifyRefChanged(const Interval&, RefTargetHandle, PartID& partID,
                                  RefMessage message, BOOL) {
    if (message == REFMSG_GET_NODE_HANDLE) {
        // The asker passes the address of a 32-bit handle in the part argument.
        if (partID)
            *reinterpret_cast<uint32_t*>(partID) = static_cast<uint32_t>(handle_);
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
    put(isave, wireColor_);
    uint8_t flags = (selected_ ? 1 : 0) | (frozen_ ? 2 : 0) | (hidden_ ? 4 : 0);
    put(isave, flags);
    isave->EndChunk();
    return IO_OK;
}

IOResult INode::Load(ILoad* iload) {
    IOResult res;
    while ((res = iload->OpenChunk()) == IO_OK) {
        if (iload->CurChunkID() == kNodeChunk) {
            uint8_t flags = 0;
            bool ok = iload->ReadWStringChunk(name_) == IO_OK;
            for (int r = 0; ok && r < 4; ++r)
                ok = get(iload, tm_[r]);
            for (int r = 0; ok && r < 4; ++r)
                ok = get(iload, offset_[r]);
            ok = ok && get(iload, wireColor_) && get(iload, flags);
            if (!ok)
                return IO_ERROR;
            selected_ = flags & 1, frozen_ = flags & 2, hidden_ = flags & 4;
        }
        iload->CloseChunk();
    }
    return res == IO_ERROR ? IO_ERROR : IO_OK;
}
