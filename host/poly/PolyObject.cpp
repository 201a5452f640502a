/*
 * Wraps a polygon mesh as an object that is made from a triangle mesh, converted back on request,
 * measured and cloned.
 */
#include "host/poly/PolyObject.h"

PolyObject* CreateEditablePolyObject() {
    return new PolyObject();
}

PolyObject* ConvertMeshToPoly(const Mesh& mesh) {
    auto* poly = CreateEditablePolyObject();
    poly->mm.SetFromTri(mesh);
    poly->mm.MakePolyMesh();
    return poly;
}

int PolyObject::CanConvertToType(Class_ID id) {
    return id == POLYOBJ_CLASS_ID || id == TRIOBJ_CLASS_ID;
}

Object* PolyObject::ConvertToType(TimeValue, Class_ID id) {
    // A request for its own type returns this object, while a triangle request makes a new one on
    // each call.
    if (id == POLYOBJ_CLASS_ID)
        return this;
    if (id != TRIOBJ_CLASS_ID)
        return nullptr;
    TriObject* tri = CreateNewTriObject();
    mm.OutToTri(tri->mesh);
    return tri;
}

void PolyObject::GetDeformBBox(TimeValue, Box3& box, Matrix3* tm, BOOL) {
    box.Init();
    // Dead vertices stay in the list until compaction, so counting them could stretch the box.
    for (const MNVert& vert : mm.v)
        if (!vert.GetFlag(MN_DEAD))
            box += tm ? vert.p * *tm : vert.p;
}

ReferenceTarget* PolyObject::Clone(RemapDir& remap) {
    auto* copy = CreateEditablePolyObject();
    copy->mm = mm;
    BaseClone(this, copy, remap);
    return copy;
}
