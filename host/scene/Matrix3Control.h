#pragma once

#include "host/geom/Quat.h"
#include "host/scene/Control.h"

// The commands a transform packet carries to a Matrix3 controller.
enum XFormCommand { XFORM_MOVE = 0, XFORM_ROTATE = 1, XFORM_SCALE = 2, XFORM_SET = 3 };

// A transform as an interactive mode hands it to a Matrix3 controller: an offset, rotation or
// scale given in the axis system tmAxis, the controller's value living under tmParent.
struct SetXFormPacket {
    XFormCommand command = XFORM_SET;
    Matrix3 tmParent;
    Matrix3 tmAxis;
    Point3 p;
    Quat q;
    bool localOrigin = false;

    SetXFormPacket() = default;
    // Sets the value to tm, given in the parent's space.
    SetXFormPacket(const Matrix3& tm, const Matrix3& parent = Matrix3())
        : command(XFORM_SET), tmParent(parent), tmAxis(tm) {}
    SetXFormPacket(const Point3& offset, const Matrix3& parent, const Matrix3& axis)
        : command(XFORM_MOVE), tmParent(parent), tmAxis(axis), p(offset) {}
    SetXFormPacket(const Quat& rotation, bool local, const Matrix3& parent, const Matrix3& axis)
        : command(XFORM_ROTATE), tmParent(parent), tmAxis(axis), q(rotation), localOrigin(local) {}
    SetXFormPacket(const Point3& scale, bool local, const Matrix3& parent, const Matrix3& axis)
        : command(XFORM_SCALE), tmParent(parent), tmAxis(axis), p(scale), localOrigin(local) {}
};

inline constexpr Class_ID MATRIX3_CONTROL_CLASS_ID{0x2005, 0};
inline constexpr SClass_ID CTRL_MATRIX3_CLASS_ID = 0x9011;

// The host's transform controller: a Matrix3 written through transform packets. An absolute
// read gives the value; a relative read multiplies the caller's matrix by it (the value first).
// Edits are undoable; the value is not keyed.
class HOST_API Matrix3Control : public Control {
public:
    void GetValue(TimeValue t, void* val, Interval& valid,
                  GetSetMethod method = CTRL_ABSOLUTE) override;
    // val is a SetXFormPacket. Relative packets move, turn or scale the value; absolute ones
    // and XFORM_SET replace it.
    void SetValue(TimeValue t, void* val, int commit = 1,
                  GetSetMethod method = CTRL_ABSOLUTE) override;
    Class_ID ClassID() override { return MATRIX3_CONTROL_CLASS_ID; }
    SClass_ID SuperClassID() override { return CTRL_MATRIX3_CLASS_ID; }
    ReferenceTarget* Clone(RemapDir& remap) override;
    IOResult Save(ISave* isave) override;
    IOResult Load(ILoad* iload) override;

    const Matrix3& Value() const { return value_; }
    // Replaces the value without undo, as a restore does.
    void Apply(const Matrix3& tm);

private:
    Matrix3 value_;
};

HOST_API Control* NewDefaultMatrix3Controller();
