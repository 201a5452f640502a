#pragma once

#include <array>
#include <string>
#include <vector>

class Mesh;

// A fracture as the judge sees it: points in double precision, as the file says them, and
// pieces of triangles over those points.
namespace checks {

using Point = std::array<double, 3>;
using Tri = std::array<int, 3>;

struct Piece {
    std::string name;
    std::vector<Tri> tris;
};

struct Fracture {
    std::vector<Point> points;
    std::vector<Piece> pieces;
};

// One piece per "o" block that holds faces (faces before any "o" line form a block of their
// own); polygons become fans. Coordinates are read as doubles, so nothing is rounded on the
// way in. Throws std::runtime_error with the file and line on a malformed file.
Fracture readFracture(const std::string& path);
// One piece per connected part (by shared vertex index) of each piece; a part wound inward
// inside another is that part's cavity and joins it.
Fracture splitParts(const Fracture& fracture);
// The faces of a host mesh grouped into pieces; faces whose group is negative are left out.
Fracture fromMesh(const Mesh& mesh, const std::vector<int>& faceGroup);
// Signed volume of all triangles of all pieces; positive for outward winding.
double totalVolume(const Fracture& fracture);
double pieceVolume(const Fracture& fracture, const Piece& piece);

}  // namespace checks
