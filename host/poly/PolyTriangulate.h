#pragma once

#include <vector>

#include "host/HostApi.h"
#include "host/geom/Point3.h"

// Triangles of a polygon given by its corners in order, as corner index triples. Concave
// polygons are cut by ear clipping in the polygon's own plane; a polygon too degenerate to show
// an ear is closed as a fan from its remaining corners.
HOST_API std::vector<int> TriangulatePolygon(const std::vector<Point3>& corners);
