#pragma once

#include "host/params/KeyTrack.h"
#include "host/scene/Reference.h"

// How a controller's value combines with what the caller passes.
enum GetSetMethod { CTRL_ABSOLUTE = 0, CTRL_RELATIVE = 1 };

// An animated value: read at a time with its validity, written at a time (keyed while the
// animate button is on).
class HOST_API Control : public ReferenceTarget {
public:
    ~Control() override;
    virtual void GetValue(TimeValue t, void* val, Interval& valid,
                          GetSetMethod method = CTRL_ABSOLUTE) = 0;
    virtual void SetValue(TimeValue t, void* val, int commit = 1,
                          GetSetMethod method = CTRL_ABSOLUTE) = 0;
    virtual int NumKeys() { return 0; }
    virtual BOOL IsAnimated() { return NumKeys() > 0; }
};

inline constexpr Class_ID LININTERP_POSITION_CLASS_ID{0x2002, 0};

// The host's position controller: a Point3 with linear keys. Relative writes add to the value
// at that time; edits are undoable.
class HOST_API PositionControl : public Control {
public:
    void GetValue(TimeValue t, void* val, Interval& valid,
                  GetSetMethod method = CTRL_ABSOLUTE) override;
    void SetValue(TimeValue t, void* val, int commit = 1,
                  GetSetMethod method = CTRL_ABSOLUTE) override;
    int NumKeys() override { return keys_.NumKeys(); }
    Class_ID ClassID() override { return LININTERP_POSITION_CLASS_ID; }
    SClass_ID SuperClassID() override { return CTRL_POSITION_CLASS_ID; }
    ReferenceTarget* Clone(RemapDir& remap) override;
    IOResult Save(ISave* isave) override;
    IOResult Load(ILoad* iload) override;

    struct State {
        Point3 value;
        KeyTrack<Point3> keys;
    };

private:
    friend class PositionRestore;
    void apply(const State& s);
    State state() const { return State{value_, keys_}; }
    Point3 value_;
    KeyTrack<Point3> keys_;
};

HOST_API Control* NewDefaultPositionController();
