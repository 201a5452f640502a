/*
 * Implements a controller that holds one matrix and changes it through transform packets. SetValue
 * computes the next value from the packet, records the old one if a hold is open, and passes the
 * result to Apply, which stores it and notifies dependents. Undo and redo go through Apply too, so
 * they notify in the same way but record nothing.
 */
#include "host/scene/Matrix3Control.h"

#include "host/scene/Chunks.h"
#include "host/scene/ClassDirectory.h"
#include "host/scene/Hold.h"

namespace {

constexpr USHORT kMatrixChunk = 0x0610;

// Keeps the value from before an edit and learns the later one only when undone, which is why Redo
// relies on an earlier Restore(TRUE). The controller pointer owns nothing, so the record must not
// be used after the controller is gone.
class Matrix3Restore : public RestoreObj {
public:
    Matrix3Restore(Matrix3Control* c, const Matrix3& before) : c_(c), before_(before) {}
    void Restore(int isUndo) override {
        if (isUndo)
            after_ = c_->Value();
        c_->Apply(before_);
    }
    void Redo() override { c_->Apply(after_); }

private:
    Matrix3Control* c_;
    Matrix3 before_, after_;
};

// The linear part of m alone.
Matrix3 linear(Matrix3 m) {
    m.SetTrans(Point3::Origin);
    return m;
}

// m with its linear part followed by a change given in the packet's axis system. Without a
// local origin the change pivots about the axis origin, else about the value's own origin.
Matrix3 transformed(const Matrix3& m, const Matrix3& change, const SetXFormPacket& p) {
    // The axis system seen from the parent's space, where the value lives.
    Matrix3 axis = p.tmAxis * Inverse(p.tmParent);
    // Matrices apply left to right: into the axis system, the change, and back out. With identity
    // axes, a scale by 2 takes a value at x = 10 to x = 20, while with localOrigin it stays at 10
    // and only its linear part doubles.
    Matrix3 inAxis = Inverse(axis) * change * axis;
    if (p.localOrigin) {
        Matrix3 r = linear(m) * linear(inAxis);
        r.SetTrans(m.GetTrans());
        return r;
    }
    return m * inAxis;
}

class Matrix3ClassDesc : public ClassDesc {
public:
    int IsPublic() override { return 0; }
    void* Create(BOOL) override { return new Matrix3Control(); }
    const MCHAR* ClassName() override { return L"Matrix3"; }
    SClass_ID SuperClassID() override { return CTRL_MATRIX3_CLASS_ID; }
    Class_ID ClassID() override { return MATRIX3_CONTROL_CLASS_ID; }
    const MCHAR* Category() override { return L""; }
    const MCHAR* InternalName() override { return L"Matrix3"; }
};

Matrix3ClassDesc g_matrix3Class;
// Known to the class directory so that a saved scene makes it again.
[[maybe_unused]] const bool g_registered = (ClassDirectory::Get().Add(&g_matrix3Class), true);

}  // namespace

Control* NewDefaultMatrix3Controller() {
    return new Matrix3Control();
}

// The validity interval is left as the caller passed it, since the value does not vary with time.
void Matrix3Control::GetValue(TimeValue, void* val, Interval&, GetSetMethod method) {
    auto* out = static_cast<Matrix3*>(val);
    *out = method == CTRL_RELATIVE ? value_ * *out : value_;
}

void Matrix3Control::SetValue(TimeValue, void* val, int, GetSetMethod method) {
    const auto& p = *static_cast<const SetXFormPacket*>(val);
    Matrix3 next = value_;
    switch (p.command) {
        case XFORM_SET:
            // Takes the parent out of the given matrix: a pure translation to x = 15 under a
            // parent at x = 5 is stored as x = 10.
            next = p.tmAxis * Inverse(p.tmParent);
            break;
        case XFORM_MOVE: {
            // Only the linear part turns the offset into parent space. With the translation left
            // in, an axis system placed at x = 100 would add 100 to a move of 5.
            Point3 offset = VectorTransform(linear(p.tmAxis * Inverse(p.tmParent)), p.p);
            // An absolute move places the value, keeping its rotation and scale.
            if (method == CTRL_RELATIVE)
                next = value_ * TransMatrix(offset);
            else
                next.SetTrans(offset);
            break;
        }
        case XFORM_ROTATE:
            // An absolute turn starts from a default matrix, so nothing of the old value remains,
            // its position included.
            next = transformed(method == CTRL_RELATIVE ? value_ : Matrix3(), p.q.ToMatrix(), p);
            break;
        case XFORM_SCALE:
            next = transformed(method == CTRL_RELATIVE ? value_ : Matrix3(), ScaleMatrix(p.p), p);
            break;
    }
    // Recorded before Apply, while value_ is still the old value.
    if (theHold.Holding())
        theHold.Put(new Matrix3Restore(this, value_));
    Apply(next);
}

void Matrix3Control::Apply(const Matrix3& tm) {
    value_ = tm;
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

ReferenceTarget* Matrix3Control::Clone(RemapDir& remap) {
    auto* copy = new Matrix3Control();
    copy->value_ = value_;
    BaseClone(this, copy, remap);
    return copy;
}

IOResult Matrix3Control::Save(ISave* isave) {
    isave->BeginChunk(kMatrixChunk);
    // Rows are written one at a time, 0 to 3, and Load reads them back in the same order.
    for (int r = 0; r < 4; ++r) {
        Point3 row = value_.GetRow(r);
        isave->Write(&row, sizeof row, nullptr);
    }
    isave->EndChunk();
    return IO_OK;
}

IOResult Matrix3Control::Load(ILoad* iload) {
    IOResult res;
    while ((res = iload->OpenChunk()) == IO_OK) {
        if (iload->CurChunkID() == kMatrixChunk) {
            for (int r = 0; r < 4; ++r) {
                Point3 row;
                if (iload->Read(&row, sizeof row, nullptr) != IO_OK)
                    return IO_ERROR;
                value_.SetRow(r, row);
            }
        }
        iload->CloseChunk();
    }
    return res == IO_ERROR ? IO_ERROR : IO_OK;
}
