#pragma once

#include "mesh/geometry/KXPoint3.h"

namespace Kalvex {

class KXMatrix4;

// Vector part and w; also serves as a plain record of four floats.
// Its one virtual function is set; it has no virtual destructor and is never deleted through
// a base pointer.
class KXQuat {
public:
    KXQuat() = default;
    KXQuat(float px, float py, float pz, float pw) : v(px, py, pz), w(pw) {}
    KXQuat(const KXQuat&) = default;
    KXQuat& operator=(const KXQuat&) = default;

    virtual void set(float px, float py, float pz, float pw) {
        v.set(px, py, pz);
        w = pw;
    }
    bool operator==(const KXQuat& o) const { return v == o.v && w == o.w; }

    // The rotation matrix of this unit quaternion.
    KXMatrix4 toMatrix() const;

    KXPoint3 v;
    float w = 0.0f;
};

// A colour: r, g, b are v.x, v.y, v.z and the alpha is w.
class KXColor final : public KXQuat {
public:
    KXColor() = default;
    KXColor(float r, float g, float b, float a) : KXQuat(r, g, b, a) {}
    void set(float r, float g, float b, float a) override { KXQuat::set(r, g, b, a); }

    float r() const { return v.x; }
    float g() const { return v.y; }
    float b() const { return v.z; }
    float a() const { return w; }
};

}  // namespace Kalvex
