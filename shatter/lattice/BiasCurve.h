#pragma once

namespace Kalvex::Shatter {

// How strongly a point is pulled towards a bias centre: fades from about 1 at the centre
// (x = distance / reach = 0) to 0 at x = 1, and is windowed by y (a per-point value) to about
// [-0.2, 0.97]. With bias 0 it is 0 everywhere.
float biasCurve(float x, float y, float bias);

}  // namespace Kalvex::Shatter
