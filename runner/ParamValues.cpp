/*
 * Converts parameter values between command-line text and a parameter block. SetParamFromText
 * splits table text into items and hands each to setScalar, which picks the parser from the
 * parameter's type, checks numbers and points against the range, and stores the result.
 * DescribeParam goes the other way through valueText, with the same separators. Floats pass
 * through FromDisplay on the way in and ToDisplay on the way out, so the user sees display units
 * while the block holds its own. Bad input is reported as a StepError naming the parameter.
 */
#include "runner/ParamValues.h"

#include "host/bitmap/ImageFile.h"
#include "host/scene/HostApp.h"
#include "host/ui/ParamMap2.h"
#include "runner/Numbers.h"
#include "runner/StepError.h"

namespace runner {
namespace {

// The type word for listings and messages. Radio button indices read as "int" because they are set
// as whole numbers, and a type without a name here shows its number, such as "type" followed by
// the code. Tables add " table" to their element type.
std::string typeName(int type) {
    std::string base;
    switch (BaseType(type)) {
        case TYPE_FLOAT:
            base = "float";
            break;
        case TYPE_INT:
            base = "int";
            break;
        case TYPE_RGBA:
            base = "color";
            break;
        case TYPE_POINT3:
            base = "point3";
            break;
        case TYPE_BOOL:
            base = "bool";
            break;
        case TYPE_ANGLE:
            base = "angle";
            break;
        case TYPE_PCNT_FRAC:
            base = "percent";
            break;
        case TYPE_WORLD:
            base = "world";
            break;
        case TYPE_STRING:
            base = "string";
            break;
        case TYPE_FILENAME:
            base = "filename";
            break;
        case TYPE_TIMEVALUE:
            base = "time";
            break;
        case TYPE_RADIOBTN_INDEX:
            base = "int";
            break;
        case TYPE_TEXMAP:
            base = "texturemap";
            break;
        case TYPE_BITMAP:
            base = "bitmap";
            break;
        case TYPE_INODE:
            base = "node";
            break;
        case TYPE_REFTARG:
            base = "reference";
            break;
        default:
            base = "type" + std::to_string(type);
            break;
    }
    return IsTabType(type) ? base + " table" : base;
}

std::string name(const ParamDef& def) {
    return NarrowText(def.name);
}

[[noreturn]] void badValue(const ParamDef& def, const std::string& text, const char* expected) {
    throw StepError("value '" + text + "' of " + name(def) + " is not " + expected);
}

// Empty when the parameter has no range, which DescribeParam takes as nothing to print.
std::string rangeText(const ParamDef& def) {
    if (!def.hasRange)
        return "";
    if (IsFloatType(def.type)) {
        // Percentages are stored as fractions, so limits of 0 and 0.5 are shown as "0..50".
        float scale = BaseType(def.type) == TYPE_PCNT_FRAC ? 100.0f : 1.0f;
        return FormatFloat(def.low.f * scale) + ".." + FormatFloat(def.high.f * scale);
    }
    return std::to_string(def.low.i) + ".." + std::to_string(def.high.i);
}

// Tests the stored value but quotes the text as typed, so the message shows what the user wrote.
void checkRange(const ParamDef& def, const PB2Value& v, const std::string& text) {
    if (!def.InRange(v))
        throw StepError("value " + text + " of " + name(def) + " is outside its range " +
                        rangeText(def));
}

// The words are matched exactly, in lower case; "True" is refused.
int parseBool(const ParamDef& def, const std::string& text) {
    if (text == "1" || text == "true" || text == "on")
        return 1;
    if (text == "0" || text == "false" || text == "off")
        return 0;
    badValue(def, text, "0 or 1");
}

// Sets one value; tab is the index within a table, or 0 for a plain parameter. Parsing and range
// checks come before SetValue, so a number or point that fails them leaves this entry as it was.
void setScalar(IParamBlock2& block, const ParamDef& def, const std::string& text, TimeValue t,
               int tab) {
    PB2Value v;
    if (IsFloatType(def.type)) {
        float shown;
        if (!ParseFloat(text, shown))
            badValue(def, text, "a finite number");
        // Converted before the range check, because the limits are compared with the stored form
        // and not with the typed one.
        v.f = FromDisplay(def.type, shown);
        checkRange(def, v, text);
        block.SetValue(def.id, t, v.f, tab);
    } else if (BaseType(def.type) == TYPE_BOOL) {
        // Tested ahead of the whole numbers, so that a bool takes "on" and "off" even if IsIntType
        // covers it too. No range check is needed, since parseBool returns just 0 or 1.
        v.i = parseBool(def, text);
        block.SetValue(def.id, t, v.i, tab);
    } else if (IsIntType(def.type)) {
        if (!ParseInt(text, v.i))
            badValue(def, text, "a whole number");
        checkRange(def, v, text);
        block.SetValue(def.id, t, v.i, tab);
    } else if (IsPoint3Type(def.type)) {
        if (!ParsePoint(text, v.p))
            badValue(def, text, "a point x,y,z");
        checkRange(def, v, text);
        block.SetValue(def.id, t, v.p, tab);
    } else if (IsStringType(def.type)) {
        block.SetValue(def.id, t, WideText(text).c_str(), tab);
    } else if (BaseType(def.type) == TYPE_INODE) {
        // The node must already be in the scene, so the step that makes it has to come earlier on
        // the command line.
        INode* node = HostApp::Get().GetINodeByName(WideText(text).c_str());
        if (!node)
            throw StepError("no node named '" + text + "' for " + name(def));
        // The block can refuse a node that exists; that gets a message of its own, apart from a
        // name that was not found.
        if (!block.SetValue(def.id, t, node, tab))
            throw StepError("node '" + text + "' is not accepted by " + name(def));
    } else if (BaseType(def.type) == TYPE_TEXMAP) {
        ImageData image;
        std::string error;
        // The image is read before the map is made, so an unreadable file leaves nothing to free.
        if (!ReadImageFile(text, image, &error))
            throw StepError(error);
        auto* map = new BitmapTex(WideText(text), std::move(image));
        if (!block.SetValue(def.id, t, map, tab)) {
            map->DeleteThis();  // never referenced, so nothing else will
            throw StepError("the texture map is not accepted by " + name(def));
        }
    } else if (BaseType(def.type) == TYPE_BITMAP) {
        std::string error;
        PBBitmap* bm = HostApp::Get().LoadBitmapFile(text, &error);
        if (!bm)
            throw StepError(error);
        block.SetValue(def.id, t, bm, tab);
    } else {
        // Reached by types without a branch above, references among them; typeName tells the user
        // which type it was.
        throw StepError(name(def) + " (" + typeName(def.type) +
                        ") cannot be set from the command line yet");
    }
}

// Reads one value back as text. Points come out as x,y,z, the form ParsePoint reads, and an empty
// node, map or bitmap slot shows as "none".
std::string valueText(IParamBlock2& block, const ParamDef& def, TimeValue t, int tab) {
    if (IsFloatType(def.type))
        return FormatFloat(ToDisplay(def.type, block.GetFloat(def.id, t, tab)));
    if (IsIntType(def.type))
        return std::to_string(block.GetInt(def.id, t, tab));
    if (IsPoint3Type(def.type)) {
        Point3 p = block.GetPoint3(def.id, t, tab);
        return FormatFloat(p.x) + "," + FormatFloat(p.y) + "," + FormatFloat(p.z);
    }
    if (IsStringType(def.type)) {
        const MCHAR* s = block.GetStr(def.id, t, tab);
        return s ? NarrowText(s) : "";
    }
    if (BaseType(def.type) == TYPE_INODE) {
        INode* n = block.GetINode(def.id, t, tab);
        return n ? NarrowText(n->GetName()) : "none";
    }
    if (BaseType(def.type) == TYPE_TEXMAP) {
        // The cast is null both for an empty slot and for a map of another class, so the slot is
        // read again to tell "map" from "none".
        auto* map = dynamic_cast<BitmapTex*>(block.GetTexmap(def.id, t, tab));
        return map                               ? NarrowText(map->GetMapName())
               : block.GetTexmap(def.id, t, tab) ? "map"
                                                 : "none";
    }
    if (BaseType(def.type) == TYPE_BITMAP) {
        PBBitmap* bm = block.GetBitmap(def.id, t, tab);
        return bm ? NarrowText(bm->name) : "none";
    }
    // Stands for a type that has no text form here.
    return "-";
}

}  // namespace

void SetParamFromText(IParamBlock2& block, const ParamDef& def, const std::string& text,
                      TimeValue t) {
    if (!IsTabType(def.type)) {
        setScalar(block, def, text, t, 0);
        return;
    }
    // Tables: points are separated by semicolons, everything else by commas.
    char sep = IsPoint3Type(def.type) ? ';' : ',';
    // Empty text must be handled apart: Split would return one empty item, whereas here it empties
    // the table.
    std::vector<std::string> items = text.empty() ? std::vector<std::string>{} : Split(text, sep);
    // The table is resized before its items are parsed, so a bad third item leaves the new size
    // and the first two values behind. Runner::Set wraps the call in a hold that it cancels in
    // that case.
    block.SetCount(def.id, static_cast<int>(items.size()));
    for (size_t i = 0; i < items.size(); ++i)
        setScalar(block, def, items[i], t, static_cast<int>(i));
}

std::string DescribeParam(IParamBlock2& block, const ParamDef& def, TimeValue t) {
    std::string line = name(def) + " " + typeName(def.type) + " ";
    if (IsTabType(def.type)) {
        std::string items;
        for (int i = 0; i < block.Count(def.id); ++i) {
            if (i)
                items += IsPoint3Type(def.type) ? ';' : ',';
            items += valueText(block, def, t, i);
        }
        // Keeps an empty table visible in the line; this is a marker, not text that can be given
        // back.
        line += items.empty() ? "(empty)" : items;
    } else {
        line += valueText(block, def, t, 0);
    }
    std::string range = rangeText(def);
    if (!range.empty())
        line += " " + range;
    return line;
}

}  // namespace runner
