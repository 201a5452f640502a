#pragma once

#include "mesh/KXMesh.h"
#include "shatter/noise/KXNoise.h"

namespace Kalvex::Shatter {

// Coherent noise that bends a cutting surface: each axis is displaced by its own lookup.
class ClusterNoise {
public:
    ClusterNoise(int seed, float scale, const KXPoint3& amplitude, bool fractal, float gain,
                 int octaves);
    KXPoint3 displace(const KXPoint3& p) const;

    KXNoise noise;
    int seed;
    float seedOffset;
    float coordScale;
    KXPoint3 amplitude;
    bool fractal;
    float gain;
    int octaves;
};

// A square grid of triangles that clusters are cut with, and the direction of its side test.
struct ClusterCutter {
    float cell = 0.0f;
    float width = 0.0f, height = 0.0f;
    int cellsX = 0, cellsY = 0;
    KXMesh mesh{kMeshFaces};
    KXBBox box;
    KXPoint3 normal{0.0f, 0.0f, 1.0f};

    ClusterCutter() = default;
    // The cutter for one cut: the template bent by the noise, placed by m and trimmed to the
    // limits.
    ClusterCutter(const ClusterCutter& plane, const KXBBox& limits, const ClusterNoise& noise,
                  const KXMatrix4& m);

    void displaceVerts(const ClusterNoise& noise);
    void transformVerts(const KXMatrix4& m);
    // A grid over nothing (a box without width) cuts nothing.
    bool isEmpty() const { return mesh.getNumFaces() == 0; }
};

// The flat grid, centred on the origin, facing +z. Cells stay as asked up to about two hundred
// thousand faces; a wider grid gets larger cells so that a large model does not exhaust memory.
ClusterCutter buildGridPlane(float width, float height, float cell);
void buildNoisyPlane(ClusterCutter& out, float width, float height, float cell,
                     const ClusterNoise& noise, const KXPoint3& normal);
// +1 when the surface lies ahead of p along the normal, -1 behind, 0 beyond its outline.
int side(const ClusterCutter& cutter, const KXPoint3& p);
float meanVertexHeight(const ClusterCutter& cutter);

}  // namespace Kalvex::Shatter
