#include "shatter/fragment/ElementPlanes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "shatter/lattice/Tetrahedron.h"
#include "shatter/lattice/VoroCell.h"

namespace Kalvex::Shatter {

namespace {

// A plane that keeps the element's side of an outward normal through a point.
CutPlane inwardPlane(const KXPoint3& outward, const KXPoint3& point, int side) {
    const KXPoint3 n = -outward;
    return CutPlane{n, n.dot(point), side};
}

// A side's area and width (its area over its longest span), both in mesh space: the cell's
// own areas are those of lattice space, which a stretched or scaled lattice shrinks by up to
// its stretch squared. Where three or more cells meet along one line (seeds on a common
// circle, as on every ring of a radial lattice), the cells' float arithmetic leaves sides of
// that line's length and almost no width. The cutter cannot resolve such a side: its cut opens
// the piece along the line, the next planes trim the cap down to faces of no area, and nothing
// matches their edges. The cell without the side differs from it by less than the width, which
// the tolerance allows.
struct SideExtent {
    double area = 0.0;
    double width = 0.0;
};

SideExtent sideExtent(const VoroCell& cell, const VoroFace& side, const KXMatrix4& latticeToMesh) {
    std::vector<KXPoint3> p;
    p.reserve(side.vertices.size());
    for (int v : side.vertices)
        p.push_back(cell.meshVertex(v, latticeToMesh));
    double twiceArea[3] = {0.0, 0.0, 0.0};
    double span = 0.0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const KXPoint3 a = p[i] - p[0], b = p[(i + 1) % p.size()] - p[0];
        twiceArea[0] += double(a.y) * b.z - double(a.z) * b.y;
        twiceArea[1] += double(a.z) * b.x - double(a.x) * b.z;
        twiceArea[2] += double(a.x) * b.y - double(a.y) * b.x;
        for (std::size_t j = i + 1; j < p.size(); ++j) {
            const KXPoint3 d = p[j] - p[i];
            span = std::max(span,
                            std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z));
        }
    }
    SideExtent e;
    e.area = 0.5 * std::sqrt(twiceArea[0] * twiceArea[0] + twiceArea[1] * twiceArea[1] +
                             twiceArea[2] * twiceArea[2]);
    e.width = span > 0.0 ? e.area / span : 0.0;
    return e;
}

}  // namespace

KXPoint3 mapPlaneNormal(const KXMatrix4& m, const KXPoint3& normal) {
    // Row vectors: a point maps to p * A + t, so the plane n . p = d becomes (A^-1 n) . p' = d'.
    // A^-1 is the transposed cofactor matrix over the determinant; only the direction matters,
    // and the determinant's sign keeps the kept side where it was.
    auto a = [&](int r, int c) { return static_cast<double>(m.at(r, c)); };
    double cof[3][3];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
            cof[r][c] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
        }
    }
    const double det = a(0, 0) * cof[0][0] + a(0, 1) * cof[0][1] + a(0, 2) * cof[0][2];
    if (det == 0.0)
        return KXPoint3(0.0f);
    const double n[3] = {normal.x, normal.y, normal.z};
    double out[3] = {0.0, 0.0, 0.0};
    // (A^-1)[r][c] = cof[c][r] / det.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out[r] += cof[c][r] * n[c];
    const double len = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
    if (!(len > 0.0))
        return KXPoint3(0.0f);
    const double s = (det > 0.0 ? 1.0 : -1.0) / len;
    return KXPoint3(static_cast<float>(out[0] * s), static_cast<float>(out[1] * s),
                    static_cast<float>(out[2] * s));
}

CutPlanes tetrahedronPlanes(const Tetrahedron& tetrahedron) {
    CutPlanes planes;
    planes.reserve(4);
    for (int side = 0; side < 4; ++side) {
        const KXPoint3 outward = tetrahedron.faceNormal(side);
        if (outward.x == 0.0f && outward.y == 0.0f && outward.z == 0.0f)
            continue;
        const KXPoint3 corner = tetrahedron.cornerPos(kTetraFaceVertices[side][0]);
        planes.push_back(inwardPlane(outward, corner, side));
    }
    return planes;
}

CutPlanes voroCellPlanes(const VoroCell& cell, const KXMatrix4& latticeToMesh,
                         float distanceTolerance) {
    CutPlanes planes;
    const auto& sides = cell.getVoroFaces();
    planes.reserve(sides.size());
    const double minArea = double(distanceTolerance) * distanceTolerance;
    for (int i = 0; i < static_cast<int>(sides.size()); ++i) {
        const VoroFace& side = sides[static_cast<std::size_t>(i)];
        if (side.vertices.empty())
            continue;
        const SideExtent extent = sideExtent(cell, side, latticeToMesh);
        if (!(extent.area > minArea) || !(extent.width > distanceTolerance))
            continue;
        const KXPoint3 outward = mapPlaneNormal(latticeToMesh, side.normal);
        if (outward.x == 0.0f && outward.y == 0.0f && outward.z == 0.0f)
            continue;
        const KXPoint3 corner = cell.meshVertex(side.vertices.front(), latticeToMesh);
        planes.push_back(inwardPlane(outward, corner, i));
    }
    return planes;
}

}  // namespace Kalvex::Shatter
