#pragma once

#include "host/params/IParamBlock2.h"
#include "host/scene/Hold.h"

// Undo record of one parameter: its whole state before and after the change.
class ParamRestore : public RestoreObj {
public:
    ParamRestore(IParamBlock2* block, ParamID id, IParamBlock2::Param before)
        : block_(block), id_(id), before_(std::move(before)) {}

    void Restore(int isUndo) override;
    void Redo() override;
    MSTR Description() override { return MSTR(L"Parameter Change"); }

private:
    void apply(const IParamBlock2::Param& state);

    IParamBlock2* block_;
    ParamID id_;
    IParamBlock2::Param before_, after_;
};
