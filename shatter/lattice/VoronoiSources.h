#pragma once

#include <vector>

#include "shatter/lattice/VoroLattice.h"

namespace Kalvex::Shatter {

// The pull of seed points towards a centre (the translation of the centre frame).
struct BiasFrame {
    KXPoint3 centre;
    float bias = 0.0f;
    float reach = 1.0f;  // the distance from the centre to the farthest box corner

    BiasFrame(const KXPoint3& c, float b, const KXBBox& latticeBox);
    // s is p relative to the lattice box's half size.
    KXPoint3 apply(const KXPoint3& p, const KXPoint3& s) const;
};

// Irregular and uniform points: random points inside the input, from the lattice's own
// generator so that a count raised later appends to the same set.
struct IrregularSettings {
    int count = 50;
    float low = 0.8f, high = 1.2f;  // noise bounds, around 1
    float roughness = 0.15f, frequency = 5.0f;
    int noiseType = 0;
    float bias = 0.0f;
    int seed = 1;
    float tolerance = 0.001f;  // of the inside test; needed only when points are made
    KXMatrix4 centre;          // the centre frame in the lattice frame
    KXMatrix4 inputTM;         // input mesh to lattice frame
};
void fillIrregularPoints(VoroLattice& lattice, const KXMesh& input, const KXBBox& latticeBox,
                         const IrregularSettings& s);
// Its two steps, for a caller that reads the tolerance only when points are to be made: the
// filter and the cut to the count, true when points are missing; then the missing points.
bool trimIrregularPoints(VoroLattice& lattice, const KXMesh& input, const KXBBox& latticeBox,
                         const IrregularSettings& s);
void growIrregularPoints(VoroLattice& lattice, const KXMesh& input, const KXBBox& latticeBox,
                         const IrregularSettings& s);

// The user's points, given in world space.
struct CustomSettings {
    KXMatrix4 objectInverse;  // world to object space
    KXMatrix4 centre;
    KXMatrix4 inputTM;
    float bias = 0.0f;
    std::vector<KXPoint3> points;
};
void fillCustomPoints(VoroLattice& lattice, const KXBBox& latticeBox, const CustomSettings& s);

// Rings and rays around the origin in the plane z = 0.
struct RadialSettings {
    float radius = 1.0f, divergence = 0.0f;
    bool restrictToPlane = false;
    int rings = 10, rays = 20;
    float focus = 0.0f, strength = 50.0f, ringRandom = 0.0f, rayRandom = 0.0f, twist = 0.0f;
    int seed = 1;
};
void fillRadialPoints(VoroLattice& lattice, const KXBBox& latticeBox, const RadialSettings& s);

// Elements mode: random points in the lattice box, no inside test.
struct ElementsModeSettings {
    int count = 50;
    int seed = 1;
    float bias = 0.0f;
    KXPoint3 centre;  // read only with a bias
};
void fillElementsModePoints(VoroLattice& lattice, const KXBBox& latticeBox,
                            const ElementsModeSettings& s);

}  // namespace Kalvex::Shatter
