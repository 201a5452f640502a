/*
 * Defines the two-word ids that name classes and interfaces, and the constants for super classes
 * and for classes the host provides.
 */
#pragma once

#include <compare>

#include "host/win32/WinTypes.h"

// Class and interface ids: two 32-bit words each.
class Class_ID {
public:
    // A default id has all bits set in both words, so it differs from {0, 0}, which is what a
    // default Interface_ID holds.
    constexpr Class_ID() = default;
    constexpr Class_ID(ULONG a, ULONG b) : a_(a), b_(b) {}
    constexpr ULONG PartA() const { return a_; }
    constexpr ULONG PartB() const { return b_; }
    // Compares the first word, then the second, and also supplies equality: {0x9, 0} sorts before
    // {0xa, 0}.
    constexpr auto operator<=>(const Class_ID&) const = default;

private:
    ULONG a_ = 0xFFFFFFFF, b_ = 0xFFFFFFFF;
};

class Interface_ID {
public:
    constexpr Interface_ID() = default;
    constexpr Interface_ID(ULONG a, ULONG b) : a_(a), b_(b) {}
    constexpr auto operator<=>(const Interface_ID&) const = default;

private:
    ULONG a_ = 0, b_ = 0;
};

using SClass_ID = ULONG;

// Super classes.
inline constexpr SClass_ID GEOMOBJECT_CLASS_ID = 0x10;
inline constexpr SClass_ID SHAPE_CLASS_ID = 0x40;
inline constexpr SClass_ID HELPER_CLASS_ID = 0x70;
inline constexpr SClass_ID PARAMETER_BLOCK2_CLASS_ID = 0x82;
inline constexpr SClass_ID BASENODE_CLASS_ID = 0x1;
inline constexpr SClass_ID OSM_CLASS_ID = 0x810;
inline constexpr SClass_ID MATERIAL_CLASS_ID = 0xC00;
inline constexpr SClass_ID TEXMAP_CLASS_ID = 0xC10;
inline constexpr SClass_ID CTRL_FLOAT_CLASS_ID = 0x9003;
inline constexpr SClass_ID CTRL_POSITION_CLASS_ID = 0x900B;
inline constexpr SClass_ID CTRL_POINT3_CLASS_ID = 0x9008;

// Object classes the host itself provides.
inline constexpr Class_ID TRIOBJ_CLASS_ID{0x0009, 0};
inline constexpr Class_ID SPLINESHAPE_CLASS_ID{0x00000a, 0};
// Has the same two words as DMTL_CLASS_ID, so a Class_ID alone cannot tell the two apart; the
// super class must be compared as well.
inline constexpr Class_ID DERIVEDOBJ_CLASS_ID{0x2, 0};
inline constexpr Class_ID SIMPLE_PARTICLE_CLASS_ID{0x5F2B4A31, 0};
// The host's own standard material.
inline constexpr Class_ID DMTL_CLASS_ID{0x00000002, 0};
