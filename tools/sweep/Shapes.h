#pragma once

#include <string>

#include "tools/sweep/Soup.h"

// Closed, outward-wound shapes: the sound inputs the sweep starts from.
namespace sweep {

Soup box(const Vec& low, const Vec& high);
Soup sphere(const Vec& centre, double radius, int slices, int stacks);
Soup torus(double major, double minor, int around, int tube);
// A ring-shaped tube around z: outer and inner walls, floor and lid.
Soup tube(double inner, double outer, double height, int around);
// A box whose walls enclose a second, smaller box of empty space.
Soup hollowBox(double outer, double inner);
// The shape a sweep case starts from, chosen by the draw; its name says which.
Soup soundShape(Random& rng, std::string& name);

}  // namespace sweep
