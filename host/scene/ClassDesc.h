#pragma once

#include <vector>

#include "host/params/ParamBlockDesc2.h"
#include "host/scene/Reference.h"

class IObjParam;

// Describes one plug-in class to the host: its names, ids and how to make an instance.
class HOST_API ClassDesc {
public:
    virtual ~ClassDesc();
    virtual int IsPublic() = 0;
    virtual void* Create(BOOL loading = FALSE) = 0;
    virtual const MCHAR* ClassName() = 0;
    virtual SClass_ID SuperClassID() = 0;
    virtual Class_ID ClassID() = 0;
    virtual const MCHAR* Category() = 0;
    virtual const MCHAR* InternalName() { return nullptr; }
    virtual HINSTANCE HInstance() { return nullptr; }
};

// A class descriptor that also owns the parameter-block descriptors of its class and opens their
// rollouts.
class HOST_API ClassDesc2 : public ClassDesc {
public:
    ~ClassDesc2() override;

    virtual void BeginEditParams(IObjParam* ip, ReferenceMaker* obj, ULONG flags, Animatable* prev);
    virtual void EndEditParams(IObjParam* ip, ReferenceMaker* obj, ULONG flags, Animatable* next);
    // Creates every P_AUTO_CONSTRUCT block of the class and sets it as the owner's reference.
    virtual void MakeAutoParamBlocks(ReferenceMaker* owner);

    int NumParamBlockDescs() const { return static_cast<int>(pbDescs_.size()); }
    ParamBlockDesc2* GetParamBlockDesc(int i) { return pbDescs_[i]; }
    ParamBlockDesc2* GetParamBlockDescByID(BlockID id);
    void AddParamBlockDesc(ParamBlockDesc2* pbd);
    void ClearParamBlockDescs() { pbDescs_.clear(); }

private:
    std::vector<ParamBlockDesc2*> pbDescs_;
};
