#pragma once

#include "host/params/IParamBlock2.h"
#include "host/scene/Chunks.h"

// One parameter of an older block layout: its type, whether it animated, and its id.
struct ParamBlockDescID {
    int type;
    UINT* user;
    BOOL animatable;
    DWORD id;
};

// An older layout of a block and the version it was saved under.
class HOST_API ParamVersionDesc {
public:
    ParamVersionDesc(ParamBlockDescID* d, int c, DWORD v) : desc(d), count(c), version(v) {}
    ParamBlockDescID* desc;
    int count;
    DWORD version;
};

// Converts a block loaded under one of the older layouts to the current one: every value of
// the old layout goes to the parameter of the same id, converted between float, integer and
// switch where the types differ. Made with new by the owner's Load; it deletes itself, whether
// it runs or is cancelled.
class HOST_API ParamBlock2PLCB : public PostLoadCallback {
public:
    ParamBlock2PLCB(ParamVersionDesc* versions, int count, ParamBlockDesc2* pbd,
                    ReferenceTarget* target, int refNum)
        : versions_(versions), count_(count), pbd_(pbd), target_(target), refNum_(refNum) {}
    void proc(ILoad* iload) override;
    void Cancel() override { delete this; }
    int Priority() override { return 0; }

private:
    ParamVersionDesc* versions_;
    int count_;
    ParamBlockDesc2* pbd_;
    ReferenceTarget* target_;
    int refNum_;
};
