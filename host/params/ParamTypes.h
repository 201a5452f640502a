#pragma once

#include <string>
#include <vector>

#include "host/HostApi.h"
#include "host/geom/Interval.h"
#include "host/geom/Point3.h"
#include "host/win32/WinTypes.h"

class ReferenceTarget;
class ReferenceMaker;
class IParamBlock2;
class INode;
class Texmap;
class PBBitmap;
class ParamMap2UserDlgProc;

using ParamID = short;
using BlockID = short;
using MapID = int;
using StringResID = int;

enum ParamType2 {
    TYPE_FLOAT = 0,
    TYPE_INT = 1,
    TYPE_RGBA = 2,
    TYPE_POINT3 = 3,
    TYPE_BOOL = 4,
    TYPE_ANGLE = 5,
    TYPE_PCNT_FRAC = 6,
    TYPE_WORLD = 7,
    TYPE_STRING = 8,
    TYPE_FILENAME = 9,
    TYPE_TIMEVALUE = 12,
    TYPE_RADIOBTN_INDEX = 13,
    TYPE_TEXMAP = 15,
    TYPE_BITMAP = 16,
    TYPE_INODE = 17,
    TYPE_REFTARG = 18,
    TYPE_TAB = 0x800,
    TYPE_FLOAT_TAB = TYPE_FLOAT | TYPE_TAB,
    TYPE_INT_TAB = TYPE_INT | TYPE_TAB,
    TYPE_POINT3_TAB = TYPE_POINT3 | TYPE_TAB,
    TYPE_BOOL_TAB = TYPE_BOOL | TYPE_TAB,
    TYPE_STRING_TAB = TYPE_STRING | TYPE_TAB,
    TYPE_TEXMAP_TAB = TYPE_TEXMAP | TYPE_TAB,
    TYPE_INODE_TAB = TYPE_INODE | TYPE_TAB,
};

constexpr ParamType2 BaseType(int type) {
    return static_cast<ParamType2>(type & ~TYPE_TAB);
}
constexpr bool IsTabType(int type) {
    return (type & TYPE_TAB) != 0;
}
constexpr bool IsRefType(int type) {
    ParamType2 b = BaseType(type);
    return b == TYPE_TEXMAP || b == TYPE_INODE || b == TYPE_REFTARG;
}
// Parameters kept as floats; the rest of the scalar ones are integers.
constexpr bool IsFloatType(int type) {
    ParamType2 b = BaseType(type);
    return b == TYPE_FLOAT || b == TYPE_ANGLE || b == TYPE_PCNT_FRAC || b == TYPE_WORLD;
}
constexpr bool IsIntType(int type) {
    ParamType2 b = BaseType(type);
    return b == TYPE_INT || b == TYPE_BOOL || b == TYPE_TIMEVALUE || b == TYPE_RADIOBTN_INDEX;
}
constexpr bool IsPoint3Type(int type) {
    ParamType2 b = BaseType(type);
    return b == TYPE_POINT3 || b == TYPE_RGBA;
}
constexpr bool IsStringType(int type) {
    ParamType2 b = BaseType(type);
    return b == TYPE_STRING || b == TYPE_FILENAME;
}

// Parameter flags.
inline constexpr int P_ANIMATABLE = 0x1;
inline constexpr int P_TRANSIENT = 0x2;
inline constexpr int P_NO_INIT = 0x4;
inline constexpr int P_INVISIBLE = 0x10;
inline constexpr int P_RESET_DEFAULT = 0x20;
inline constexpr int P_SUBANIM = 0x40;
inline constexpr int P_NO_REF = 0x100;
inline constexpr int P_VARIABLE_SIZE = 0x1000;

// Block flags.
inline constexpr int P_CLASS_PARAMS = 0x1;
inline constexpr int P_AUTO_CONSTRUCT = 0x2;
inline constexpr int P_AUTO_UI = 0x4;
inline constexpr int P_USE_PARAMS = 0x8;
inline constexpr int P_MULTIMAP = 0x20;
inline constexpr int P_VERSION = 0x200;

// Rollout flags.
inline constexpr int APPENDROLL_CLOSED = 0x1;

// Rollout controls a parameter can be bound to.
enum ControlType2 {
    TYPE_NO_UI = -1,
    TYPE_SPINNER = 0,
    TYPE_RADIO = 1,
    TYPE_SINGLECHEKBOX = 2,
    TYPE_MULTICHEKBOX = 3,
    TYPE_CHECKBUTTON = 4,
    TYPE_EDITBOX = 5,
    TYPE_COLORSWATCH = 6,
    TYPE_PICKNODEBUTTON = 7,
    TYPE_TEXMAPBUTTON = 8,
    TYPE_BITMAPBUTTON = 9,
    TYPE_INTLISTBOX = 10,
    TYPE_NODELISTBOX = 11,
    TYPE_SLIDER = 12,
    TYPE_INT_COMBOBOX = 13,
};

enum EditSpinnerType {
    EDITTYPE_INT = 1,
    EDITTYPE_FLOAT = 2,
    EDITTYPE_UNIVERSE = 3,
    EDITTYPE_POS_INT = 4,
    EDITTYPE_POS_FLOAT = 5,
    EDITTYPE_POS_UNIVERSE = 6,
    EDITTYPE_TIME = 7,
};

inline constexpr float SPIN_AUTOSCALE = -1.0f;

// One parameter value, whatever its type; only the member of the type is meaningful.
struct HOST_API PB2Value {
    int i = 0;
    float f = 0.0f;
    Point3 p;
    std::wstring s;
    ReferenceTarget* r = nullptr;
    PBBitmap* bm = nullptr;

    static PB2Value Int(int v) {
        PB2Value x;
        x.i = v;
        return x;
    }
    static PB2Value Float(float v) {
        PB2Value x;
        x.f = v;
        return x;
    }
    static PB2Value Pt(Point3 v) {
        PB2Value x;
        x.p = v;
        return x;
    }
    static PB2Value Str(std::wstring v) {
        PB2Value x;
        x.s = std::move(v);
        return x;
    }
};

// Lets the owner intercept reads and writes of a parameter.
class HOST_API PBAccessor {
public:
    virtual ~PBAccessor();
    virtual void Get(PB2Value&, ReferenceMaker*, ParamID, int, TimeValue, Interval&) {}
    virtual void Set(PB2Value&, ReferenceMaker*, ParamID, int, TimeValue) {}
    virtual void TabChanged(int, int, ReferenceMaker*, ParamID, int, int) {}
};

// Decides whether a value may be stored, e.g. which nodes a pick button accepts.
class HOST_API PBValidator {
public:
    virtual ~PBValidator();
    virtual BOOL Validate(PB2Value& v) = 0;
    virtual BOOL Validate(PB2Value& v, ReferenceMaker*, ParamID, int) { return Validate(v); }
};

// How a parameter shows in its rollout.
struct ParamUI {
    ControlType2 type = TYPE_NO_UI;
    EditSpinnerType edit = EDITTYPE_FLOAT;
    std::vector<int> controls;  // spinner: edit then spinner; radio: one per button
    std::vector<int> values;    // radio, combo box: the value of each button or item
    float scale = SPIN_AUTOSCALE;
    MapID map = 0;
};

// One parameter of a block descriptor. Angle defaults are in radians, angle ranges in degrees
// as the rollout shows them.
struct HOST_API ParamDef {
    ParamID id = 0;
    const MCHAR* name = L"";
    int type = TYPE_FLOAT;
    int flags = 0;
    StringResID localName = 0;
    // The string its controls show as their tip while the rollout is open; 0 for none.
    StringResID tooltip = 0;
    // A combo box's items, each the string of the module's table it names.
    std::vector<StringResID> comboItems;
    PB2Value def;
    bool hasRange = false;
    PB2Value low, high;
    ParamUI ui;
    int tabSize = 0;
    PBAccessor* accessor = nullptr;
    PBValidator* validator = nullptr;

    bool Animatable() const { return (flags & P_ANIMATABLE) != 0; }
    // Whether v lies in the parameter's range; angles compare in degrees.
    bool InRange(const PB2Value& v) const;
};

// One rollout of a block: its map, dialog template, title and dialog procedure.
struct RolloutDef {
    MapID map = 0;
    int dialog = 0;
    StringResID title = 0;
    int flags = 0;
    ParamMap2UserDlgProc* proc = nullptr;
};
