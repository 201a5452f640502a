/*
 * Reads what the last run left in the lattice and the output mesh, changing nothing in the engine.
 * Voronoi queries go through one lookup that turns a bad index or a removed cell into null, and
 * from there into -1 or false. Tetrahedral outlines are drawn from fixed corner tables: a border
 * face gives the grid cell and direction, these choose the table row, and the row picks lattice
 * vertices. Queries that answer false leave the caller's points as they were.
 */
#include "shatter/KXShatter.h"
#include "shatter/api/IKXShatter.h"
#include "shatter/fragment/KXShatterFaceData.h"

namespace Kalvex::IKXShatter {

namespace {

using Shatter::VoroCell;

// Removed cells keep their place in the list, so cell numbers stay stable but can have gaps.
const VoroCell* liveCell(ShatterHandle& h, int cell) {
    const auto& cells = h->lattice.voronoi.getCells();
    if (cell < 0 || cell >= static_cast<int>(cells.size()))
        return nullptr;
    const VoroCell& c = cells[static_cast<std::size_t>(cell)];
    return c.isRemoved() ? nullptr : &c;
}

// Closed outlines of a grid cell's outer sides, as corner numbers; the first corner repeats.
struct Outline {
    int count;
    // Room for a hexagon and its repeated first corner; four-sided outlines fill five places, and
    // count keeps readers off the rest.
    int corners[7];
};
constexpr Outline kCubeOutlines[6] = {{5, {0, 4, 7, 3, 0}}, {5, {1, 5, 6, 2, 1}},
                                      {5, {2, 3, 7, 6, 2}}, {5, {0, 1, 5, 4, 0}},
                                      {5, {0, 1, 2, 3, 0}}, {5, {4, 5, 6, 7, 4}}};
constexpr Outline kDensityOutlines[6] = {
    {7, {6, 7, 8, 9, 10, 11, 6}}, {7, {0, 1, 2, 3, 4, 5, 0}}, {5, {2, 3, 9, 8, 2}},
    {5, {0, 5, 11, 6, 0}},        {7, {0, 1, 2, 8, 7, 6, 0}}, {7, {3, 4, 5, 11, 10, 9, 3}}};

// Which outline a side shows. Odd cubes are turned a quarter about z, so their x and y sides
// swap outlines.
int outlineFor(const Shatter::LatticeBorderFace& f, int subtype) {
    // Parity decides the turn. The cube at (1, 0, 0) has sum 1 and is odd, so its side with dx = 1
    // shows outline 0, where the cube at the origin shows outline 2.
    const bool even = ((f.x + f.y + f.z) % 2) == 0;
    const bool cubes = subtype == Shatter::kTetraCubes;
    if (f.dx == 1)
        return cubes ? (even ? 2 : 0) : 0;
    if (f.dx == -1)
        return cubes ? (even ? 3 : 1) : 1;
    if (f.dy == 1)
        return cubes ? (even ? 1 : 2) : 2;
    if (f.dy == -1)
        return cubes ? (even ? 0 : 3) : 3;
    // Anything but dz = -1 ends up as outline 5, so a border face must have exactly one direction
    // set for the answer to mean something.
    return f.dz == -1 ? 4 : 5;
}

}  // namespace

namespace IKXLattice {

int GetType(ShatterHandle& h) {
    return h->lattice.type;
}

int GetSubType(ShatterHandle& h) {
    return h->lattice.subtype;
}

Point3 GetStretch(ShatterHandle& h) {
    // The engine's stretch is stored one way for both lattices; the Voronoi answer inverts each
    // component, so (2, 1, 4) comes back as (0.5, 1, 0.25).
    const KXPoint3 s = h->lattice.stretch;
    if (h->lattice.type == Shatter::kLatticeTetra)
        return s;
    if (h->lattice.type == Shatter::kLatticeVoronoi)
        return Point3(1.0f / s.x, 1.0f / s.y, 1.0f / s.z);
    return Point3(1.0f, 1.0f, 1.0f);
}

Point3 GetWidth(ShatterHandle& h) {
    return h->width;
}

Box3 GetVertBox(ShatterHandle& h) {
    return h->vertBox.toBox3();
}

Box3 GetInputMeshBox(ShatterHandle& h) {
    return h->input.mesh.getBBox().toBox3();
}

int GetNumTetraCells(ShatterHandle& h) {
    return static_cast<int>(h->lattice.borderFaces.size());
}

int GetNumVoroCells(ShatterHandle& h) {
    return h->lattice.voronoi.getNumCells();
}

int GetNumVoroPoints(ShatterHandle& h) {
    return h->lattice.voronoi.getNumPoints();
}

int GetNumVorocellSides(ShatterHandle& h, int cell) {
    const VoroCell* c = liveCell(h, cell);
    return c ? c->getNumSides() : -1;
}

Point3 GetVoroPoint(ShatterHandle& h, int i) {
    return h->lattice.voronoi.getPoint(i);
}

bool GetVoroPoints(ShatterHandle& h, std::vector<Point3>& points) {
    const auto& seeds = h->lattice.voronoi.getPoints();
    points.assign(seeds.begin(), seeds.end());
    return true;
}

bool GetVorocellPoints(ShatterHandle& h, int cell, int side, std::vector<Point3>& points) {
    const VoroCell* c = liveCell(h, cell);
    if (!c || side < 0 || side >= c->getNumSides())
        return false;
    const std::vector<int>& ids = c->getVoroFaces()[static_cast<std::size_t>(side)].vertices;
    // Fewer than two corners make no side, so points is not touched.
    if (ids.size() < 2)
        return false;
    const KXPoint3 seed = c->seedPoint();
    points.resize(ids.size());
    // The ids index the cell's own vertices, which are stored relative to its seed; adding the
    // seed moves them into the lattice's frame.
    for (std::size_t k = 0; k < ids.size(); ++k)
        points[k] = c->getVertices()[static_cast<std::size_t>(ids[k])] + seed;
    return true;
}

bool GetTetracellPoints(ShatterHandle& h, int cell, std::vector<Point3>& points) {
    const Shatter::Lattice& l = h->lattice;
    // The other subtypes have no outline table.
    if (l.subtype != Shatter::kTetraCubes && l.subtype != Shatter::kTetraDensity)
        return false;
    if (cell < 0 || cell >= static_cast<int>(l.borderFaces.size()))
        return false;
    // Here cell numbers an outer side, from 0 to GetNumTetraCells() - 1, and not a cell of the
    // grid.
    const Shatter::LatticeBorderFace& f = l.borderFaces[static_cast<std::size_t>(cell)];
    // The list turns a cell's local corner number into a lattice vertex index. at() throws
    // std::out_of_range if the border face names a place outside the grid.
    const std::vector<int>& corners = l.grid.at(f.x).at(f.y).at(f.z);
    const Outline& outline =
        (l.subtype == Shatter::kTetraCubes ? kCubeOutlines
                                           : kDensityOutlines)[outlineFor(f, l.subtype)];
    points.resize(static_cast<std::size_t>(outline.count));
    for (int k = 0; k < outline.count; ++k) {
        const int v = corners[static_cast<std::size_t>(outline.corners[k])];
        // gridPos is unstretched, so the factor is applied here.
        points[static_cast<std::size_t>(k)] =
            l.vertices[static_cast<std::size_t>(v)].gridPos * l.stretch;
    }
    return true;
}

}  // namespace IKXLattice

namespace IKXFragment {

// Unlike its neighbours, this accepts an empty handle or an engine without output and answers -1.
// The number comes from the record attached to the face, so a face with no such record also gives
// -1.
int GetElementFromFace(ShatterHandle& h, int face) {
    if (!h || !h->output)
        return -1;
    const KXMesh& mesh = *h->output;
    if (face < 0 || face >= mesh.getNumFaces())
        return -1;
    const KXFaceDataMap* data = mesh.getFace(face).findFaceDataMap();
    if (!data)
        return -1;
    Shatter::KXShatterFaceData record;
    data->getFaceData(record);
    return record.elementId;
}

}  // namespace IKXFragment

}  // namespace Kalvex::IKXShatter
