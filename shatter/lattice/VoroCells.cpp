#include <algorithm>
#include <cmath>
#include <numeric>

#include <voro++.hh>

#include "mesh/parallel/KXParallel.h"
#include "shatter/lattice/VoroLattice.h"

// The cells of the seed points, computed by voro++. Its failures end the process, so nothing
// that could make it fail reaches it: equal and non-finite points are held back, the container
// is padded so that no point lies on its upper walls and no axis is flat, and the block grid is
// kept to a size the point count justifies.

namespace Kalvex::Shatter {

namespace {

// The container grows by this share of its largest side, and at least by kMinWallPad, on every
// side: points on the box's upper walls would otherwise fall outside the container.
constexpr double kWallPad = 1e-4;
constexpr double kMinWallPad = 1e-4;
// Particles a container block starts with room for.
constexpr int kParticlesPerBlock = 8;
// Blocks beyond this many per point only cost memory.
constexpr long kMaxBlocksPerPoint = 4;
constexpr long kMinBlockBudget = 64;

struct Container {
    double lo[3], hi[3];
};

// voro++ decides with absolute tolerances, fitted to cells of about unit size: far smaller
// cells lose faces and far larger ones are decided below their rounding. The cells are computed
// in a frame where the container is of unit size about its centre, and scaled back.
struct UnitFrame {
    double centre[3] = {0.0, 0.0, 0.0};
    double size = 1.0;

    explicit UnitFrame(const Container& c) {
        double largest = 0.0;
        for (int k = 0; k < 3; ++k) {
            centre[k] = 0.5 * (c.lo[k] + c.hi[k]);
            largest = std::max(largest, c.hi[k] - c.lo[k]);
        }
        if (largest > 0.0)
            size = largest;
    }
    double in(double x, int k) const { return (x - centre[k]) / size; }
};

Container paddedContainer(const KXBBox& box) {
    double largest = 0.0;
    for (int k = 0; k < 3; ++k)
        largest = std::max(largest, static_cast<double>(box.width(k)));
    const double pad = std::max(largest * kWallPad, kMinWallPad);
    Container c{};
    for (int k = 0; k < 3; ++k) {
        c.lo[k] = static_cast<double>(box.pmin[k]) - pad;
        c.hi[k] = static_cast<double>(box.pmax[k]) + pad;
    }
    return c;
}

bool isFinite(const KXPoint3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Which points go into the container: finite ones, and of equal ones only the first.
std::vector<char> pointsToCompute(const std::vector<KXPoint3>& points) {
    std::vector<char> keep(points.size(), 0);
    std::vector<int> order;
    order.reserve(points.size());
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        if (isFinite(points[static_cast<std::size_t>(i)]))
            order.push_back(i);
    }
    auto less = [&](int a, int b) {
        const KXPoint3 &p = points[static_cast<std::size_t>(a)],
                       &q = points[static_cast<std::size_t>(b)];
        if (p.x != q.x)
            return p.x < q.x;
        if (p.y != q.y)
            return p.y < q.y;
        if (p.z != q.z)
            return p.z < q.z;
        return a < b;
    };
    std::sort(order.begin(), order.end(), less);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const bool first = i == 0 || points[static_cast<std::size_t>(order[i])] !=
                                         points[static_cast<std::size_t>(order[i - 1])];
        if (first)
            keep[static_cast<std::size_t>(order[i])] = 1;
    }
    return keep;
}

// voro++'s own estimate, halved along the longest axis until the grid fits the budget.
void limitBlocks(int& nx, int& ny, int& nz, long points) {
    const long budget = std::max(kMinBlockBudget, points * kMaxBlocksPerPoint);
    nx = std::max(nx, 1), ny = std::max(ny, 1), nz = std::max(nz, 1);
    while (static_cast<long>(nx) * ny * nz > budget) {
        int& largest = nx >= ny && nx >= nz ? nx : (ny >= nz ? ny : nz);
        largest = std::max(1, largest / 2);
    }
}

void copyCell(voro::voronoicell_neighbor& c, double scale, VoroCell& cell) {
    std::vector<double> vertices, normals, areas;
    std::vector<int> faceVertices, neighbours;
    c.vertices(vertices);  // relative to the seed, already at true scale in the unit frame
    c.normals(normals);
    c.face_areas(areas);
    for (double& v : vertices)
        v *= scale;
    for (double& a : areas)
        a *= scale * scale;
    c.face_vertices(faceVertices);
    c.neighbors(neighbours);

    std::vector<KXPoint3>& verts = cell.getVertices();
    verts.resize(vertices.size() / 3);
    for (std::size_t i = 0; i < verts.size(); ++i) {
        verts[i] =
            KXPoint3(static_cast<float>(vertices[3 * i]), static_cast<float>(vertices[3 * i + 1]),
                     static_cast<float>(vertices[3 * i + 2]));
        cell.getBox() += verts[i];
    }

    std::vector<VoroFace>& faces = cell.getFaces();
    faces.resize(neighbours.size());
    std::size_t cursor = 0;
    for (std::size_t f = 0; f < faces.size(); ++f) {
        VoroFace& face = faces[f];
        const int count = faceVertices[cursor++];
        face.vertices.assign(faceVertices.begin() + static_cast<std::ptrdiff_t>(cursor),
                             faceVertices.begin() + static_cast<std::ptrdiff_t>(cursor + count));
        cursor += static_cast<std::size_t>(count);
        face.neighbour = neighbours[f] >= 0 ? neighbours[f] : -1;
        face.area = static_cast<float>(areas[f]);
        KXPoint3 n(static_cast<float>(normals[3 * f]), static_cast<float>(normals[3 * f + 1]),
                   static_cast<float>(normals[3 * f + 2]));
        if (n.length() > 0.0f)
            n = n.normalized();
        face.normal = n;
    }
}

// Every cell depends only on the filled container, so the blocks are shared out among the
// workers, each with its own cell and search state; a cell is written by the one worker that
// computes it, and the result does not depend on how the blocks were shared.
struct ComputeCells {
    voro::container& con;
    int nx, ny, nz;
    double scale;
    std::vector<VoroCell>& cells;

    void operator()(const KXRange& r) const {
        voro::voro_compute<voro::container> search(con, nx, ny, nz);
        voro::voronoicell_neighbor c;
        for (int ijk = r.begin(); ijk != r.end(); ++ijk) {
            const int k = ijk / (nx * ny), j = (ijk - k * nx * ny) / nx,
                      i = ijk - k * nx * ny - j * nx;
            for (int q = 0; q < con.co[ijk]; ++q) {
                VoroCell& cell = cells[static_cast<std::size_t>(con.id[ijk][q])];
                if (search.compute_cell(c, ijk, q, i, j, k))
                    copyCell(c, scale, cell);
            }
        }
    }
};

void computeCells(voro::container& con, int nx, int ny, int nz, double scale,
                  std::vector<VoroCell>& cells) {
    parallelFor(0, nx * ny * nz, ComputeCells{con, nx, ny, nz, scale, cells});
}

}  // namespace

void VoroLattice::buildCells(const KXBBox& inputBox) {
    if (points_.empty())
        return;
    box_.init();
    for (const KXPoint3& p : points_) {
        if (isFinite(p))
            box_ += p;
    }
    box_ += inputBox;

    const std::vector<char> keep = pointsToCompute(points_);
    resetCells(static_cast<unsigned>(points_.size()));
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        cells_[i].setId(static_cast<int>(i));
        cells_[i].clearGeometry();
    }
    const long kept = std::count(keep.begin(), keep.end(), 1);
    if (kept == 0 || box_.isEmpty())
        return;

    const Container padded = paddedContainer(box_);
    const UnitFrame frame(padded);
    Container box{};
    for (int k = 0; k < 3; ++k) {
        box.lo[k] = frame.in(padded.lo[k], k);
        box.hi[k] = frame.in(padded.hi[k], k);
    }
    voro::pre_container pre(box.lo[0], box.hi[0], box.lo[1], box.hi[1], box.lo[2], box.hi[2], false,
                            false, false);
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (keep[i]) {
            const KXPoint3& p = points_[i];
            pre.put(static_cast<int>(i), frame.in(p.x, 0), frame.in(p.y, 1), frame.in(p.z, 2));
        }
    }
    int nx = 1, ny = 1, nz = 1;
    pre.guess_optimal(nx, ny, nz);
    limitBlocks(nx, ny, nz, kept);
    voro::container con(box.lo[0], box.hi[0], box.lo[1], box.hi[1], box.lo[2], box.hi[2], nx, ny,
                        nz, false, false, false, kParticlesPerBlock);
    pre.setup(con);

    computeCells(con, nx, ny, nz, frame.size, cells_);
}

}  // namespace Kalvex::Shatter
