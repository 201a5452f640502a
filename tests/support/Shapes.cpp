/*
 * Builds the test shapes in two steps: the Data functions collect points and triangles in a
 * ShapeData, and toKXMesh turns one into a finished KXMesh. Shapes are put together by index, so
 * neighbouring triangles share vertices and a closed shape has no seams; the round ones wrap their
 * last column back to the first with a modulo. append joins shapes without merging points, which
 * keeps each a separate part.
 */
#include "tests/support/Shapes.h"

#include <cmath>
#include <numbers>

using namespace Kalvex;

namespace KalvexTest {

int ShapeData::addPoint(const KXPoint3& p) {
    points.push_back(p);
    return static_cast<int>(points.size()) - 1;
}

void ShapeData::addTri(int a, int b, int c, int smoothing, int matId) {
    constexpr unsigned kAllSides = 0x7;
    tris.push_back({{a, b, c}, kAllSides, smoothing, matId});
}

// Both triangles are listed so that side 2, from the last corner back to the first, is the
// diagonal: c to a in one, a to c in the other. One mask therefore suits both.
void ShapeData::addQuad(int a, int b, int c, int d, int smoothing, int matId) {
    constexpr unsigned kOutline = 0x3;  // sides 0 and 1; side 2 is the diagonal
    tris.push_back({{a, b, c}, kOutline, smoothing, matId});
    tris.push_back({{c, d, a}, kOutline, smoothing, matId});
}

void ShapeData::append(const ShapeData& o) {
    // Taken before the insert, since the appended triangles count from the first new point.
    const int base = static_cast<int>(points.size());
    points.insert(points.end(), o.points.begin(), o.points.end());
    for (Tri t : o.tris) {
        for (int& v : t.v)
            v += base;
        tris.push_back(t);
    }
}

ShapeData boxData(const KXPoint3& lo, const KXPoint3& hi, bool inward) {
    ShapeData d;
    // Bits 0, 1 and 2 of the corner number choose hi for x, y and z: corner 5 is (hi.x, lo.y,
    // hi.z).
    for (int i = 0; i < 8; ++i)
        d.addPoint({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
    // Sides in the order low x, high x, low y, high y, low z, high z, each wound counter-clockwise
    // seen from outside.
    static const int kSides[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                     {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    for (int s = 0; s < 6; ++s) {
        const int* q = kSides[s];
        // Reading the corners backwards turns the winding over; the smoothing group and material
        // id still follow the side. The quad is then split along its other diagonal.
        if (inward)
            d.addQuad(q[3], q[2], q[1], q[0], 1 << s, s + 1);
        else
            d.addQuad(q[0], q[1], q[2], q[3], 1 << s, s + 1);
    }
    return d;
}

// Each pole is a single point, with rings - 1 circles between them, so rings must be at least 2.
// With 24 rings and 48 segments there are 23 * 48 + 2 = 1106 points.
ShapeData sphereData(float radius, int rings, int segments) {
    ShapeData d;
    const int top = d.addPoint(KXPoint3(0.0f, 0.0f, radius));
    for (int i = 1; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            const float t =
                std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(rings);
            const float p = 2.0f * std::numbers::pi_v<float> * static_cast<float>(j) /
                            static_cast<float>(segments);
            d.addPoint(KXPoint3(radius * std::sin(t) * std::cos(p),
                                radius * std::sin(t) * std::sin(p), radius * std::cos(t)));
        }
    const int bottom = d.addPoint(KXPoint3(0.0f, 0.0f, -radius));
    // Circle i starts after the top pole and the circles before it; j wraps, so with 48 segments
    // at(2, 48) is at(2, 0), point 49.
    auto at = [&](int i, int j) { return 1 + (i - 1) * segments + (j % segments); };
    for (int j = 0; j < segments; ++j) {
        d.addTri(top, at(1, j), at(1, j + 1), 1);
        // The corners run the other way round from the top fan, so that these triangles face down.
        d.addTri(bottom, at(rings - 1, j + 1), at(rings - 1, j), 1);
        for (int i = 1; i + 1 < rings; ++i)
            d.addQuad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), 1);
    }
    return d;
}

ShapeData torusData(float major, float minor, int around, int tube) {
    ShapeData d;
    const float step = 2.0f * std::numbers::pi_v<float>;
    for (int i = 0; i < around; ++i) {
        for (int j = 0; j < tube; ++j) {
            float u = step * static_cast<float>(i) / static_cast<float>(around);
            float v = step * static_cast<float>(j) / static_cast<float>(tube);
            float ring = major + minor * std::cos(v);
            d.addPoint({ring * std::cos(u), ring * std::sin(u), minor * std::sin(v)});
        }
    }
    // Both directions wrap: with 24 around and 8 in the tube, id(24, 8) is point 0.
    auto id = [&](int i, int j) { return (i % around) * tube + (j % tube); };
    for (int i = 0; i < around; ++i) {
        for (int j = 0; j < tube; ++j)
            d.addQuad(id(i, j), id(i + 1, j), id(i + 1, j + 1), id(i, j + 1), 1);
    }
    return d;
}

ShapeData pipeData(float innerRadius, float outerRadius, float height, int segments) {
    ShapeData d;
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(segments);
    // Per segment: outer bottom, outer top, inner bottom, inner top.
    for (int i = 0; i < segments; ++i) {
        float c = std::cos(step * static_cast<float>(i)),
              s = std::sin(step * static_cast<float>(i));
        d.addPoint({outerRadius * c, outerRadius * s, 0.0f});
        d.addPoint({outerRadius * c, outerRadius * s, height});
        d.addPoint({innerRadius * c, innerRadius * s, 0.0f});
        d.addPoint({innerRadius * c, innerRadius * s, height});
    }
    for (int i = 0; i < segments; ++i) {
        // Each segment owns four points, and the last joins the first: with 16 segments, i = 15
        // gives a = 60 and b = 0.
        const int a = 4 * i, b = 4 * ((i + 1) % segments);
        d.addQuad(a, b, b + 1, a + 1, 1);          // outer wall
        d.addQuad(a + 2, a + 3, b + 3, b + 2, 2);  // inner wall, facing the hole
        d.addQuad(a + 1, b + 1, b + 3, a + 3, 4);  // top
        d.addQuad(a, a + 2, b + 2, b, 8);          // bottom
    }
    return d;
}

KXMesh toKXMesh(const ShapeData& data) {
    KXMesh mesh(kMeshFaces);
    for (const KXPoint3& p : data.points)
        mesh.addVertex(p);
    for (const ShapeData::Tri& t : data.tris) {
        KXFace face(t.v[0], t.v[1], t.v[2], t.smoothing);
        // The product moves the side mask up to the edge flags. It relies on kFaceEdgeVisible
        // being a single bit, with the bits for sides 1 and 2 directly above it.
        face.flags = t.visibleSides * kFaceEdgeVisible;
        face.setMatID(t.matId);
        mesh.addFaces(1, face);
    }
    mesh.calcBBox(true);
    mesh.buildEdges(true, false);
    return mesh;
}

KXMesh cube(float size) {
    return toKXMesh(boxData(KXPoint3(0.0f), KXPoint3(size)));
}

// The inward box counts as negative volume, so the total is 8 - 1 = 7.
KXMesh hollowBox() {
    ShapeData d = boxData(KXPoint3(-1.0f), KXPoint3(1.0f));
    d.append(boxData(KXPoint3(-0.5f), KXPoint3(0.5f), true));
    return toKXMesh(d);
}

KXMesh torus(float major, float minor, int around, int tube) {
    return toKXMesh(torusData(major, minor, around, tube));
}

// The inner pipe's outer radius of 1 leaves a gap to the wider pipe's hole of radius 2.
KXMesh nestedPipes(int segments) {
    ShapeData d = pipeData(2.0f, 3.0f, 1.0f, segments);
    d.append(pipeData(0.5f, 1.0f, 1.0f, segments));
    return toKXMesh(d);
}

KXMesh thinPane() {
    return toKXMesh(boxData({-1.0f, -1.0f, 0.0f}, {1.0f, 1.0f, 0.01f}));
}

KXMesh scatteredIslands(int count) {
    ShapeData d;
    for (int i = 0; i < count; ++i) {
        // Spread on a coarse spiral so that no two islands touch.
        float a = 2.4f * static_cast<float>(i), r = 1.5f + static_cast<float>(i);
        KXPoint3 lo(r * std::cos(a), r * std::sin(a), 0.3f * static_cast<float>(i % 3));
        d.append(boxData(lo, lo + KXPoint3(0.25f)));
    }
    return toKXMesh(d);
}

}  // namespace KalvexTest
