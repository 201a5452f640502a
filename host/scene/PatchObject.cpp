/*
 * Converts a patch to itself or to a new triangle object and clones it, handing the stored mesh
 * on.
 */
#include "host/scene/PatchObject.h"

Object* PatchObject::ConvertToType(TimeValue, Class_ID id) {
    if (id == PATCHOBJ_CLASS_ID)
        return this;
    if (!(id == TRIOBJ_CLASS_ID))
        return nullptr;
    TriObject* tri = CreateNewTriObject();
    tri->mesh = mesh;
    return tri;
}

ReferenceTarget* PatchObject::Clone(RemapDir&) {
    auto* copy = new PatchObject;
    copy->mesh = mesh;
    return copy;
}
