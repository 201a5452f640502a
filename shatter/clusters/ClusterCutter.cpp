/*
 * Makes the triangle grids that clusters are cut with, bends them with noise and tells on which
 * side of one a point lies. A flat grid is laid out around the origin at z = 0; buildNoisyPlane
 * bends it at once, while the copying constructor takes it as a template, bends it, places it by a
 * matrix and trims it. The side test shoots rays along the normal, so mesh and normal have to be
 * placed together.
 */
#include "shatter/clusters/ClusterCutter.h"

#include <cmath>

#include "mesh/geometry/KXRay.h"
#include "mesh/parallel/KXParallel.h"

namespace Kalvex::Shatter {

namespace {

constexpr float kNoScaleCoord = 1e-5f;
constexpr float kFractalLacunarity = 2.0f;
constexpr float kSideTolerance = 0.001f;
constexpr int kSeedOffsetBits = 511;
// Beyond this many faces the cells grow with the grid. The finest octave of a cutting noise is
// never shorter than about a hundredth of the box it bends, and a grid of some three hundred
// cells across the box still follows it; a finer grid of a huge mesh only costs its building,
// its displacement and its triangle tree.
constexpr double kMaxGridFaces = 2.0e5;

// Whole cells over the extent, rounded up; the extent grows to match.
int wholeCells(float& extent, float cell) {
    const float ratio = extent / cell;
    int cells = std::max(static_cast<int>(ratio), 1);
    // An extent of 12 with a cell of 5 gives 2.4, so it grows to 15 with 3 cells; an extent of 10
    // stays as it is with 2.
    if (ratio != std::floor(ratio)) {
        extent = static_cast<float>(static_cast<int>(ratio) + 1) * cell;
        cells = static_cast<int>(ratio) + 1;
    }
    return cells;
}

void layOutGrid(ClusterCutter& out, float width, float height, float cell) {
    // Emptied before the size is checked, so a refused size leaves a cutter without faces, for
    // which side answers 0.
    out.mesh = KXMesh(kMeshFaces);
    out.box = KXBBox();
    // Written as negations so that NaN sizes are refused too.
    if (!(width > 0.0f) || !(height > 0.0f) || !(cell > 0.0f))
        return;
    // A cell longer than the shorter side shrinks to that side: 20 by 3 with a cell of 5 uses 3,
    // which makes 7 cells by 1 and widens the grid to 21.
    if (width < cell || height < cell)
        cell = std::min(width, height);
    // Two triangles per cell. 1000 by 1000 with a cell of 1 would need 2,000,000 faces, so the
    // cell becomes about 3.16; rounding up to 317 cells a side then gives 200,978, slightly over
    // the limit.
    const double faces = 2.0 * std::ceil(width / cell) * std::ceil(height / cell);
    if (faces > kMaxGridFaces)
        cell = static_cast<float>(std::sqrt(2.0 * width * height / kMaxGridFaces));
    out.cell = cell;
    out.width = width;
    out.height = height;
    out.cellsX = wholeCells(out.width, cell);
    out.cellsY = wholeCells(out.height, cell);
    // Vertices go in row by row, cellsX + 1 to a row; the face indices below depend on this order.
    // Centring uses the grown extents.
    for (int i = 0; i <= out.cellsY; ++i)
        for (int j = 0; j <= out.cellsX; ++j)
            out.mesh.addVertex(static_cast<float>(j) * cell - out.width / 2,
                               static_cast<float>(i) * cell - out.height / 2, 0.0f);
    for (int r = 0; r < out.cellsY; ++r)
        for (int c = 0; c < out.cellsX; ++c) {
            // With 3 cells across, the cell at column 1, row 1 has the corners 5, 9, 10 and 6.
            const int m = c + r * (out.cellsX + 1);
            const int q0 = m, q1 = m + out.cellsX + 1, q2 = m + out.cellsX + 2, q3 = m + 1;
            // The diagonal alternates like a chessboard, so the bent surface has no common crease
            // direction; both branches wind their triangles the same way round.
            if ((r + c) % 2 == 0) {
                out.mesh.addFace(q0, q1, q2, 0);
                out.mesh.addFace(q0, q2, q3, 0);
            } else {
                out.mesh.addFace(q3, q0, q1, 0);
                out.mesh.addFace(q3, q1, q2, 0);
            }
        }
}

void finishBox(ClusterCutter& out) {
    out.box = KXBBox();
    for (int v = 0; v < out.mesh.getNumVerts(); ++v)
        out.box += out.mesh.getVertPos(v);
    out.mesh.addValidFlags(kMeshFaces);
}

// A point exactly on a limit counts as inside.
bool outside(const KXBBox& limits, const KXPoint3& p) {
    for (int k = 0; k < 3; ++k) {
        if (p[k] < limits.pmin[k] || p[k] > limits.pmax[k])
            return true;
    }
    return false;
}

// Each vertex is rebuilt on its own, so the loop may split anywhere.
template <class Move>
void moveVerts(KXMesh& mesh, const Move& move) {
    parallelForEach(0, mesh.getNumVerts(), [&](int v) {
        mesh.setVertexRecord(v, KXVertex(move(mesh.getVertPos(v)), 0, -1));
    });
}

}  // namespace

// A scale of 4 gives a coordinate factor of 0.25; a scale of 0 takes a fixed small factor instead
// of dividing by zero. The seed offset keeps the low nine bits, so a seed of 1000 gives 488.
ClusterNoise::ClusterNoise(int s, float scale, const KXPoint3& amp, bool fractalOn, float g, int n)
    : noise(s),
      seed(s),
      seedOffset(static_cast<float>(s & kSeedOffsetBits)),
      coordScale(scale == 0.0f ? kNoScaleCoord : 1.0f / scale),
      amplitude(amp),
      fractal(fractalOn),
      gain(g),
      octaves(n) {
    noise.setFrequency(coordScale);
    noise.setNoiseType(fractal ? kNoiseValueFractal : kNoiseValue);
    noise.setFractalType(kFractalFBM);
    noise.setFractalOctaves(octaves);
    noise.setFractalLacunarity(kFractalLacunarity);
    noise.setFractalGain(gain);
}

// Each axis is moved by noise read from the other two coordinates. On a flat grid the z offset
// therefore varies over the whole surface, while the x offset varies only along y. An amplitude of
// 0 leaves its axis unmoved.
KXPoint3 ClusterNoise::displace(const KXPoint3& p) const {
    const KXPoint3 l = p * coordScale + KXPoint3(0.5f);
    const KXPoint3 n(noise.getNoise(l.y, l.z, seedOffset), noise.getNoise(l.x, l.z, seedOffset),
                     noise.getNoise(l.x, l.y, seedOffset));
    return p + KXPoint3(n.x * amplitude.x, n.y * amplitude.y, n.z * amplitude.z);
}

ClusterCutter::ClusterCutter(const ClusterCutter& plane, const KXBBox& limits,
                             const ClusterNoise& noise, const KXMatrix4& m)
    : cell(plane.cell),
      width(plane.width),
      height(plane.height),
      cellsX(plane.cellsX),
      cellsY(plane.cellsY),
      mesh(plane.mesh),
      normal(plane.normal) {
    // Noise comes before the matrix, so its scale and amplitude are measured in the template's own
    // frame and are turned and scaled along with the grid.
    displaceVerts(noise);
    transformVerts(m);
    normal = m.vectorTransform(normal).normalized();
    KXBitset trimmed(static_cast<std::size_t>(mesh.getNumFaces()));
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        const KXFace& face = mesh.getFace(f);
        // The limits are compared with placed vertices, so they belong to the space m maps into. A
        // face with even one corner inside stays whole, which lets the rim reach past the limits.
        if (outside(limits, mesh.getVertPos(face.v[0])) &&
            outside(limits, mesh.getVertPos(face.v[1])) &&
            outside(limits, mesh.getVertPos(face.v[2])))
            trimmed.set(static_cast<std::size_t>(f));
    }
    // Vertices are removed only after the faces, and only those reported as orphans, so corners
    // shared with a kept face survive.
    KXBitset orphans(static_cast<std::size_t>(mesh.getNumVerts()));
    mesh.deleteFaces(trimmed, &orphans, 0);
    if (orphans.any())
        mesh.deleteVerts(orphans);
    mesh.addValidFlags(kMeshFaces);
}

void ClusterCutter::displaceVerts(const ClusterNoise& noise) {
    moveVerts(mesh, [&](const KXPoint3& p) { return noise.displace(p); });
}

void ClusterCutter::transformVerts(const KXMatrix4& m) {
    moveVerts(mesh, [&](const KXPoint3& p) { return m.pointTransform(p); });
}

ClusterCutter buildGridPlane(float width, float height, float cell) {
    ClusterCutter out;
    layOutGrid(out, width, height, cell);
    finishBox(out);
    return out;
}

void buildNoisyPlane(ClusterCutter& out, float width, float height, float cell,
                     const ClusterNoise& noise, const KXPoint3& normal) {
    layOutGrid(out, width, height, cell);
    out.displaceVerts(noise);
    out.normal = normal;
    // Taken after the bending, so that the box encloses the displaced vertices.
    finishBox(out);
}

int side(const ClusterCutter& cutter, const KXPoint3& p) {
    if (cutter.isEmpty())
        return 0;
    // For a flat grid at z = 0 facing +z, a point at z = -2 under the grid gives 1 and one at z =
    // 2 gives -1. Ahead is tested first, so where a folded surface lies both ways the answer is 1.
    if (cutter.mesh.intersectsRay(KXRay{p, cutter.normal}, kSideTolerance, false))
        return 1;
    if (cutter.mesh.intersectsRay(KXRay{p, -cutter.normal}, kSideTolerance, false))
        return -1;
    return 0;
}

float meanVertexHeight(const ClusterCutter& cutter) {
    if (cutter.mesh.getNumVerts() == 0)
        return 0.0f;
    // Summed in double, since a float total loses precision over many thousands of vertices.
    double sum = 0.0;
    for (int v = 0; v < cutter.mesh.getNumVerts(); ++v)
        sum += cutter.mesh.getVertPos(v).z;
    return static_cast<float>(sum / cutter.mesh.getNumVerts());
}

}  // namespace Kalvex::Shatter
