/*
 * Holds a position that is either one constant or a track of keys, and registers its class so that
 * scenes can create it. Reads go through Value, which uses the keys as soon as there are some.
 * Writes go through set, which first records the old state for undo, then changes a key, the whole
 * track or the constant, and last notifies dependents. Save and Load share one chunk layout and
 * must change together.
 */
#include "host/scene/Chunks.h"
#include "host/scene/ClassDirectory.h"
#include "host/scene/Control.h"
#include "host/scene/Hold.h"
#include "host/scene/Interface.h"

namespace {

constexpr Class_ID kPositionClass{0x2008, 0};
constexpr USHORT kValueChunk = 0x0100;

// Makes the controller again when a scene loads.
class PositionClassDesc : public ClassDesc {
public:
    int IsPublic() override { return 0; }
    void* Create(BOOL) override { return new PositionController(); }
    const MCHAR* ClassName() override { return L"Position XYZ"; }
    SClass_ID SuperClassID() override { return CTRL_POSITION_CLASS_ID; }
    Class_ID ClassID() override { return kPositionClass; }
    const MCHAR* Category() override { return L""; }
    const MCHAR* InternalName() override { return L"Position_XYZ"; }
};

PositionClassDesc g_positionClass;
// The comma expression turns the Add call into an initialiser, so it runs during static
// initialisation, after g_positionClass above it has been constructed.
[[maybe_unused]] const bool g_registered = (ClassDirectory::Get().Add(&g_positionClass), true);

}  // namespace

// Undo record of a controller: its value and keys before and after a change.
class PositionRestore : public RestoreObj {
public:
    explicit PositionRestore(PositionController* c)
        : ctrl_(c), value_(c->value_), keys_(c->keys_) {}
    // Captures the current state before overwriting it, which is why Redo has something to apply
    // only after a Restore.
    void Restore(int) override {
        redoValue_ = ctrl_->value_, redoKeys_ = ctrl_->keys_;
        apply(value_, keys_);
    }
    void Redo() override { apply(redoValue_, redoKeys_); }
    MSTR Description() override { return MSTR(L"Position"); }

private:
    void apply(const Point3& v, const KeyTrack<Point3>& k) {
        ctrl_->value_ = v, ctrl_->keys_ = k;
        ctrl_->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    }
    PositionController* ctrl_;
    Point3 value_, redoValue_;
    KeyTrack<Point3> keys_, redoKeys_;
};

Control* NewDefaultPositionController() {
    return new PositionController();
}

Class_ID PositionController::ClassID() {
    return kPositionClass;
}

// A constant puts no limit on validity, so valid is left as it came in. With keys, Evaluate
// receives the caller's interval or a throwaway one.
Point3 PositionController::Value(TimeValue t, Interval* valid) const {
    if (keys_.Empty())
        return value_;
    Interval ignore = FOREVER;
    return keys_.Evaluate(t, valid ? *valid : ignore);
}

// The type behind val depends on method: a Matrix3 that gets the translation multiplied in front
// for CTRL_RELATIVE, otherwise a Point3 that is overwritten.
void PositionController::GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod method) {
    Point3 p = Value(t, &valid);
    if (method == CTRL_RELATIVE) {
        auto* m = static_cast<Matrix3*>(val);
        *m = TransMatrix(p) * *m;
    } else {
        *static_cast<Point3*>(val) = p;
    }
}

void PositionController::SetValue(TimeValue t, void* val, int, GetSetMethod method) {
    Point3 p = *static_cast<Point3*>(val);
    set(t, method == CTRL_RELATIVE ? Value(t) + p : p);
}

void PositionController::set(TimeValue t, const Point3& p) {
    // The record copies the value and keys when constructed, so it must be made before anything
    // below changes them.
    if (theHold.Holding())
        theHold.Put(new PositionRestore(this));
    Point3 before = Value(t);
    if (Animating()) {
        // The first key away from time 0 would lose the old value, so that is keyed at 0. Setting
        // 50 at time 100 over a constant 10 gives keys 0 -> 10 and 100 -> 50.
        if (keys_.Empty() && t != 0)
            keys_.SetKey(0, before);
        keys_.SetKey(t, p);
    } else if (!keys_.Empty()) {
        // Outside animation the track gets the difference: going from 3 to 5 at t passes an offset
        // of 2.
        keys_.Offset(p - before);
    } else {
        value_ = p;
    }
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

ReferenceTarget* PositionController::Clone(RemapDir& remap) {
    auto* copy = new PositionController();
    copy->value_ = value_;
    copy->keys_ = keys_;
    BaseClone(this, copy, remap);
    return copy;
}

// Layout: the constant, the key count, then a time and a value for each key.
IOResult PositionController::Save(ISave* isave) {
    isave->BeginChunk(kValueChunk);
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

IOResult PositionController::Load(ILoad* iload) {
    IOResult res;
    // Chunks with another id are closed unread; the loop ends when no further chunk opens, and
    // only IO_ERROR counts as failure.
    while ((res = iload->OpenChunk()) == IO_OK) {
        if (iload->CurChunkID() == kValueChunk) {
            int n = 0;
            if (iload->Read(&value_, sizeof value_, nullptr) != IO_OK ||
                iload->Read(&n, sizeof n, nullptr) != IO_OK || n < 0)
                return IO_ERROR;
            for (int k = 0; k < n; ++k) {
                TimeValue t;
                Point3 p;
                if (iload->Read(&t, sizeof t, nullptr) != IO_OK ||
                    iload->Read(&p, sizeof p, nullptr) != IO_OK)
                    return IO_ERROR;
                keys_.SetKey(t, p);
            }
        }
        iload->CloseChunk();
    }
    return res == IO_ERROR ? IO_ERROR : IO_OK;
}
