#pragma once

#include "host/geom/Box3.h"
#include "host/viewport/Graphics.h"

// Something that takes polylines point by point: drawing, hit testing or measuring.
class HOST_API PolyLineProc {
public:
    virtual ~PolyLineProc();
    // One open polyline of n points.
    virtual int proc(Point3* p, int n) = 0;
    virtual void SetLineColor(float, float, float) {}
};

// Draws into a graphics window, in its current transform and line colour.
class HOST_API DrawLineProc : public PolyLineProc {
public:
    explicit DrawLineProc(GraphicsWindow* gw) : gw_(gw) {}
    int proc(Point3* p, int n) override;
    void SetLineColor(float r, float g, float b) override;

private:
    GraphicsWindow* gw_;
};

// Collects the box of every point it is given, transformed when a matrix is set.
class HOST_API BoxLineProc : public PolyLineProc {
public:
    BoxLineProc() = default;
    explicit BoxLineProc(Matrix3* m) : tm_(m ? *m : Matrix3()) {}
    int proc(Point3* p, int n) override;
    Box3& Box() { return box_; }

private:
    Matrix3 tm_;
    Box3 box_;
};

// The host's mark of a sub-object centre: three axis lines through the box's centre, each a
// fifth of the box's largest width long.
HOST_API void DrawCenterMark(PolyLineProc& lp, Box3& box);
