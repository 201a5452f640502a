#pragma once

#include "host/scene/Object.h"
#include "host/shape/PolyShape.h"
#include "host/shape/Spline.h"

// An object made of curves.
class HOST_API ShapeObject : public GeomObject {
public:
    ~ShapeObject() override;
    int IsShapeObject() override { return 1; }
    int IsRenderable() override { return 0; }
    SClass_ID SuperClassID() override { return SHAPE_CLASS_ID; }

    // A shape made of other shapes tells how many; -1 when it stands for itself alone.
    virtual int NumberOfContainedShapes() { return -1; }
    virtual ShapeObject* GetContainedShape(TimeValue, int) { return nullptr; }
    // Shapes that hold Bezier curves hand them out as they are; every shape makes lines.
    virtual BOOL CanMakeBezier() { return FALSE; }
    virtual void MakeBezier(TimeValue, BezierShape&) {}
    // steps is the count of points inside each curved segment, or PSHAPE_BUILTIN_STEPS for the
    // shape's own; optimize leaves straight segments without inner points.
    virtual void MakePolyShape(TimeValue t, PolyShape& shape, int steps = PSHAPE_BUILTIN_STEPS,
                               BOOL optimize = FALSE) = 0;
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
    BOOL CanMakeBezier() override { return TRUE; }
    void MakeBezier(TimeValue, BezierShape& out) override { out = shape; }
    void MakePolyShape(TimeValue t, PolyShape& out, int steps = PSHAPE_BUILTIN_STEPS,
                       BOOL optimize = FALSE) override;
    ReferenceTarget* Clone(RemapDir& remap) override;
    IOResult Save(ISave* isave) override;
    IOResult Load(ILoad* iload) override;
    void DeleteThis() override { delete this; }
};
