#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/scene/NodeNames.h"
#include "host/scene/Object.h"

class Modifier;
class IDerivedObject;
class Mtl;

// What a node carries for display and rendering besides its place, its object and its material:
// the properties a copy of the node takes over.
struct NodeProperties {
    DWORD wireColor = 0x00FFFFFF;
    bool renderable = true;
    bool castShadows = true, receiveShadows = true;
    // Seen by the camera, and in reflections and refractions.
    bool primaryVisibility = true, secondaryVisibility = true;
    float visibility = 1.0f;
    // How the node shows its mesh's vertex colours: at all, shaded, and of which kind.
    int cvertMode = 0, shadeCVerts = 0, vertexColorType = 0;

    bool operator==(const NodeProperties&) const = default;
};

// A node of the scene: a name, a transform, the object it shows, its material and properties.
class HOST_API INode : public ReferenceTarget {
public:
    INode();
    ~INode() override;

    ULONG GetHandle() const { return handle_; }
    const MCHAR* GetName() const { return name_.c_str(); }
    void SetName(const MCHAR* name);

    // The object at the bottom of the pipeline (or the derived object above it).
    Object* GetObjectRef() { return obj_; }
    void SetObjectRef(Object* obj) { ReplaceReference(kObjectRef, obj); }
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

    // The material is a reference: nodes that share one keep sharing it.
    Mtl* GetMtl() { return mtl_; }
    void SetMtl(Mtl* mtl);

    const NodeProperties& Properties() const { return props_; }
    // Takes over from's display and render properties; its place, name, object, material and
    // selection, hidden and frozen states stay.
    void CopyProperties(INode* from);
    DWORD GetWireColor() const { return props_.wireColor; }
    void SetWireColor(DWORD c) { props_.wireColor = c; }
    int Renderable() const { return props_.renderable; }
    void SetRenderable(BOOL on) { props_.renderable = on != FALSE; }
    int CastShadows() const { return props_.castShadows; }
    void SetCastShadows(BOOL on) { props_.castShadows = on != FALSE; }
    int RcvShadows() const { return props_.receiveShadows; }
    void SetRcvShadows(BOOL on) { props_.receiveShadows = on != FALSE; }
    BOOL GetPrimaryVisibility() const { return props_.primaryVisibility; }
    void SetPrimaryVisibility(bool on) { props_.primaryVisibility = on; }
    BOOL GetSecondaryVisibility() const { return props_.secondaryVisibility; }
    void SetSecondaryVisibility(bool on) { props_.secondaryVisibility = on; }
    float GetVisibility(TimeValue) const { return props_.visibility; }
    void SetVisibility(TimeValue, float v) { props_.visibility = v; }
    int GetCVertMode() const { return props_.cvertMode; }
    void SetCVertMode(int on) { props_.cvertMode = on; }
    int GetShadeCVerts() const { return props_.shadeCVerts; }
    void SetShadeCVerts(int on) { props_.shadeCVerts = on; }
    int GetVertexColorType() const { return props_.vertexColorType; }
    void SetVertexColorType(int type) { props_.vertexColorType = type; }

    int Selected() const { return selected_; }
    void SetSelected(bool on) { selected_ = on; }
    int IsFrozen() const { return frozen_; }
    void SetFrozen(bool on) { frozen_ = on; }
    int IsHidden() const { return hidden_; }
    void Hide(BOOL on) { hidden_ = on != FALSE; }
    // Shown as dependent of the object being edited.
    int Dependent() const { return dependent_; }
    void SetDependent(bool on) { dependent_ = on; }

    INode* GetParentNode() { return parent_; }
    int NumberOfChildren() const { return static_cast<int>(children_.size()); }
    INode* GetChildNode(int i) { return children_[i]; }
    void AttachChild(INode* child);
    void DetachChild(INode* child);

    int NumRefs() override { return kNumRefs; }
    RefTargetHandle GetReference(int i) override;
    Class_ID ClassID() override { return Class_ID(BASENODE_CLASS_ID, 0); }
    SClass_ID SuperClassID() override { return BASENODE_CLASS_ID; }
    IOResult Save(ISave* isave) override;
    IOResult Load(ILoad* iload) override;
    bool IsRootNode() const { return isRoot_; }
    // Makes this the scene's root, which keeps the names of its children indexed.
    void MarkRoot();
    // The names of the children; the root's only, null on any other node.
    const NodeNames* ChildNames() const { return childNames_.get(); }

protected:
    void SetReference(int i, RefTargetHandle target) override;
    RefResult NotifyRefChanged(const Interval& changeInt, RefTargetHandle target, PartID& partID,
                               RefMessage message, BOOL propagate) override;

private:
    enum RefSlot { kObjectRef, kMtlRef, kNumRefs };

    void rename(std::wstring name);
    void savePropertiesChunk(ISave* isave) const;
    bool loadPropertiesChunk(ILoad* iload);

    ULONG handle_;
    std::wstring name_;
    Object* obj_ = nullptr;
    Mtl* mtl_ = nullptr;
    Matrix3 tm_, offset_;
    NodeProperties props_;
    bool selected_ = false, frozen_ = false, hidden_ = false, dependent_ = false;
    bool isRoot_ = false;
    INode* parent_ = nullptr;
    std::vector<INode*> children_;
    std::unique_ptr<NodeNames> childNames_;
};
