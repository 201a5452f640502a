#pragma once

#include "host/scene/Object.h"
#include "host/shape/Spline.h"

// An object made of splines.
class HOST_API ShapeObject : public GeomObject {
public:
    ~ShapeObject() override;
    int IsShapeObject() override { return 1; }
    int IsRenderable() override { return 0; }
    SClass_ID SuperClassID() override { return SHAPE_CLASS_ID; }
};

// The editable spline shape.
class HOST_API SplineShape : public ShapeObject {
public:
    BezierShape shape;

    Class_ID ClassID() override { return SPLINESHAPE_CLASS_ID; }
    void GetClassName(MSTR& s) override { s = L"Editable Spline"; }
    const MCHAR* GetObjectName() override { return L"Shape"; }
    void InitNodeName(MSTR& s) override { s = L"Shape"; }
    void GetDeformBBox(TimeValue, Box3& box, Matrix3* = nullptr, BOOL = FALSE) override {
        box = shape.GetBoundingBox();
    }
    void GetLocalBoundBox(TimeValue, INode*, ViewExp*, Box3& box) override {
        box = shape.GetBoundingBox();
    }
    ReferenceTarget* Clone(RemapDir& remap) override;
    IOResult Save(ISave* isave) override;
    IOResult Load(ILoad* iload) override;
    void DeleteThis() override { delete this; }
};
