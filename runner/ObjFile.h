#pragma once

#include <string>
#include <vector>

#include "host/mesh/Mesh.h"

// Wavefront OBJ files in and out.
namespace runner {

// Reads a mesh with its UVs (channel 1), normals and smoothing groups; polygons become fans of
// triangles with hidden diagonals; faces before any "s" line get group 1. Throws StepError.
// With faceObject, each triangle's object ("o" block) is appended there, counting from 0 over
// the blocks that hold faces.
Mesh ReadObj(const std::string& path, std::vector<int>* faceObject = nullptr);

// One spline as a polyline; a closed one ends on its first point again.
struct ObjPolyline {
    std::vector<Point3> points;
    bool closed = false;
};

// What one node contributes to an output file, already in world space.
struct ObjObject {
    std::string name;
    const Mesh* mesh = nullptr;
    Matrix3 tm;  // object to world
    std::vector<std::pair<Point3, Point3>> lines;
    std::vector<Point3> markers;
    std::vector<ObjPolyline> polylines;
};

// Writes the objects to a temporary file beside path and renames it over path, so a failure
// leaves any earlier file as it was. Throws StepError.
void WriteObj(const std::string& path, const std::vector<ObjObject>& objects);

}  // namespace runner
