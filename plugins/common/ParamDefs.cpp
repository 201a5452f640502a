/*
 * Expands a table row for a spinner, radio group or check box into the full ParamDef, filling the
 * identity fields through named() first and then the default, range and control binding.
 */
#include "plugins/common/ParamDefs.h"

#include <numeric>

namespace kx::module {
namespace {

ParamDef named(ParamID id, const MCHAR* name, int type, int flags, StringResID label) {
    ParamDef p;
    p.id = id, p.name = name, p.type = type, p.flags = flags, p.localName = label;
    return p;
}

PB2Value number(int type, float v) {
    // The cast drops the fraction, so 2.9 becomes 2 for an integer type; default and range ends
    // pass through here so that they match the parameter's type.
    return IsIntType(type) ? PB2Value::Int(static_cast<int>(v)) : PB2Value::Float(v);
}

}  // namespace

ParamDef SpinnerParam(const SpinnerRow& s) {
    ParamDef p = named(s.id, s.name, s.type, s.flags, s.label);
    p.def = number(s.type, s.def);
    p.hasRange = true;
    p.low = number(s.type, s.low);
    p.high = number(s.type, s.high);
    p.ui = ParamUI{TYPE_SPINNER, s.edit, {s.editId, s.spinId}, {}, s.scale, s.map};
    return p;
}

ParamDef RadioParam(const RadioRow& s) {
    ParamDef p = named(s.id, s.name, TYPE_INT, s.flags, s.label);
    p.def = PB2Value::Int(s.def);
    // Button k stands for value k: three buttons give 0, 1, 2 and, when ranged, a range of 0 to 2.
    std::vector<int> values(s.buttons.size());
    std::iota(values.begin(), values.end(), 0);
    if (s.ranged && !values.empty()) {
        p.hasRange = true;
        p.low = PB2Value::Int(values.front());
        p.high = PB2Value::Int(values.back());
    }
    p.ui = ParamUI{TYPE_RADIO, EDITTYPE_INT, s.buttons, std::move(values), SPIN_AUTOSCALE, s.map};
    return p;
}

ParamDef CheckBoxParam(ParamID id, const MCHAR* name, int flags, StringResID label, int def,
                       int control, MapID map) {
    ParamDef p = named(id, name, TYPE_BOOL, flags, label);
    p.def = PB2Value::Int(def);
    p.ui = ParamUI{TYPE_SINGLECHEKBOX, EDITTYPE_INT, {control}, {}, SPIN_AUTOSCALE, map};
    return p;
}

}  // namespace kx::module
