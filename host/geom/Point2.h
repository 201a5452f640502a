#pragma once

// The host's two-component float point.
class Point2 {
public:
    float x = 0.0f, y = 0.0f;
    Point2() = default;
    constexpr Point2(float px, float py) : x(px), y(py) {}
    bool operator==(const Point2&) const = default;
};
