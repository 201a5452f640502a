#pragma once

#include <vector>

#include "host/HostApi.h"
#include "host/geom/Matrix3.h"
#include "host/win32/WinTypes.h"

// A pixel position in a viewport.
class IPoint2 {
public:
    int x = 0, y = 0;
    IPoint2() = default;
    constexpr IPoint2(int px, int py) : x(px), y(py) {}
    bool operator==(const IPoint2&) const = default;
};

// Render limits.
inline constexpr DWORD GW_WIREFRAME = 0x1;
inline constexpr DWORD GW_ILLUM = 0x2;
inline constexpr DWORD GW_FLAT = 0x4;
inline constexpr DWORD GW_Z_BUFFER = 0x20;
inline constexpr DWORD GW_PICK = 0x40000;
inline constexpr DWORD GW_EDGES_ONLY = 0x200000;

// Colour slots.
enum ColorType { LINE_COLOR = 0, FILL_COLOR = 1, TEXT_COLOR = 2, CLEAR_COLOR = 3 };

enum MarkerType {
    POINT_MRKR,
    HOLLOW_BOX_MRKR,
    PLUS_SIGN_MRKR,
    ASTERISK_MRKR,
    X_MRKR,
    BIG_BOX_MRKR,
    CIRCLE_MRKR,
    TRIANGLE_MRKR,
    DIAMOND_MRKR,
    SM_HOLLOW_BOX_MRKR,
    SM_CIRCLE_MRKR,
    SM_TRIANGLE_MRKR,
    SM_DIAMOND_MRKR,
    DOT_MRKR,
    SM_DOT_MRKR,
    BOX2_MRKR,
};

// Hit regions.
inline constexpr int POINT_RGN = 0x1;
inline constexpr int RECT_RGN = 0x2;
inline constexpr int CIRCLE_RGN = 0x4;
inline constexpr int HITTYPE_POINT = 1;
inline constexpr int HITTYPE_BOX = 2;
inline constexpr int HITTYPE_CIRCLE = 3;
inline constexpr int HIT_ABORTONHIT = 1 << 3;

class HOST_API HitRegion {
public:
    int type = POINT_RGN;
    int crossing = TRUE;  // a region that only touches an item hits it
    int epsilon = 0;
    IPoint2 pt;
    RECT rect;
    int radius = 0;
};

// Fills hr from a hit test's arguments: a point with a pick distance, a box or a circle.
HOST_API void MakeHitRegion(HitRegion& hr, int type, int crossing, int epsi, IPoint2* p);

class HOST_API Material {
public:
    Point3 Kd{0.5f, 0.5f, 0.5f};
};

// What one draw call left in a graphics window, in world space.
struct DrawnLine {
    Point3 a, b;
    Point3 color;
};
struct DrawnMarker {
    Point3 p;
    MarkerType type;
    Point3 color;
};

// The graphics window of a viewport. It keeps every line and marker drawn, in world space, and
// in pick mode (GW_PICK among the render limits) tests them against the hit region instead.
// The view is orthographic: a view matrix from world to view space, then pixels per unit.
class HOST_API GraphicsWindow {
public:
    GraphicsWindow();

    void setTransform(const Matrix3& tm) { tm_ = tm; }
    void setRndLimits(DWORD limits) { limits_ = limits; }
    DWORD getRndLimits() const { return limits_; }
    void setColor(ColorType t, float r, float g, float b);
    void setColor(ColorType t, const Point3& c) { setColor(t, c.x, c.y, c.z); }
    Point3 getColor(ColorType t = LINE_COLOR) const { return colors_[t]; }
    Material* getMaterial() { return &material_; }

    void segment(Point3* xyz, int vis);
    void polyline(int ct, Point3* xyz, Point3* rgb, int closed, int* es);
    void marker(Point3* xyz, MarkerType type);
    void text(Point3*, const MCHAR*) {}

    // Hit testing.
    void setHitRegion(HitRegion* hr) { hitRegion_ = hr ? *hr : HitRegion(); }
    void clearHitCode() {
        hit_ = false;
        hitDistance_ = 1e30f;
    }
    BOOL checkHitCode() const { return hit_; }
    float getHitDistance() const { return hitDistance_; }
    // Tests one segment given in the window's object space; records a hit.
    bool hitSegment(const Point3& a, const Point3& b);
    bool hitPoint(const Point3& p);

    // The view.
    void setViewMatrix(const Matrix3& worldToView) { view_ = worldToView; }
    const Matrix3& getViewMatrix() const { return view_; }
    void setZoom(float pixelsPerUnit) { zoom_ = pixelsPerUnit; }
    float getZoom() const { return zoom_; }
    void setSize(int w, int h) { width_ = w, height_ = h; }
    int getWinSizeX() const { return width_; }
    int getWinSizeY() const { return height_; }
    // World point to pixel, and pixel to a point of the view plane through the world origin.
    IPoint2 worldToScreen(const Point3& world) const;
    float screenX(const Point3& world) const;
    float screenY(const Point3& world) const;

    const std::vector<DrawnLine>& lines() const { return lines_; }
    const std::vector<DrawnMarker>& markers() const { return markers_; }
    void clearDrawn() {
        lines_.clear();
        markers_.clear();
    }

private:
    bool picking() const { return (limits_ & GW_PICK) != 0; }
    bool hitScreenSegment(float ax, float ay, float bx, float by);

    Matrix3 tm_, view_;
    float zoom_ = 1.0f;
    int width_ = 640, height_ = 480;
    DWORD limits_ = GW_WIREFRAME | GW_Z_BUFFER;
    Point3 colors_[4];
    Material material_;
    HitRegion hitRegion_;
    bool hit_ = false;
    float hitDistance_ = 1e30f;
    std::vector<DrawnLine> lines_;
    std::vector<DrawnMarker> markers_;
};
