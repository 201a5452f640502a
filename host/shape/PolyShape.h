#pragma once

#include <vector>

#include "host/HostApi.h"
#include "host/geom/Point3.h"

// Steps of MakePolyShape: the shape's own count of points inside each segment, or adaptive.
inline constexpr int PSHAPE_BUILTIN_STEPS = -2;
inline constexpr int PSHAPE_ADAPTIVE_STEPS = -1;

// A run of points joined by straight pieces, closed or open.
class HOST_API PolyLine {
public:
    std::vector<Point3> pts;

    int numPts() const { return static_cast<int>(pts.size()); }
    void Append(const Point3& p) { pts.push_back(p); }
    void Close() { closed_ = true; }
    int IsClosed() const { return closed_ ? 1 : 0; }

private:
    bool closed_ = false;
};

// A shape made of straight pieces only.
class HOST_API PolyShape {
public:
    std::vector<PolyLine> lines;

    int numLines() const { return static_cast<int>(lines.size()); }
    PolyLine& NewLine() { return lines.emplace_back(); }
};
