#pragma once

#include <string>
#include <vector>

#include "host/scene/Object.h"

class Modifier;
class IDerivedObject;

// A node of the scene: a name, a transform, a wire colour and the object it shows.
class HOST_API INode : public ReferenceTarget {
public:
    INode();
    ~INode() override;

    ULONG GetHandle() const { return handle_; }
    const MCHAR* GetName() const { return name_.c_str(); }
    void SetName(const MCHAR* name);

    // The object at the bottom of the pipeline (or the derived object above it).
    Object* GetObjectRef() { return obj_; }
    void SetObjectRef(Object* obj) { ReplaceReference(0, obj); }
    // The object below all modifiers.
    Object* GetBaseObject();
    ObjectState EvalWorldState(TimeValue t);

    Matrix3 GetNodeTM(TimeValue t, Interval* valid = nullptr);
    void SetNodeTM(TimeValue t, const Matrix3& tm);
    // The object offset places the object relative to the node's pivot.
    Matrix3 GetObjectTM(TimeValue t, Interval* valid = nullptr);
    Matrix3 GetObjTMAfterWSM(TimeValue t, Interval* valid = nullptr) {
        return GetObjectTM(t, valid);
    }
    Point3 GetObjOffsetPos() const { return offset_.GetTrans(); }
    void SetObjOffsetPos(const Point3& p);
    const Matrix3& GetObjOffset() const { return offset_; }
    void SetObjOffset(const Matrix3& tm);

    DWORD GetWireColor() const { return wireColor_; }
    void SetWireColor(DWORD c) { wireColor_ = c; }
    int Selected() const { return selected_; }
    void SetSelected(bool on) { selected_ = on; }
    int IsFrozen() const { return frozen_; }
    void SetFrozen(bool on) { frozen_ = on; }
    int IsHidden() const { return hidden_; }
    void Hide(BOOL on) { hidden_ = on != FALSE; }
    // Shown as dependent of the object being edited.
    int Dependent() const { return dependent_; }
    void SetDependent(bool on) { dependent_ = on; }
    // How the node shows its mesh's vertex colours: at all, shaded, and of which kind.
    int GetCVertMode() const { return cvertMode_; }
    void SetCVertMode(int on) { cvertMode_ = on; }
    int GetShadeCVerts() const { return shadeCVerts_; }
    void SetShadeCVerts(int on) { shadeCVerts_ = on; }
    int GetVertexColorType() const { return vertexColorType_; }
    void SetVertexColorType(int type) { vertexColorType_ = type; }

    INode* GetParentNode() { return parent_; }
    int NumberOfChildren() const { return static_cast<int>(children_.size()); }
    INode* GetChildNode(int i) { return children_[i]; }
    void AttachChild(INode* child);
    void DetachChild(INode* child);

    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int i) override;
    Class_ID ClassID() override { return Class_ID(BASENODE_CLASS_ID, 0); }
    SClass_ID SuperClassID() override { return BASENODE_CLASS_ID; }
    IOResult Save(ISave* isave) override;
    IOResult Load(ILoad* iload) override;
    bool IsRootNode() const { return isRoot_; }
    void MarkRoot() { isRoot_ = true; }

protected:
    void SetReference(int i, RefTargetHandle target) override;
    RefResult NotifyRefChanged(const Interval& changeInt, RefTargetHandle target, PartID& partID,
                               RefMessage message, BOOL propagate) override;

private:
    ULONG handle_;
    std::wstring name_;
    Object* obj_ = nullptr;
    Matrix3 tm_, offset_;
    DWORD wireColor_ = 0x00FFFFFF;
    bool selected_ = false, frozen_ = false, hidden_ = false, dependent_ = false;
    bool isRoot_ = false;
    int cvertMode_ = 0, shadeCVerts_ = 0, vertexColorType_ = 0;
    INode* parent_ = nullptr;
    std::vector<INode*> children_;
};
