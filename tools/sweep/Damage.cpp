/*
 * Spoils a mesh with one to three random damages. Each damage is a function that edits the soup in
 * place, and damage() picks them from the table kHarms. They stack: a later one works on whatever
 * the earlier ones left, so none may count on a closed or even a tidy mesh.
 */
#include "tools/sweep/Damage.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/sweep/Shapes.h"

namespace sweep {
namespace {

// Needs at least one triangle, as the range would otherwise end at -1; damage() stops before that
// can happen.
int anyTri(Soup& s, Random& rng) {
    return between(rng, 0, static_cast<int>(s.tris.size()) - 1);
}
int anyPoint(Soup& s, Random& rng) {
    return between(rng, 0, static_cast<int>(s.points.size()) - 1);
}
double size(const Soup& s) {
    Vec lo, hi;
    s.lowHigh(lo, hi);
    // The floor keeps the size above zero when all points coincide.
    return std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2], 1e-30});
}

void holes(Soup& s, Random& rng) {
    // The count is drawn once, from the size at the start: 12 triangles lose one or two. A lone
    // triangle may be gone before the count runs out, hence the second test.
    for (int n = between(rng, 1, 1 + static_cast<int>(s.tris.size()) / 8); n > 0 && !s.tris.empty();
         --n)
        s.tris.erase(s.tris.begin() + anyTri(s, rng));
}

void duplicates(Soup& s, Random& rng) {
    for (int n = between(rng, 1, 8); n > 0; --n) {
        // A copy, so that turning it round leaves the original face as it was.
        Tri t = s.tris[anyTri(s, rng)];
        if (chance(rng, 0.5))
            std::swap(t[1], t[2]);
        s.tris.push_back(t);
    }
}

void degenerate(Soup& s, Random& rng) {
    for (int n = between(rng, 1, 8); n > 0; --n) {
        const int a = anyPoint(s, rng), b = anyPoint(s, rng);
        if (chance(rng, 0.5)) {
            s.tris.push_back({a, a, b});
        } else {
            // A sliver whose third corner lies on the line of the other two.
            const Vec& p = s.points[a];
            const Vec& q = s.points[b];
            // Values below 0 or above 1 put the third corner beyond an end of the segment; 0.5
            // puts it in the middle.
            const double t = uniform(rng, -0.5, 1.5);
            // The new point is worked out before push_back may move the array; p and q must not be
            // used after it.
            s.points.push_back(
                {p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1]), p[2] + t * (q[2] - p[2])});
            s.tris.push_back({a, b, static_cast<int>(s.points.size()) - 1});
        }
    }
}

void flips(Soup& s, Random& rng) {
    // Flipping all faces turns the whole mesh inside out but leaves it consistent; flipping about
    // one in ten breaks the agreement between neighbours.
    const bool all = chance(rng, 0.3);
    for (Tri& t : s.tris)
        if (all || chance(rng, 0.1))
            std::swap(t[1], t[2]);
}

void jitter(Soup& s, Random& rng) {
    const double amount = size(s) * uniform(rng, 0.01, 0.3);
    // Moves points, not triangle corners, so faces that share a point stay joined while they may
    // come to cross each other.
    for (Vec& p : s.points)
        for (double& x : p)
            x += uniform(rng, -amount, amount);
}

void overlap(Soup& s, Random& rng) {
    Vec lo, hi;
    s.lowHigh(lo, hi);
    Vec mid{(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2};
    const double r = size(s) * uniform(rng, 0.1, 0.6);
    s.append(chance(rng, 0.5)
                 ? sphere(mid, r, 10, 6)
                 : box({mid[0], mid[1], mid[2]}, {mid[0] + r, mid[1] + r, mid[2] + r}));
}

// Two boxes that share only an edge or a corner: closed by count, not a manifold.
void touching(Soup& s, Random& rng) {
    Vec lo, hi;
    s.lowHigh(lo, hi);
    const double r = size(s) * 0.3;
    // Starts at the upper x and y of the bounds. From lo[2] it runs along the upright edge of a
    // box, from hi[2] it meets just the corner.
    Soup other =
        box({hi[0], hi[1], chance(rng, 0.5) ? lo[2] : hi[2]}, {hi[0] + r, hi[1] + r, hi[2] + r});
    s.append(other);
}

void welds(Soup& s, Random& rng) {
    for (int n = between(rng, 1, 6); n > 0; --n) {
        // Both draws may give the same point, which changes nothing. A triangle that held both
        // points is left with a repeated corner.
        const int from = anyPoint(s, rng), to = anyPoint(s, rng);
        for (Tri& t : s.tris)
            for (int& v : t)
                if (v == from)
                    v = to;
    }
}

void strays(Soup& s, Random& rng) {
    // No triangle refers to the added points, so the surface stays the same.
    for (int n = between(rng, 1, 20); n > 0; --n)
        s.points.push_back(s.points[anyPoint(s, rng)]);
    const int extra = between(rng, 1, 20);
    Vec lo, hi;
    s.lowHigh(lo, hi);
    for (int n = 0; n < extra; ++n)
        s.points.push_back({uniform(rng, lo[0], hi[0] + 1), uniform(rng, lo[1], hi[1] + 1),
                            uniform(rng, lo[2], hi[2] + 1)});
}

void garbage(Soup& s, Random& rng) {
    for (int n = between(rng, 1, 40); n > 0; --n)
        s.tris.push_back({anyPoint(s, rng), anyPoint(s, rng), anyPoint(s, rng)});
}

void tiny(Soup& s, Random& rng) {
    // Drawing the exponent spreads the scales evenly over the powers of ten, here from 0.000001 to
    // 0.01.
    s.transform(std::pow(10.0, uniform(rng, -6, -2)), {0, 0, 0});
}
void huge(Soup& s, Random& rng) {
    s.transform(std::pow(10.0, uniform(rng, 2, 5)), {0, 0, 0});
}
void far(Soup& s, Random& rng) {
    // Near 1000000, neighbouring 32-bit floats are 0.0625 apart, so fine detail is lost at this
    // distance.
    const double d = std::pow(10.0, uniform(rng, 3, 6));
    s.transform(1.0, {d, -d * uniform(rng, 0, 1), d * uniform(rng, -1, 1)});
}

struct Harm {
    const char* name;
    void (*apply)(Soup&, Random&);
};

// damage() takes the range of its draw from the table's size, so a new row is picked up without
// further change.
constexpr Harm kHarms[] = {
    {"holes", holes},
    {"duplicated faces", duplicates},
    {"degenerate faces", degenerate},
    {"flipped faces", flips},
    {"jittered", jitter},
    {"self-intersecting", overlap},
    {"touching", touching},
    {"welded corners", welds},
    {"stray vertices", strays},
    {"random faces", garbage},
    {"tiny", tiny},
    {"huge", huge},
    {"far from its pivot", far},
};

}  // namespace

// Leaves soup and what untouched when it returns false. True means that damage was applied, even
// if it happened to change nothing.
bool damage(Soup& soup, Random& rng, std::string& what) {
    if (soup.tris.empty() || chance(rng, 0.35))
        return false;
    for (int n = between(rng, 1, 3); n > 0; --n) {
        const Harm& harm = kHarms[between(rng, 0, static_cast<int>(std::size(kHarms)) - 1)];
        harm.apply(soup, rng);
        what += what.empty() ? "" : ", ";
        what += harm.name;
        // The next damage would have nothing to pick from.
        if (soup.tris.empty() || soup.points.empty())
            break;
    }
    return true;
}

}  // namespace sweep
