#pragma once

#include <gtest/gtest.h>

#include "mesh/parallel/KXParallel.h"
#include "tests/mesh/cut/CutShapes.h"

namespace Kalvex::cuttest {

constexpr float kTolerance = 1e-4f;

// Runs every loop serially while it lives, also when a check fails on the way.
struct SerialScope {
    SerialScope() { g_taskScheduler.terminate(); }
    ~SerialScope() { g_taskScheduler.initialize(); }
    SerialScope(const SerialScope&) = delete;
    SerialScope& operator=(const SerialScope&) = delete;
};

constexpr float kMinArea = 1e-6f;

// -1 when the face has no slice source.
inline int sourceOf(const KXFace& f) {
    KXSliceFaceData data;
    const KXFaceDataMap* map = f.findFaceDataMap();
    return map && map->getFaceData(data) ? data.sourceFace : -1;
}

inline float faceArea(const KXMesh& m, const KXFace& f) {
    const KXPoint3 a = m.getVertPos(f.v[0]);
    return ((m.getVertPos(f.v[1]) - a) ^ (m.getVertPos(f.v[2]) - a)).length() * 0.5f;
}

// No live face repeats a corner, has no area or uses a vertex that is gone.
inline void expectSoundFaces(const KXMesh& m) {
    for (const KXFace& f : m.getFaces()) {
        if (!isLive(f))
            continue;
        for (int v : f.v) {
            ASSERT_GE(v, 0);
            ASSERT_LT(v, m.getNumVerts());
            EXPECT_FALSE(m.getVertex(v).flags & kVertDeleted);
        }
        EXPECT_TRUE(f.v[0] != f.v[1] && f.v[1] != f.v[2] && f.v[2] != f.v[0]);
        EXPECT_GT(faceArea(m, f), kMinArea);
    }
}

// The part that stays after removing the far side: on the near side, open only along the plane.
inline void expectKeptPart(const KXMesh& m, const Plane& p) {
    expectSoundFaces(m);
    for (const KXFace& f : m.getFaces()) {
        if (!isLive(f))
            continue;
        for (int v : f.v)
            EXPECT_LE(p.distance(m.getVertPos(v)), kTolerance);
    }
    for (const auto& side : openSides(m)) {
        EXPECT_LE(std::fabs(p.distance(m.getVertPos(side[0]))), kTolerance);
        EXPECT_LE(std::fabs(p.distance(m.getVertPos(side[1]))), kTolerance);
    }
}

// -1, 0 or 1: the side of the plane a face lies on (0 for a face in the plane). Fails for a face
// with corners on both sides.
inline int faceSide(const KXMesh& m, const KXFace& f, const Plane& p) {
    bool near = false, far = false;
    for (int v : f.v) {
        const float s = p.distance(m.getVertPos(v));
        near = near || s < -kTolerance;
        far = far || s > kTolerance;
    }
    EXPECT_FALSE(near && far) << "a face spans the plane";
    return near ? -1 : far ? 1 : 0;
}

}  // namespace Kalvex::cuttest
