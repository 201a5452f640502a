#pragma once

#include "host/mesh/Mesh.h"

namespace bomb {

// Reference radius of the range parts before scaling.
inline constexpr float kRangeRadius = 20.0f;
// Segments of every arc fan.
inline constexpr int kArcSegments = 15;

// Appends part to the mesh, moved by tm, through a mesh delta; the materials keep their ids.
void AttachPart(Mesh& to, const Mesh& part, const Matrix3& tm);

// An arc fan: n + 1 points, the centre and an arc of radius 20 in the YZ plane from +Z through
// fraction half turns, with n - 1 faces whose outer edges show.
void BuildArcFan(Mesh& mesh, int segments, float fraction);

// A capped cylinder of radius 20 and height 20 around Z, centred on the origin, 16 sides.
void BuildCylinder(Mesh& mesh);

// The spherical range for an angle in radians: three great circles at 360 degrees, else a
// cone of half the angle with its rim and middle circles.
void BuildSphereOrCone(Mesh& mesh, float angle);

}  // namespace bomb
