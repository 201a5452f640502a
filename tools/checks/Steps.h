#pragma once

#include <vector>

#include "tools/checks/Judge.h"

// The judge's steps, each adding what it finds to the verdict.
namespace checks::steps {

// What the steps learn of each piece, for the steps after them.
struct PieceFacts {
    std::vector<int> shellOf;  // per triangle: its connected part within the piece
    std::vector<std::vector<Tri>> shells;
    std::vector<bool> zeroArea;  // per triangle
    bool edgesSound = true;
    bool pinched = false;  // a vertex joins several fans
    bool inverted = false;
    bool crossesItself = false;
    // A closed, outward piece whose interior is well defined, so that overlaps can be judged.
    bool solid() const { return edgesSound && !inverted; }
};

// Edges with other than one face each way, vertices joining several fans, and each piece's
// shells.
void checkTopology(const Fracture& f, bool byDirection, std::vector<PieceFacts>& facts, Verdict& v);
// Triangles with collinear corners.
void checkZeroArea(const Fracture& f, std::vector<PieceFacts>& facts, Verdict& v);
// Shells wound inward or of no volume; a cavity is a shell wound inward inside another.
void checkWinding(const Fracture& f, std::vector<PieceFacts>& facts, Verdict& v);
// The older rule: pieces whose whole volume is negative beyond the rounding of the total.
void checkWholeVolumes(const Fracture& f, std::vector<PieceFacts>& facts, Verdict& v);
// Faces of a piece that cross, and pieces whose interiors meet.
void checkCrossings(const Fracture& f, std::vector<PieceFacts>& facts, Verdict& v);
// Damage: kept pieces that are no piece of the undamaged run.
void checkKeptPieces(const Fracture& f, const Fracture& undamaged, Verdict& v);

// "piece NAME (index I)" for the examples.
std::string pieceLabel(const Fracture& f, int piece);
std::string pointText(const Point& p);
void note(Finding& finding, const std::string& example, int count = 1);

}  // namespace checks::steps
