#pragma once

#include <span>

#include "plugins/shatter/ShatterParamIds.h"

// One row of the parameter table: everything the descriptor and the accessor know of a
// parameter. Numbers are doubles so that one column holds int and float values alike.
struct ParamRange {
    bool present = false;
    double low = 0.0, high = 0.0;
};

// What the accessor does with a written value: nothing without the accessor, and nothing
// either for a parameter that carries it without a range.
struct ParamClamp {
    bool accessor = false;
    bool present = false;
    double low = 0.0, high = 0.0;
};

struct ParamControl {
    ControlType2 type = TYPE_NO_UI;
    ShatterMap map = kMapLattice;
    EditSpinnerType edit = EDITTYPE_INT;
    int first = 0;   // the control, or a spinner's edit box
    int second = 0;  // a spinner's spinner
};

struct ParamRow {
    ShatterParam id;
    const MCHAR* name;
    int type;
    int flags;
    double def;  // the string parameter's default is kExplodeSuffixDefault
    ParamRange range;
    ParamControl control;
    ParamClamp clamp;
    StringResID localName;
    StringResID tooltip;  // 0: none
};

inline constexpr const MCHAR* kExplodeSuffixDefault = L"_s_";

std::span<const ParamRow> ShatterParamRows();
// The row of id, or null.
const ParamRow* FindShatterParamRow(ParamID id);
