/*
 * Declares a patch object that can pass as itself or as a triangle object, working from one stored
 * mesh.
 */
#pragma once

#include "host/scene/Object.h"

inline constexpr Class_ID PATCHOBJ_CLASS_ID{0x1030, 0};

// A patch surface, kept as the triangle mesh it tessellates to.
class HOST_API PatchObject : public GeomObject {
public:
    Mesh mesh;
    // The time is ignored, and edits through the returned reference change the stored mesh.
    Mesh& GetMesh(TimeValue) { return mesh; }

    Class_ID ClassID() override { return PATCHOBJ_CLASS_ID; }
    SClass_ID SuperClassID() override { return GEOMOBJECT_CLASS_ID; }
    void GetClassName(MSTR& s) override { s = L"Editable Patch"; }
    const MCHAR* GetObjectName() override { return L"Patch"; }
    // Must accept the same ids as ConvertToType.
    int CanConvertToType(Class_ID id) override {
        return id == PATCHOBJ_CLASS_ID || id == TRIOBJ_CLASS_ID;
    }
    Object* ConvertToType(TimeValue t, Class_ID id) override;
    ReferenceTarget* Clone(RemapDir& remap) override;
};
