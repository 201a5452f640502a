/*
 * Builds closed triangle meshes as a list of points and triangles that index them, wound so that
 * their normals point out of the solid. Box and sphere list their triangles directly, while torus
 * and tube bend a wrapped grid into shape. soundShape picks one and draws its measurements from
 * ranges that keep the surfaces from touching or crossing. The builders do not check their
 * arguments, so other callers must keep to such ranges too.
 */
#include "tools/sweep/Shapes.h"

#include <cmath>
#include <numbers>

namespace sweep {
namespace {

// Swapping two corners reverses a triangle's normal, so a solid becomes the wall of a cavity.
void flip(Soup& soup) {
    for (Tri& t : soup.tris)
        std::swap(t[1], t[2]);
}

// A grid of quads over (u, v) in [0, 1]², wrapped in u and optionally in v; the point function
// gives each grid point a place. Quads are wound so that u then v turns outward.
template <class Place>
Soup grid(int nu, int nv, bool wrapV, Place place) {
    Soup s;
    // When v wraps, the last row of quads closes onto row 0; otherwise it needs a row of points of
    // its own.
    const int rows = wrapV ? nv : nv + 1;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < nu; ++i)
            s.points.push_back(place(double(i) / nu, double(j) / nv));
    // With nu = 8, column 8 becomes column 0, so the seam reuses points and leaves no open edge.
    auto at = [&](int i, int j) { return (j % rows) * nu + (i % nu); };
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            // The two triangles run along their shared diagonal in opposite directions, as
            // neighbours in a closed mesh must.
            s.tris.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
            s.tris.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
        }
    return s;
}

constexpr double kTau = 2.0 * std::numbers::pi;

}  // namespace

// Needs lo below hi on all three axes; with one axis swapped the box would be inside out.
Soup box(const Vec& lo, const Vec& hi) {
    Soup s;
    // The bits of i choose the upper end in x, y and z: corner 5 is high x, low y, high z.
    for (int i = 0; i < 8; ++i)
        s.points.push_back({i & 1 ? hi[0] : lo[0], i & 2 ? hi[1] : lo[1], i & 4 ? hi[2] : lo[2]});
    // Two triangles a side, in the order low z, high z, low y, high y, low x, high x.
    s.tris = {{0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}, {0, 1, 5}, {0, 5, 4},
              {2, 6, 7}, {2, 7, 3}, {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}};
    return s;
}

// One point for each pole and stacks - 1 rings between them: 8 slices and 5 stacks give 34 points
// and 64 triangles. Needs at least 3 slices and 2 stacks.
Soup sphere(const Vec& c, double r, int slices, int stacks) {
    Soup s;
    s.points.push_back({c[0], c[1], c[2] - r});
    for (int j = 1; j < stacks; ++j) {
        const double phi = std::numbers::pi * j / stacks - std::numbers::pi / 2;
        for (int i = 0; i < slices; ++i) {
            const double theta = kTau * i / slices;
            s.points.push_back({c[0] + r * std::cos(phi) * std::cos(theta),
                                c[1] + r * std::cos(phi) * std::sin(theta),
                                c[2] + r * std::sin(phi)});
        }
    }
    const int top = static_cast<int>(s.points.size());
    s.points.push_back({c[0], c[1], c[2] + r});
    // Rings count from 1, as point 0 is the lower pole: with 8 slices, ring 2 starts at point 9,
    // and slice 8 wraps back to it.
    auto at = [&](int i, int j) { return 1 + (j - 1) * slices + (i % slices); };
    for (int i = 0; i < slices; ++i) {
        // The two fans run round in opposite senses, so that the lower one faces down and the
        // upper one up.
        s.tris.push_back({0, at(i + 1, 1), at(i, 1)});
        s.tris.push_back({top, at(i, stacks - 1), at(i + 1, stacks - 1)});
    }
    for (int j = 1; j + 1 < stacks; ++j)
        for (int i = 0; i < slices; ++i) {
            s.tris.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
            s.tris.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
        }
    return s;
}

// major must exceed minor, or the ring radius reaches zero and the surface runs through itself.
Soup torus(double major, double minor, int around, int tubeSides) {
    return grid(around, tubeSides, true, [&](double u, double v) {
        const double a = kTau * u, b = kTau * v;
        const double ring = major + minor * std::cos(b);
        return Vec{ring * std::cos(a), ring * std::sin(a), minor * std::sin(b)};
    });
}

Soup tube(double inner, double outer, double height, int around) {
    // The cross-section walked outward-first: bottom out, top out, top in, bottom in.
    const double rs[4] = {outer, outer, inner, inner};
    const double zs[4] = {0.0, height, height, 0.0};
    return grid(around, 4, true, [&](double u, double v) {
        // v arrives as j / 4, so rounding recovers the whole number j and picks the corner of the
        // cross-section.
        const int k = static_cast<int>(std::lround(v * 4)) % 4;
        const double a = kTau * u;
        return Vec{rs[k] * std::cos(a), rs[k] * std::sin(a), zs[k]};
    });
}

Soup hollowBox(double outer, double inner) {
    Soup s = box({-outer, -outer, -outer}, {outer, outer, outer});
    Soup cavity = box({-inner, -inner, -inner}, {inner, inner, inner});
    // The cavity's faces must point into the empty space, so that its volume is taken away:
    // half-sizes 2 and 0.5 leave 64 - 1 = 63.
    flip(cavity);
    s.append(cavity);
    return s;
}

Soup soundShape(Random& rng, std::string& name) {
    switch (between(rng, 0, 8)) {
        case 0:
            name = "box";
            return box({-uniform(rng, 0.5, 3), -1, -uniform(rng, 0.2, 2)},
                       {uniform(rng, 0.5, 3), 1, uniform(rng, 0.2, 2)});
        case 1:
            name = "sphere";
            return sphere({0, 0, 0}, uniform(rng, 0.5, 5), between(rng, 6, 24),
                          between(rng, 4, 16));
        case 2:
            name = "torus";
            return torus(3.0, uniform(rng, 0.3, 1.5), between(rng, 8, 32), between(rng, 4, 12));
        case 3:
            name = "thin pane";
            return box({-5, -5, 0}, {5, 5, uniform(rng, 0.01, 0.1)});
        case 4:
            name = "box with small cavity";
            return hollowBox(2.0, uniform(rng, 0.05, 1.5));
        case 5: {
            name = "pipes inside pipes";
            // The gaps between the walls hold even with the fewest sides: an 8-sided wall of
            // radius 3 comes as near as 2.77 to the axis, still outside the next tube's 2.5.
            Soup s = tube(3.0, 4.0, 6.0, between(rng, 8, 32));
            s.append(tube(1.5, 2.5, 6.0, between(rng, 8, 32)));
            s.append(tube(0.2, 1.0, 6.0, between(rng, 8, 32)));
            return s;
        }
        case 6: {
            name = "scattered islands";
            Soup s;
            for (int i = between(rng, 2, 30); i > 0; --i) {
                const Vec c{uniform(rng, -20, 20), uniform(rng, -20, 20), uniform(rng, -20, 20)};
                const double r = uniform(rng, 0.1, 1.0);
                // Far apart enough not to touch: each in its own cell of a coarse grid.
                const Vec cell{std::round(c[0] / 2.5) * 2.5, std::round(c[1] / 2.5) * 2.5,
                               std::round(c[2] / 2.5) * 2.5};
                // Solids reach at most 1.0 from their centre and grid centres are 2.5 apart, so a
                // point within 1.2 on all axes belongs to a solid already in this cell. Such a
                // draw is skipped, so there may be fewer islands than draws, but the first is
                // always placed.
                bool taken = false;
                for (const Vec& p : s.points)
                    taken = taken ||
                            (std::fabs(p[0] - cell[0]) < 1.2 && std::fabs(p[1] - cell[1]) < 1.2 &&
                             std::fabs(p[2] - cell[2]) < 1.2);
                if (!taken)
                    s.append(chance(rng, 0.5) ? sphere(cell, r, 8, 5)
                                              : box({cell[0] - r, cell[1] - r, cell[2] - r},
                                                    {cell[0] + r, cell[1] + r, cell[2] + r}));
            }
            return s;
        }
        case 7: {
            name = "box far from its pivot";
            const double far = uniform(rng, 100, 1000);
            return box({far, far, -far}, {far + uniform(rng, 1, 10), far + 5, -far + 5});
        }
        default: {
            name = "torus far from its pivot";
            Soup s = torus(3.0, 1.0, 24, 8);
            // Scale 1 leaves the size alone; the offset moves the torus far from the origin
            // compared with its width of 8.
            s.transform(1.0, {500, -300, 200});
            return s;
        }
    }
}

}  // namespace sweep
