/*
 * Implements the position controller: a constant until the first key is set, then a key track.
 * SetValue picks between keying, shifting all keys and changing the constant, after putting a
 * snapshot on the hold. Undo and redo go through apply, which restores a whole state and notifies
 * dependents.
 */
#include "host/scene/Control.h"

#include "host/scene/Chunks.h"
#include "host/scene/Hold.h"
#include "host/scene/Interface.h"

Control::~Control() = default;

namespace {

constexpr USHORT kPositionChunk = 0x0600;

}  // namespace

// Holds a plain pointer, so the controller must outlive this record.
class PositionRestore : public RestoreObj {
public:
    PositionRestore(PositionControl* c, PositionControl::State before)
        : c_(c), before_(std::move(before)) {}
    void Restore(int isUndo) override {
        // The record is made before the edit, so the edited state can first be captured here; Redo
        // relies on an undo having come first.
        if (isUndo)
            after_ = c_->state();
        c_->apply(before_);
    }
    void Redo() override { c_->apply(after_); }

private:
    PositionControl* c_;
    PositionControl::State before_, after_;
};

Control* NewDefaultPositionController() {
    return new PositionControl();
}

void PositionControl::GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod method) {
    // Without keys the value is the same at all times, so valid is left as it came.
    Point3 v = keys_.Empty() ? value_ : keys_.Evaluate(t, valid);
    // A relative read also uses the caller's point as input: (1,0,0) with a value of (2,0,0)
    // becomes (3,0,0).
    auto* out = static_cast<Point3*>(val);
    *out = method == CTRL_RELATIVE ? *out + v : v;
}

void PositionControl::SetValue(TimeValue t, void* val, int, GetSetMethod method) {
    Interval ignore = FOREVER;
    Point3 now;
    GetValue(t, &now, ignore);
    Point3 v = *static_cast<Point3*>(val);
    if (method == CTRL_RELATIVE)
        v = now + v;
    // Must come before the changes below, since the snapshot is what undo returns to.
    if (theHold.Holding())
        theHold.Put(new PositionRestore(this, state()));
    if (Animating()) {
        // Keys the old value at time 0, or the new key would apply at all times. Going from x = 0
        // to 10 at time 100 leaves x = 5 at time 50.
        if (keys_.Empty() && t != 0)
            keys_.SetKey(0, now);
        keys_.SetKey(t, v);
    } else if (!keys_.Empty()) {
        // Shifts the whole track so that it passes through v at t. With x keys 0 and 10 and 5 at
        // t, writing 8 makes them 3 and 13.
        keys_.Offset(v - now);
    } else {
        value_ = v;
    }
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

void PositionControl::apply(const State& s) {
    value_ = s.value;
    keys_ = s.keys;
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

ReferenceTarget* PositionControl::Clone(RemapDir& remap) {
    auto* copy = new PositionControl();
    copy->value_ = value_;
    copy->keys_ = keys_;
    BaseClone(this, copy, remap);
    return copy;
}

IOResult PositionControl::Save(ISave* isave) {
    isave->BeginChunk(kPositionChunk);
    isave->Write(&value_, sizeof value_, nullptr);
    int n = keys_.NumKeys();
    isave->Write(&n, sizeof n, nullptr);
    for (int k = 0; k < n; ++k) {
        isave->Write(&keys_.GetKey(k).time, sizeof(TimeValue), nullptr);
        isave->Write(&keys_.GetKey(k).value, sizeof(Point3), nullptr);
    }
    isave->EndChunk();
    return IO_OK;
}

IOResult PositionControl::Load(ILoad* iload) {
    IOResult res;
    while ((res = iload->OpenChunk()) == IO_OK) {
        if (iload->CurChunkID() == kPositionChunk) {
            int n = 0;
            if (iload->Read(&value_, sizeof value_, nullptr) != IO_OK ||
                iload->Read(&n, sizeof n, nullptr) != IO_OK || n < 0)
                return IO_ERROR;
            // Loaded keys replace existing ones. If a later read fails, the keys read so far
            // remain.
            keys_.Clear();
            for (int k = 0; k < n; ++k) {
                TimeValue t;
                Point3 v;
                if (iload->Read(&t, sizeof t, nullptr) != IO_OK ||
                    iload->Read(&v, sizeof v, nullptr) != IO_OK)
                    return IO_ERROR;
                keys_.SetKey(t, v);
            }
        }
        iload->CloseChunk();
    }
    // The loop normally ends with IO_END, which counts as success.
    return res == IO_ERROR ? IO_ERROR : IO_OK;
}
