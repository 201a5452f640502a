#pragma once

#include <vector>

#include "host/params/IParamBlock2.h"
#include "host/scene/Chunks.h"

// One parameter of an older block layout: its type then, whether it was animatable, its id.
struct ParamBlockDescID {
    int type;
    void* user;
    BOOL animatable;
    DWORD id;
};

// An older block layout and the version it was saved with.
struct ParamVersionDesc {
    const ParamBlockDescID* desc;
    int count;
    DWORD version;
};

// After a scene loads, converts a block saved with one of the older layouts: every old
// parameter's saved value goes to the parameter of the same id in the current block, between
// float and integer as the types need. Blocks of the current version are left alone. The
// callback deletes itself once it has run.
class HOST_API ParamBlock2PLCB : public PostLoadCallback {
public:
    ParamBlock2PLCB(const ParamVersionDesc* versions, int count, ParamBlockDesc2* pbd,
                    ReferenceTarget* target, int refNumber)
        : versions_(versions, versions + count), pbd_(pbd), target_(target), ref_(refNumber) {}
    void proc(ILoad* iload) override;
    int Priority() override { return 0; }

private:
    void convert(IParamBlock2* block, const ParamVersionDesc& layout);

    std::vector<ParamVersionDesc> versions_;
    ParamBlockDesc2* pbd_;
    ReferenceTarget* target_;
    int ref_;
};
