/*
 * Builds indexed triangle sets in double precision, joins, moves and measures them, and turns them
 * into a host mesh, with the random draws kept beside them. Triangles refer to points by position,
 * so points must keep their order while triangles exist. Conversion comes last, because it narrows
 * coordinates to float.
 */
#include "tools/sweep/Soup.h"

#include <algorithm>

#include "host/mesh/Mesh.h"

namespace sweep {

void Soup::append(const Soup& other) {
    // Taken before the insert, while it is still the index the first appended point will get. With
    // 4 points already here, an appended triangle {0, 1, 2} becomes {4, 5, 6}.
    const int base = static_cast<int>(points.size());
    points.insert(points.end(), other.points.begin(), other.points.end());
    for (const Tri& t : other.tris)
        tris.push_back({t[0] + base, t[1] + base, t[2] + base});
}

void Soup::transform(double scale, const Vec& offset) {
    for (Vec& p : points)
        for (int k = 0; k < 3; ++k)
            p[k] = p[k] * scale + offset[k];
}

void Soup::lowHigh(Vec& low, Vec& high) const {
    // Starting from a real point keeps the origin out of a box that doesn't contain it; an empty
    // soup gives zero for both corners.
    low = high = points.empty() ? Vec{0, 0, 0} : points.front();
    for (const Vec& p : points)
        for (int k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], p[k]);
            high[k] = std::max(high[k], p[k]);
        }
}

Mesh Soup::toMesh() const {
    Mesh mesh;
    mesh.setNumVerts(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        mesh.verts[i] = Point3(static_cast<float>(points[i][0]), static_cast<float>(points[i][1]),
                               static_cast<float>(points[i][2]));
    mesh.setNumFaces(static_cast<int>(tris.size()));
    for (size_t i = 0; i < tris.size(); ++i) {
        Face& f = mesh.faces[i];
        f.setVerts(tris[i][0], tris[i][1], tris[i][2]);
        f.setSmGroup(1);
        for (int e = 0; e < 3; ++e)
            f.setEdgeVis(e, 1);
    }
    return mesh;
}

double uniform(Random& rng, double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(rng);
}

int between(Random& rng, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
}

bool chance(Random& rng, double p) {
    return uniform(rng, 0.0, 1.0) < p;
}

}  // namespace sweep
