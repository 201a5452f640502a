#pragma once

#include <string>

#include "host/geom/Box3.h"
#include "host/geom/Quat.h"
#include "host/mesh/Mesh.h"
#include "host/scene/MeshLevels.h"
#include "host/scene/Reference.h"

class INode;
class ViewExp;
class IPoint2;
class SnapInfo;
class Object;
class IParamBlock2;
class CreateMouseCallBack;
class ModContext;
class SubObjAxisCallback;

// A sub-object level's name as the command panel lists it.
class HOST_API ISubObjType {
public:
    virtual ~ISubObjType();
    virtual const MCHAR* GetName() = 0;
};

class HOST_API GenSubObjType : public ISubObjType {
public:
    GenSubObjType(const MCHAR* name, const MCHAR* strip, int index)
        : name_(name ? name : L""), strip_(strip ? strip : L""), index_(index) {}
    const MCHAR* GetName() override { return name_.c_str(); }
    int IconIndex() const { return index_; }

private:
    std::wstring name_, strip_;
    int index_;
};

// The transform command modes a sub-object level offers.
struct XFormModes {
    void* move = nullptr;
    void* rotate = nullptr;
    void* scale = nullptr;
    void* uscale = nullptr;
    void* squash = nullptr;
    void* select = nullptr;
};

// An evaluated object and how long it stays valid.
class HOST_API ObjectState {
public:
    ObjectState() = default;
    explicit ObjectState(Object* o) : obj(o) {}
    Object* obj = nullptr;
    Interval Validity(TimeValue t) const;
};

// What every scene object can do in the viewports.
class HOST_API BaseObject : public ReferenceTarget {
public:
    ~BaseObject() override;
    virtual int Display(TimeValue, INode*, ViewExp*, int) { return 0; }
    virtual int HitTest(TimeValue, INode*, int, int, int, IPoint2*, ViewExp*) { return 0; }
    virtual void Snap(TimeValue, INode*, SnapInfo*, IPoint2*, ViewExp*) {}
    virtual void GetWorldBoundBox(TimeValue, INode*, ViewExp*, Box3&) {}
    virtual void GetLocalBoundBox(TimeValue, INode*, ViewExp*, Box3&) {}
    virtual CreateMouseCallBack* GetCreateMouseCallBack() { return nullptr; }
    virtual const MCHAR* GetObjectName() { return L""; }
    // Sub-object levels: how many there are, their names, and entering one (0 leaves them).
    virtual int NumSubObjTypes() { return 0; }
    virtual ISubObjType* GetSubObjType(int) { return nullptr; }
    virtual void ActivateSubobjSel(int, XFormModes&) {}
    // Transforms of the active sub-object level: val in the axis system tmAxis, relative to the
    // parent transform partm.
    virtual void Move(TimeValue, Matrix3&, Matrix3&, Point3&, BOOL = FALSE) {}
    virtual void Rotate(TimeValue, Matrix3&, Matrix3&, Quat&, BOOL = FALSE) {}
    virtual void Scale(TimeValue, Matrix3&, Matrix3&, Point3&, BOOL = FALSE) {}
    // Where the host draws the transform axis of the active level's sub-objects.
    virtual void GetSubObjectCenters(SubObjAxisCallback*, TimeValue, INode*, ModContext*) {}
    virtual void GetSubObjectTMs(SubObjAxisCallback*, TimeValue, INode*, ModContext*) {}
};

// Something that can sit at the bottom of a node's pipeline and evaluate to itself.
class HOST_API Object : public BaseObject {
public:
    ~Object() override;
    virtual ObjectState Eval(TimeValue t);
    virtual Interval ObjectValidity(TimeValue) { return FOREVER; }
    virtual void InitNodeName(MSTR&) {}
    virtual int CanConvertToType(Class_ID) { return 0; }
    // A new object of the class (the caller owns it unless it is this object), or null.
    virtual Object* ConvertToType(TimeValue, Class_ID) { return nullptr; }
    virtual void GetDeformBBox(TimeValue, Box3& box, Matrix3* = nullptr, BOOL = FALSE) {
        box.Init();
    }
    virtual int IsRenderable() { return 1; }
    virtual int IsShapeObject() { return 0; }
    virtual int IsParticleSystem() { return 0; }
};

class HOST_API GeomObject : public Object {
public:
    ~GeomObject() override;
};

// An object that holds a triangle mesh.
class HOST_API TriObject : public GeomObject {
public:
    Mesh mesh;
    // The level the mesh's selection stands for, and the display flags of that selection.
    DWORD selLevel = MESH_OBJECT;
    DWORD dispFlags = 0;
    Mesh& GetMesh() { return mesh; }

    Class_ID ClassID() override { return TRIOBJ_CLASS_ID; }
    SClass_ID SuperClassID() override { return GEOMOBJECT_CLASS_ID; }
    void GetClassName(MSTR& s) override { s = L"Editable Mesh"; }
    const MCHAR* GetObjectName() override { return L"Mesh"; }
    // A triangle object also turns into a poly object.
    int CanConvertToType(Class_ID id) override;
    Object* ConvertToType(TimeValue, Class_ID id) override;
    void GetDeformBBox(TimeValue, Box3& box, Matrix3* tm = nullptr, BOOL = FALSE) override;
    void GetWorldBoundBox(TimeValue t, INode* node, ViewExp*, Box3& box) override;
    void GetLocalBoundBox(TimeValue, INode*, ViewExp*, Box3& box) override;
    int Display(TimeValue t, INode* node, ViewExp* vpt, int flags) override;
    int HitTest(TimeValue t, INode* node, int type, int crossing, int flags, IPoint2* p,
                ViewExp* vpt) override;
    ReferenceTarget* Clone(RemapDir& remap) override;
    IOResult Save(ISave* isave) override;
    IOResult Load(ILoad* iload) override;
};

HOST_API TriObject* CreateNewTriObject();

// A procedural object whose mesh BuildMesh makes; the host keeps it and its validity.
class HOST_API SimpleObjectBase : public GeomObject {
public:
    ~SimpleObjectBase() override;
    Mesh mesh;
    Interval ivalid;

    virtual void BuildMesh(TimeValue t) = 0;
    void UpdateMesh(TimeValue t);
    void InvalidateMesh() { ivalid.SetEmpty(); }

    ObjectState Eval(TimeValue t) override;
    Interval ObjectValidity(TimeValue t) override;
    int CanConvertToType(Class_ID id) override { return id == TRIOBJ_CLASS_ID; }
    Object* ConvertToType(TimeValue t, Class_ID id) override;
    void GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm = nullptr, BOOL = FALSE) override;
    BaseInterface* GetInterface(Interface_ID id) override { return Object::GetInterface(id); }
    void* GetInterface(ULONG id) override { return Object::GetInterface(id); }
};

// A simple object whose parameters live in one block, its reference 0.
class HOST_API SimpleObject2 : public SimpleObjectBase {
public:
    static constexpr int kParamBlockRef = 0;

    ~SimpleObject2() override;
    IParamBlock2* pblock2 = nullptr;

    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int i) override;
    int NumSubs() override { return 1; }
    Animatable* SubAnim(int i) override;
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int) override { return pblock2; }

protected:
    void SetReference(int i, RefTargetHandle target) override;
};

// Results of a creation mouse procedure.
inline constexpr int CREATE_STOP = 0;
inline constexpr int CREATE_CONTINUE = 1;
inline constexpr int CREATE_ABORT = -1;

// Mouse messages of creation.
inline constexpr int MOUSE_ABORT = 0;
inline constexpr int MOUSE_POINT = 1;
inline constexpr int MOUSE_MOVE = 2;
inline constexpr int MOUSE_FREEMOVE = 6;

// Drives an object's creation from mouse clicks in a viewport.
class HOST_API CreateMouseCallBack {
public:
    virtual ~CreateMouseCallBack();
    virtual int proc(ViewExp* vpt, int msg, int point, int flags, IPoint2 m, Matrix3& mat) = 0;
};
