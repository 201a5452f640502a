#pragma once

#include "host/poly/MNMesh.h"
#include "host/scene/Object.h"

inline constexpr Class_ID POLYOBJ_CLASS_ID{0x5A9C41E3, 0x1};
inline constexpr Class_ID polyObjectClassID = POLYOBJ_CLASS_ID;

// An object that holds a poly mesh. It turns into a triangle object by triangulating.
class HOST_API PolyObject : public GeomObject {
public:
    MNMesh mm;
    MNMesh& GetMesh() { return mm; }

    Class_ID ClassID() override { return POLYOBJ_CLASS_ID; }
    SClass_ID SuperClassID() override { return GEOMOBJECT_CLASS_ID; }
    void GetClassName(MSTR& s) override { s = L"Poly Object"; }
    const MCHAR* GetObjectName() override { return L"Poly"; }
    int CanConvertToType(Class_ID id) override;
    Object* ConvertToType(TimeValue t, Class_ID id) override;
    void GetDeformBBox(TimeValue, Box3& box, Matrix3* tm = nullptr, BOOL = FALSE) override;
    ReferenceTarget* Clone(RemapDir& remap) override;
};

HOST_API PolyObject* CreateEditablePolyObject();
// A poly object from a triangle mesh: its triangles joined across hidden edges.
HOST_API PolyObject* ConvertMeshToPoly(const Mesh& mesh);
