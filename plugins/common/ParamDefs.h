#pragma once

#include <vector>

#include "host/params/ParamTypes.h"

// Builders for the rows of a plug-in's parameter block, so that each module's table states only
// its own facts.
namespace kx::module {

// Parameters that are stored and reset to their default, and those that are animatable as well.
inline constexpr int kStoredParam = P_RESET_DEFAULT;
inline constexpr int kAnimatedParam = P_ANIMATABLE | P_RESET_DEFAULT;

// A number edited with an edit field and its spinner. An integer type takes the default and the
// range as whole numbers.
struct SpinnerRow {
    ParamID id;
    const MCHAR* name;
    int type;
    int flags;
    StringResID label;
    float def, low, high;
    EditSpinnerType edit;
    int editId, spinId;
    float scale = SPIN_AUTOSCALE;
    MapID map = 0;
};

// A choice among radio buttons, which stand for the values 0, 1, ... in their order.
struct RadioRow {
    ParamID id;
    const MCHAR* name;
    int flags;
    StringResID label;
    int def;
    std::vector<int> buttons;
    // Whether the values of the buttons are also the parameter's range.
    bool ranged = false;
    MapID map = 0;
};

ParamDef SpinnerParam(const SpinnerRow& s);
ParamDef RadioParam(const RadioRow& s);
ParamDef CheckBoxParam(ParamID id, const MCHAR* name, int flags, StringResID label, int def,
                       int control, MapID map = 0);

}  // namespace kx::module
