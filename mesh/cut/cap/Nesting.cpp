// Point-in-contour tests and the grouping of contours into outer contours with holes.
#include <algorithm>

#include "mesh/cut/KXCap.h"
#include "mesh/parallel/KXParallel.h"

namespace Kalvex {

KXSegmentSide classifyPoint(const KXPoint2& point, const KXPoint2& a, const KXPoint2& b) {
    const KXPoint2 ab = b - a;
    const KXPoint2 ap = point - a;
    const float g = ap.y * ab.x - ap.x * ab.y;
    if (g > 0.0f)
        return KXSegmentSide::Right;
    if (g < 0.0f)
        return KXSegmentSide::Left;
    if (ap.x * ab.x < 0.0f || ab.y * ap.y < 0.0f)
        return KXSegmentSide::Behind;
    if (ap.x * ap.x + ap.y * ap.y > ab.x * ab.x + ab.y * ab.y)
        return KXSegmentSide::Beyond;
    if (point == a)
        return KXSegmentSide::Origin;
    if (point == b)
        return KXSegmentSide::Destination;
    return KXSegmentSide::Between;
}

int pointInPolygon(const KXContour& contour, const KXPoint2& point) {
    const std::size_t n = contour.size();
    bool odd = false;
    for (std::size_t i = 0; i < n; ++i) {
        const KXPoint2 a = contour[i].pos();
        const KXPoint2 b = contour[(i + 1) % n].pos();
        switch (classifyPoint(point, a, b)) {
            case KXSegmentSide::Right:
                if (a.y < point.y && point.y <= b.y)
                    odd = !odd;
                break;
            case KXSegmentSide::Left:
                if (b.y < point.y && point.y <= a.y)
                    odd = !odd;
                break;
            case KXSegmentSide::Origin:
            case KXSegmentSide::Between:
            case KXSegmentSide::Destination:
                return kPointOnBoundary;
            case KXSegmentSide::Behind:
            case KXSegmentSide::Beyond:
                break;
        }
    }
    return odd ? kPointInside : kPointOutside;
}

bool isClockwise(const KXContour& contour) {
    const std::size_t n = contour.size();
    float s = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const KXContourPoint& a = contour[i];
        const KXContourPoint& b = contour[(i + 1) % n];
        s += (a.y + b.y) * (b.x - a.x);
    }
    return s > 0.0f;
}

namespace {

// A contour lies inside another when none of its points is outside it; boundary points count
// as inside so that loops touching at a vertex still nest.
bool liesInside(const KXContour& inner, const KXContour& outer) {
    return std::none_of(inner.begin(), inner.end(), [&](const KXContourPoint& p) {
        return pointInPolygon(outer, p.pos()) == kPointOutside;
    });
}

void orient(KXContour& contour, bool clockwise) {
    if (isClockwise(contour) != clockwise)
        std::reverse(contour.begin(), contour.end());
}

}  // namespace

// Holes follow the nesting depth, whatever order the contours came in: a contour inside an odd
// number of others is a hole of the nearest enclosing outer contour; every other contour is the
// outside of a polygon of its own. Where the faces along a contour tell which side the solid lies
// on, that decides instead, so that parts which pass through each other are each closed.
bool KXCap::findNesting() {
    const int n = static_cast<int>(contours.size());
    polygons.clear();
    std::vector<SplineDataSortStruct> items(n);
    std::vector<std::vector<char>> inside(n, std::vector<char>(n, 0));  // inside[i][j]: j in i
    for (int i = 0; i < n; ++i) {
        items[i].contour = i;
        for (int j = 0; j < n; ++j) {
            // Two identical loops each hold the other; only the first found counts.
            if (j == i || inside[j][i])
                continue;
            if (liesInside(contours[j], contours[i])) {
                inside[i][j] = 1;
                ++items[i].depth;
            }
        }
    }

    // Most containing first; the contour index breaks ties so that the order is the same on
    // any number of threads.
    std::vector<SplineDataSortStruct*> order(n);
    for (int i = 0; i < n; ++i)
        order[i] = &items[i];
    parallelSort(order, [](const SplineDataSortStruct* a, const SplineDataSortStruct* b) {
        if (a->depth != b->depth)
            return *a < *b;
        return a->contour < b->contour;
    });

    std::vector<int> level(n, 0);  // number of contours around each contour
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            level[j] += inside[i][j];

    // A contour is a hole when the faces along it say so, or, where they do not, when it lies
    // inside an odd number of others. Its owner is the nearest outer contour around it: the one
    // with the highest level, the first in index order on a tie.
    std::vector<char> hole(n, 0);
    for (int j = 0; j < n; ++j) {
        const signed char w = j < static_cast<int>(windings.size()) ? windings[j] : kCapRunsEither;
        hole[j] = w == kCapRunsEither ? level[j] % 2 == 1 : w == kCapRunsClockwise;
    }
    std::vector<int> owner(n, -1);
    for (int j = 0; j < n; ++j) {
        if (!hole[j])
            continue;
        for (int i = 0; i < n; ++i) {
            if (inside[i][j] && !hole[i] && (owner[j] < 0 || level[i] > level[owner[j]]))
                owner[j] = i;
        }
    }

    std::vector<std::vector<unsigned>> holes(n);
    for (int j = 0; j < n; ++j) {
        if (owner[j] >= 0)
            holes[owner[j]].push_back(static_cast<unsigned>(j));
    }

    // Polygons with holes first, then the lone contours, each group in sorted order.
    for (int pass = 0; pass < 2; ++pass) {
        for (const SplineDataSortStruct* item : order) {
            const int p = item->contour;
            if (owner[p] >= 0 || holes[p].empty() != (pass == 1))
                continue;
            // A hole with no outer contour around it keeps the winding its faces ask for.
            orient(contours[p], hole[p] != 0);
            polygons.emplace_back(contours, static_cast<unsigned>(p));
            for (unsigned k : holes[p]) {
                orient(contours[k], true);
                polygons.back().indices.push_back(k);
            }
        }
    }
    return !polygons.empty();
}

}  // namespace Kalvex
