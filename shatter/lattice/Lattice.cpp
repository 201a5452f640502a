/*
 * Holds the lattice's shared records and links them into a net of corners, edges, sides and
 * tetrahedra. allocateTetrahedra sizes the tetrahedron list first, then setupTetrahedron fills one
 * entry at a time, finding or creating its edges and then its sides. Edges and sides are named by
 * index, while corners and tetrahedra are linked by address, so the vertex and tetrahedron lists
 * must not move once linking has begun. Copying therefore has to aim those addresses at the new
 * lists.
 */
#include "shatter/lattice/Lattice.h"

#include "host/runtime/CRand.h"

namespace Kalvex::Shatter {

const KXPoint3 kEvenCubeCorners[kCubeCorners] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0},
                                                 {0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1}};
// Each entry is the even corner with (x, y) turned to (1 - y, x): corner 1 goes from (0, 1, 0) to
// (0, 0, 0). The order must match the even table, since corners are picked by index.
const KXPoint3 kOddCubeCorners[kCubeCorners] = {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0},
                                                {1, 0, 1}, {0, 0, 1}, {0, 1, 1}, {1, 1, 1}};
// Sevenths as the float constants the layout was designed with.
const KXPoint3 kDensityCellCorners[kDensityCorners] = {
    {0.0f, 0.2f, 0.42857143f}, {0.2f, 0.6f, 0.2857143f},  {0.0f, 1.0f, 0.42857143f},
    {0.0f, 0.8f, 1.0f},        {0.2f, 0.4f, 0.85714287f}, {0.0f, 0.0f, 1.0f},
    {0.8f, 0.0f, 0.14285715f}, {1.0f, 0.4f, 0.0f},        {0.8f, 0.8f, 0.14285715f},
    {1.0f, 1.0f, 0.5714286f},  {0.8f, 0.6f, 0.71428573f}, {1.0f, 0.2f, 0.5714286f}};
// The last cube tetrahedron is the central one, of twice the volume of the others.
const int kCubeTetrahedra[kTetrahedraPerCube][4] = {
    {0, 5, 7, 4}, {7, 5, 2, 6}, {0, 7, 2, 3}, {0, 2, 5, 1}, {2, 5, 7, 0}};
const int kDensityTetrahedra[kTetrahedraPerDensityCell][4] = {
    {0, 4, 11, 5}, {0, 11, 7, 6}, {4, 11, 10, 1}, {0, 4, 1, 11}, {1, 4, 3, 10}, {7, 8, 10, 1},
    {10, 9, 3, 2}, {8, 9, 10, 2}, {1, 3, 2, 10},  {1, 2, 8, 10}, {0, 1, 7, 11}, {7, 10, 11, 1}};

Lattice::Lattice() = default;

// Tetrahedra are built one by one because each is constructed with the addresses of this lattice's
// own faces and edges. Relinking comes last, when the lists it takes addresses from have their
// final size.
Lattice::Lattice(const Lattice& o)
    : type(o.type),
      subtype(o.subtype),
      stretch(o.stretch),
      borderFaces(o.borderFaces),
      grid(o.grid),
      vertices(o.vertices),
      edges(o.edges),
      faces(o.faces),
      voronoi(o.voronoi) {
    tetrahedra.reserve(o.tetrahedra.size());
    for (const Tetrahedron& t : o.tetrahedra) {
        Tetrahedron& copy = tetrahedra.emplace_back(&faces, &edges);
        copy = t;
        copy.clearClusters();
    }
    relinkCopiedRecords();
}

// Pointers of the copied records still aim into the source: every record is found again by its
// index, which for a tetrahedron is its id.
void Lattice::relinkCopiedRecords() {
    // Works only while a vertex's index equals its position in the list. Null stays null.
    auto vertex = [&](const LatticeVertex* v) {
        return v ? &vertices[static_cast<std::size_t>(v->index)] : nullptr;
    };
    auto tetra = [&](const Tetrahedron* t) {
        return t ? &tetrahedra[static_cast<std::size_t>(t->getId())] : nullptr;
    };
    // Edge and face ids are indices and hold in the copy as they are; only addresses need
    // replacing.
    for (Tetrahedron& t : tetrahedra) {
        for (int i = 0; i < 4; ++i)
            t.setCorner(i, vertex(t.corner(i)));
    }
    for (LatticeEdge& e : edges) {
        e.from = vertex(e.from);
        e.to = vertex(e.to);
        for (Tetrahedron*& t : e.tetrahedra)
            t = tetra(t);
    }
    for (LatticeFace& f : faces) {
        for (LatticeVertex*& c : f.corners)
            c = vertex(c);
        f.first = tetra(f.first);
        f.second = tetra(f.second);
    }
}

int Lattice::getNumElements() const {
    if (type == kLatticeTetra)
        return static_cast<int>(tetrahedra.size());
    if (type == kLatticeVoronoi)
        return voronoi.getNumCells();
    return 0;
}

int64_t Lattice::getNumGridCells() const {
    int64_t cells = 0;
    for (const auto& [x, plane] : grid)
        for (const auto& [y, row] : plane)
            cells += static_cast<int64_t>(row.size());
    return cells;
}

// A full grid of 10 x 10 x 10 cells gives 5000 tetrahedra as cubes and 12000 as density cells; an
// unknown subtype gives 0.
int64_t tetrahedraForCells(int64_t cells, int subtype) {
    if (subtype == kTetraCubes)
        return cells * kTetrahedraPerCube;
    if (subtype == kTetraDensity)
        return cells * kTetrahedraPerDensityCell;
    return 0;
}

int64_t Lattice::getNumCellsForStats() const {
    if (type == kLatticeVoronoi)
        return voronoi.getNumPoints();
    if (type == kLatticeTetra)
        return tetrahedraForCells(getNumGridCells(), subtype);
    return 0;
}

void Lattice::clearTetra() {
    // Swapping with an empty temporary releases the memory, which clear() would keep as capacity.
    std::vector<LatticeVertex>().swap(vertices);
    std::vector<LatticeEdge>().swap(edges);
    std::vector<LatticeFace>().swap(faces);
    LatticeGrid().swap(grid);
    std::vector<LatticeBorderFace>().swap(borderFaces);
    std::vector<Tetrahedron>().swap(tetrahedra);
}

void Lattice::allocateTetrahedra(int64_t n, const ElementLimit& limit) {
    // Checked before the resize, so an exception leaves the lists as they were; a negative n
    // counts as 0.
    checkElementLimit(n, limit);
    const std::size_t count = static_cast<std::size_t>(n > 0 ? n : 0);
    tetrahedra.resize(count, Tetrahedron(&faces, &edges));
    // The edge figure is only room to start with, as a lone tetrahedron has 6 edges. Edges are
    // addressed by index, so growing the list breaks no link.
    if (edges.capacity() < 5 * count)
        edges.reserve(5 * count);
    if (faces.capacity() < 4 * count)
        faces.reserve(4 * count);
    crt::srand(0);
}

Tetrahedron& Lattice::setupTetrahedron(LatticeVertex* const corners[4], int index, int key) {
    Tetrahedron& t = tetrahedra[static_cast<std::size_t>(index)];
    t.setId(index);
    t.setRandomKey(key);
    for (int i = 0; i < 4; ++i)
        t.setCorner(i, corners[i]);
    for (int k = 0; k < 6; ++k) {
        // Edges come before sides, since a new face record stores the ids of its three edges.
        t.setEdge(k, findOrAddEdge(corners[kTetraEdgeVertices[k][0]],
                                   corners[kTetraEdgeVertices[k][1]], &t));
    }
    for (int j = 0; j < 4; ++j) {
        LatticeVertex* const side[3] = {corners[kTetraFaceVertices[j][0]],
                                        corners[kTetraFaceVertices[j][1]],
                                        corners[kTetraFaceVertices[j][2]]};
        const int sideEdges[3] = {t.edge(kTetraFaceEdges[j][0]), t.edge(kTetraFaceEdges[j][1]),
                                  t.edge(kTetraFaceEdges[j][2])};
        t.setSide(j, findOrAddFace(side, sideEdges, &t));
    }
    return t;
}

int Lattice::findOrAddEdge(LatticeVertex* a, LatticeVertex* b, Tetrahedron* t) {
    // Looking through a alone is enough, because a new edge is entered at both its ends. Direction
    // does not matter: an edge made as (a, b) is found again for (b, a).
    for (int id : a->edgeIds) {
        LatticeEdge& e = edges[static_cast<std::size_t>(id)];
        if ((e.from == a && e.to == b) || (e.from == b && e.to == a)) {
            e.tetrahedra.push_back(t);
            return id;
        }
    }
    const int id = static_cast<int>(edges.size());
    LatticeEdge& e = edges.emplace_back(a, b);
    e.tetrahedra.push_back(t);
    a->edgeIds.push_back(id);
    b->edgeIds.push_back(id);
    return id;
}

int Lattice::findOrAddFace(LatticeVertex* const corners[3], const int edgeIds[3], Tetrahedron* t) {
    auto has = [](const LatticeFace& f, const LatticeVertex* v) {
        return f.corners[0] == v || f.corners[1] == v || f.corners[2] == v;
    };
    for (int id : corners[0]->faceIds) {
        LatticeFace& f = faces[static_cast<std::size_t>(id)];
        if (has(f, corners[0]) && has(f, corners[1]) && has(f, corners[2])) {
            // The second tetrahedron to ask for this side lies across it: two tetrahedra with a
            // common side yield 7 faces, not 8.
            f.second = t;
            return id;
        }
    }
    const int id = static_cast<int>(faces.size());
    LatticeFace& f = faces.emplace_back();
    for (int i = 0; i < 3; ++i) {
        f.corners[i] = corners[i];
        f.edgeIds[i] = edgeIds[i];
        corners[i]->faceIds.push_back(id);
        edges[static_cast<std::size_t>(edgeIds[i])].faceIds.push_back(id);
    }
    f.first = t;
    return id;
}

}  // namespace Kalvex::Shatter
