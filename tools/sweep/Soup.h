#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <vector>

class Mesh;

namespace sweep {

using Vec = std::array<double, 3>;
using Tri = std::array<int, 3>;
using Random = std::mt19937_64;

// A triangle set as the sweep builds and damages it, before it becomes a host mesh.
struct Soup {
    std::vector<Vec> points;
    std::vector<Tri> tris;

    // Appends other with its indices moved past this soup's points.
    void append(const Soup& other);
    void transform(double scale, const Vec& offset);
    void lowHigh(Vec& low, Vec& high) const;
    Mesh toMesh() const;
};

double uniform(Random& rng, double low, double high);
int between(Random& rng, int low, int high);  // both ends included
bool chance(Random& rng, double p);

}  // namespace sweep
