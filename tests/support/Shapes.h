#pragma once

#include <vector>

#include "mesh/KXMesh.h"

namespace KalvexTest {

// A triangle soup with the face attributes the builders give: which sides are visible (quads
// hide their diagonal), the smoothing groups and the material id.
struct ShapeData {
    struct Tri {
        int v[3];
        unsigned visibleSides;  // bit k: side k visible
        int smoothing;
        int matId;
    };
    std::vector<Kalvex::KXPoint3> points;
    std::vector<Tri> tris;

    int addPoint(const Kalvex::KXPoint3& p);
    void addTri(int a, int b, int c, int smoothing, int matId = 1);
    // Two triangles (a, b, c) and (c, d, a) with the diagonal a-c hidden.
    void addQuad(int a, int b, int c, int d, int smoothing, int matId = 1);
    void append(const ShapeData& o);
};

// Closed shapes, wound outward. Each side of a box has its own smoothing group.
ShapeData boxData(const Kalvex::KXPoint3& lo, const Kalvex::KXPoint3& hi, bool inward = false);
ShapeData torusData(float major, float minor, int around, int tube);
// Latitude rings about the z axis, centred on the origin.
ShapeData sphereData(float radius, int rings, int segments);
// A closed ring-shaped solid: outer and inner walls, top and bottom annuli.
ShapeData pipeData(float innerRadius, float outerRadius, float height, int segments);

// A KXMesh of the shape, with faces, box and edges built.
Kalvex::KXMesh toKXMesh(const ShapeData& data);

Kalvex::KXMesh cube(float size = 1.0f);
// A cube of side 2 with an inward cube cavity of side 1 in its middle.
Kalvex::KXMesh hollowBox();
Kalvex::KXMesh torus(float major = 2.0f, float minor = 0.5f, int around = 24, int tube = 12);
// A pipe standing inside the hole of a wider pipe.
Kalvex::KXMesh nestedPipes(int segments = 24);
// A 2 x 2 pane, 0.01 thick.
Kalvex::KXMesh thinPane();
// Small cubes spread apart, none touching.
Kalvex::KXMesh scatteredIslands(int count = 6);

}  // namespace KalvexTest
