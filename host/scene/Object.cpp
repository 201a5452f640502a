/*
 * Evaluates scene objects, converts them to meshes and draws, bounds and hit-tests them. A
 * TriObject already holds its mesh and works from it directly. A SimpleObjectBase instead calls
 * UpdateMesh before it hands out its state, validity, bounds or a converted copy, so BuildMesh
 * runs there only when ivalid does not cover the time asked for. SimpleObject2 adds a parameter
 * block, reached both as reference 0 and as sub-animation 0.
 */
#include "host/scene/Object.h"

#include "host/params/IParamBlock2.h"
#include "host/poly/PolyObject.h"
#include "host/scene/Chunks.h"
#include "host/scene/Node.h"
#include "host/viewport/MeshDisplay.h"

CreateMouseCallBack::~CreateMouseCallBack() = default;
BaseObject::~BaseObject() = default;
ISubObjType::~ISubObjType() = default;
Object::~Object() = default;
GeomObject::~GeomObject() = default;
SimpleObjectBase::~SimpleObjectBase() = default;
SimpleObject2::~SimpleObject2() = default;

// A state without an object is valid at no time, so it answers NEVER.
Interval ObjectState::Validity(TimeValue t) const {
    return obj ? obj->ObjectValidity(t) : NEVER;
}

ObjectState Object::Eval(TimeValue) {
    return ObjectState(this);
}

TriObject* CreateNewTriObject() {
    return new TriObject();
}

int TriObject::CanConvertToType(Class_ID id) {
    return id == TRIOBJ_CLASS_ID || id == POLYOBJ_CLASS_ID;
}

// The triangle case returns this very object and the poly case a separate one, so a caller must
// compare the result with the source before deleting it.
Object* TriObject::ConvertToType(TimeValue, Class_ID id) {
    if (id == POLYOBJ_CLASS_ID)
        return ConvertMeshToPoly(mesh);
    return id == TRIOBJ_CLASS_ID ? this : nullptr;
}

void TriObject::GetDeformBBox(TimeValue, Box3& box, Matrix3* tm, BOOL) {
    box = mesh.getBoundingBox(tm);
}

// Without a node there is no transform to apply, and box keeps whatever the caller had in it.
void TriObject::GetWorldBoundBox(TimeValue t, INode* node, ViewExp*, Box3& box) {
    if (!node)
        return;
    Matrix3 tm = node->GetObjectTM(t);
    box = mesh.getBoundingBox(&tm);
}

void TriObject::GetLocalBoundBox(TimeValue, INode*, ViewExp*, Box3& box) {
    box = mesh.getBoundingBox();
}

int TriObject::Display(TimeValue t, INode* node, ViewExp* vpt, int) {
    if (!vpt || !node)
        return 0;
    GraphicsWindow* gw = vpt->getGW();
    gw->setTransform(node->GetObjectTM(t));
    RenderMesh(mesh, gw, gw->getMaterial(), nullptr, COMP_ALL);
    return 0;
}

int TriObject::HitTest(TimeValue t, INode* node, int type, int crossing, int flags, IPoint2* p,
                       ViewExp* vpt) {
    if (!vpt || !node)
        return 0;
    HitRegion hr;
    MakeHitRegion(hr, type, crossing, 4, p);
    GraphicsWindow* gw = vpt->getGW();
    gw->setTransform(node->GetObjectTM(t));
    gw->clearHitCode();
    return SelectMesh(mesh, gw, gw->getMaterial(), &hr, flags & HIT_ABORTONHIT);
}

ReferenceTarget* TriObject::Clone(RemapDir& remap) {
    auto* copy = CreateNewTriObject();
    copy->mesh = mesh;
    copy->selLevel = selLevel;
    copy->dispFlags = dispFlags;
    BaseClone(this, copy, remap);
    return copy;
}

void SimpleObjectBase::UpdateMesh(TimeValue t) {
    if (!ivalid.InInterval(t)) {
        BuildMesh(t);
        // BuildMesh may narrow ivalid itself. If it leaves it empty, the mesh counts for this one
        // tick: after a build at 100, a second call at 100 does not build again.
        if (ivalid.Empty())
            ivalid.SetInstant(t);
    }
}

ObjectState SimpleObjectBase::Eval(TimeValue t) {
    UpdateMesh(t);
    return ObjectState(this);
}

// The interval is known only once the mesh is built for t, hence the update first.
Interval SimpleObjectBase::ObjectValidity(TimeValue t) {
    UpdateMesh(t);
    return ivalid;
}

Object* SimpleObjectBase::ConvertToType(TimeValue t, Class_ID id) {
    if (id != TRIOBJ_CLASS_ID)
        return nullptr;
    UpdateMesh(t);
    TriObject* tri = CreateNewTriObject();
    tri->mesh = mesh;
    return tri;
}

void SimpleObjectBase::GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm, BOOL) {
    UpdateMesh(t);
    box = mesh.getBoundingBox(tm);
}

RefTargetHandle SimpleObject2::GetReference(int i) {
    return i == kParamBlockRef ? pblock2 : nullptr;
}

// Only stores the pointer; ReplaceReference does the registering with the target.
void SimpleObject2::SetReference(int i, RefTargetHandle target) {
    if (i == kParamBlockRef)
        pblock2 = dynamic_cast<IParamBlock2*>(target);
}

Animatable* SimpleObject2::SubAnim(int i) {
    return i == 0 ? pblock2 : nullptr;
}
