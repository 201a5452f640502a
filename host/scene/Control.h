#pragma once

#include "host/geom/Matrix3.h"
#include "host/params/KeyTrack.h"
#include "host/scene/Reference.h"

// How a controller's value is read or written: as the value itself, or applied to (added to)
// what the caller passes.
enum GetSetMethod { CTRL_ABSOLUTE = 0, CTRL_RELATIVE = 1 };

// An animation controller: a value over time behind a reference, animated by keys.
class HOST_API Control : public ReferenceTarget {
public:
    // Absolute: val receives the value. Relative: the value is applied to *val (a position
    // controller translates the Matrix3 it is given). valid narrows to where the value holds.
    virtual void GetValue(TimeValue t, void* val, Interval& valid,
                          GetSetMethod method = CTRL_ABSOLUTE) = 0;
    // Absolute: the value becomes *val. Relative: *val is added to it. With the animate button
    // on, the change is keyed at t.
    virtual void SetValue(TimeValue t, void* val, int commit = 1,
                          GetSetMethod method = CTRL_ABSOLUTE) = 0;
    virtual int NumKeys() { return 0; }
};

// The host's position controller: a Point3 with linear keys.
class HOST_API PositionController : public Control {
public:
    void GetValue(TimeValue t, void* val, Interval& valid,
                  GetSetMethod method = CTRL_ABSOLUTE) override;
    void SetValue(TimeValue t, void* val, int commit = 1,
                  GetSetMethod method = CTRL_ABSOLUTE) override;
    int NumKeys() override { return keys_.NumKeys(); }
    Point3 Value(TimeValue t, Interval* valid = nullptr) const;

    Class_ID ClassID() override;
    SClass_ID SuperClassID() override { return CTRL_POSITION_CLASS_ID; }
    void GetClassName(MSTR& s) override { s = L"Position XYZ"; }
    ReferenceTarget* Clone(RemapDir& remap) override;
    IOResult Save(ISave* isave) override;
    IOResult Load(ILoad* iload) override;

private:
    friend class PositionRestore;
    void set(TimeValue t, const Point3& p);

    Point3 value_;
    KeyTrack<Point3> keys_;
};

HOST_API Control* NewDefaultPositionController();
