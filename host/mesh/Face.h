#pragma once

#include <cstdint>

#include "host/HostApi.h"

// Edge visibility bits of a face's flags word, one per side; the material id sits above them.
inline constexpr uint32_t EDGE_A = 0x1;
inline constexpr uint32_t EDGE_B = 0x2;
inline constexpr uint32_t EDGE_C = 0x4;
inline constexpr uint32_t EDGE_ALL = EDGE_A | EDGE_B | EDGE_C;
inline constexpr int FACE_MATID_SHIFT = 16;
inline constexpr uint32_t FACE_MATID_MASK = 0xFFFF;

using MtlID = uint16_t;

// A triangle of the host mesh: three vertex indices, its smoothing groups and a flags word.
struct Face {
    uint32_t v[3] = {0, 0, 0};
    uint32_t smGroup = 0;
    uint32_t flags = 0;

    void setVerts(int a, int b, int c) {
        v[0] = static_cast<uint32_t>(a), v[1] = static_cast<uint32_t>(b),
        v[2] = static_cast<uint32_t>(c);
    }
    uint32_t getVert(int corner) const { return v[corner]; }
    void setSmGroup(uint32_t groups) { smGroup = groups; }
    uint32_t getSmGroup() const { return smGroup; }

    void setEdgeVis(int edge, int visible) {
        if (visible)
            flags |= EDGE_A << edge;
        else
            flags &= ~(EDGE_A << edge);
    }
    int getEdgeVis(int edge) const { return (flags & (EDGE_A << edge)) ? 1 : 0; }

    MtlID getMatID() const { return static_cast<MtlID>(flags >> FACE_MATID_SHIFT); }
    void setMatID(MtlID id) {
        flags = (flags & ~(FACE_MATID_MASK << FACE_MATID_SHIFT)) |
                (static_cast<uint32_t>(id) << FACE_MATID_SHIFT);
    }
};

// A face of a map channel: three value indices.
struct TVFace {
    uint32_t t[3] = {0, 0, 0};

    TVFace() = default;
    TVFace(uint32_t a, uint32_t b, uint32_t c) : t{a, b, c} {}
    void setTVerts(int a, int b, int c) {
        t[0] = static_cast<uint32_t>(a), t[1] = static_cast<uint32_t>(b),
        t[2] = static_cast<uint32_t>(c);
    }
};
