/*
 * Checks how loose cap loops are sorted into outer contours and their holes, and the two plane
 * tests for points against a contour and against a segment. The nesting tests build loops with
 * square, hand them to a KXCap through contours, run findNesting and then read polygons, where
 * contour 0 is the outer loop and later ones are its holes. Loops are recognised by vertex ids, so
 * the squares within one test need id ranges that do not overlap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "mesh/cut/KXCap.h"

namespace Kalvex {
namespace {

// A square contour of half-width r about the origin, counter-clockwise unless asked otherwise.
KXContour square(float r, int firstVertex, bool clockwise = false) {
    const float xs[4] = {-r, r, r, -r};
    const float ys[4] = {-r, -r, r, r};
    KXContour c;
    for (int i = 0; i < 4; ++i) {
        KXContourPoint p(firstVertex + i);
        p.x = xs[i];
        p.y = ys[i];
        c.push_back(p);
    }
    if (clockwise)
        std::reverse(c.begin(), c.end());
    return c;
}

// Which contour (by its first vertex) holds which holes (by theirs).
std::vector<std::vector<int>> shape(const KXCap& cap) {
    // The smallest id names a loop because turning it round moves its first vertex but keeps its
    // ids: 0 1 2 3 reversed starts at 3, yet still gives 0.
    std::vector<std::vector<int>> out;
    for (const KXCapPolygon& p : cap.polygons) {
        std::vector<int> ids;
        for (std::size_t k = 0; k < p.size(); ++k)
            ids.push_back(
                std::min_element(p.contour(k).begin(), p.contour(k).end(), [](auto& a, auto& b) {
                    return a.vertex < b.vertex;
                })->vertex);
        out.push_back(ids);
    }
    return out;
}

TEST(CapNesting, PointAgainstContour) {
    // The point (-3, 1) is level with the top side, so a test that counts crossings along y = 1
    // meets a whole side there and must still answer outside.
    const KXContour c = square(1.0f, 0);
    struct Case {
        KXPoint2 p;
        int expected;
    } cases[] = {{{0.0f, 0.0f}, kPointInside},      {{2.0f, 0.0f}, kPointOutside},
                 {{1.0f, 1.0f}, kPointOnBoundary},  {{1.0f, 0.2f}, kPointOnBoundary},
                 {{0.0f, -1.0f}, kPointOnBoundary}, {{-3.0f, 1.0f}, kPointOutside},
                 {{0.99f, 0.99f}, kPointInside}};
    for (const Case& k : cases)
        EXPECT_EQ(pointInPolygon(c, k.p), k.expected) << k.p.x << ", " << k.p.y;
    EXPECT_FALSE(isClockwise(c));
    EXPECT_TRUE(isClockwise(square(1.0f, 0, true)));
}

TEST(CapNesting, SegmentClassification) {
    // The segment runs along +x, and the +y side of it is the one reported as Right.
    const KXPoint2 a(0, 0), b(2, 0);
    EXPECT_EQ(classifyPoint({1, 1}, a, b), KXSegmentSide::Right);
    EXPECT_EQ(classifyPoint({1, -1}, a, b), KXSegmentSide::Left);
    EXPECT_EQ(classifyPoint({-1, 0}, a, b), KXSegmentSide::Behind);
    EXPECT_EQ(classifyPoint({3, 0}, a, b), KXSegmentSide::Beyond);
    EXPECT_EQ(classifyPoint(a, a, b), KXSegmentSide::Origin);
    EXPECT_EQ(classifyPoint(b, a, b), KXSegmentSide::Destination);
    EXPECT_EQ(classifyPoint({1, 0}, a, b), KXSegmentSide::Between);
}

// Pipes inside pipes: four squares one inside the next give two rings, whatever order the
// loops were found in; outer contours turn counter-clockwise and holes clockwise.
TEST(CapNesting, HolesFollowDepthInAnyOrder) {
    std::vector<int> order(4);
    std::iota(order.begin(), order.end(), 0);
    do {
        KXCap cap;
        // Loop k has half-width 4 - k and starts with the winding opposite to the one it must end
        // with, so findNesting has to turn all four.
        for (int k : order)
            cap.contours.push_back(square(4.0f - k, 10 * k, k % 2 == 0));
        ASSERT_TRUE(cap.findNesting());
        auto got = shape(cap);
        // The order of the polygons may follow the input order, so only that is sorted; the ids
        // inside a polygon stay outer first.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, (std::vector<std::vector<int>>{{0, 10}, {20, 30}}));
        for (const KXCapPolygon& p : cap.polygons) {
            ASSERT_EQ(p.size(), 2u);
            EXPECT_FALSE(isClockwise(p.contour(0)));
            EXPECT_TRUE(isClockwise(p.contour(1)));
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(CapNesting, SideBySideAndTouchingLoops) {
    KXCap cap;
    KXContour left = square(1.0f, 0, true);
    KXContour right = square(1.0f, 4);
    for (KXContourPoint& p : right)
        p.x += 2.0f;  // shares the side x = 1 with the left square
    cap.contours = {left, right};
    ASSERT_TRUE(cap.findNesting());
    ASSERT_EQ(cap.polygons.size(), 2u);
    for (const KXCapPolygon& p : cap.polygons) {
        EXPECT_EQ(p.size(), 1u);
        EXPECT_FALSE(isClockwise(p.contour(0)));
    }
    KXCap empty;
    EXPECT_FALSE(empty.findNesting());
}

}  // namespace
}  // namespace Kalvex
