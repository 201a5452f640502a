/*
 * Draws random engine settings, writes them into the handle and records them as name=value text
 * for the report. On the way it sets flags in Drawn that tell the caller how strictly the result
 * can be judged. A Writer carries the handle and the record through the stages for lattice, gizmo,
 * clean-up and clusters. The stages share one generator, so their order is part of what a seed
 * means.
 */
#include "tools/sweep/Settings.h"

#include <cmath>

#include "host/geom/Matrix3.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;
using Kalvex::IKXShatter::ShatterHandle;

namespace sweep {
namespace {

constexpr int kTetra = 0;
constexpr int kVoronoi = 1;
// Written to the engine as they are, so the gap before 4 has to stay.
constexpr int kIrregular = 0, kCustom = 1, kRadial = 2, kUniform = 4;
// The engine's default distance tolerance.
constexpr double kCutTolerance = 1e-3;

// Holds references, so it must not outlive the handle or the record. The named helpers both set
// and note a value, which keeps the report in step with the engine; whoever calls set directly
// must add the note.
struct Writer {
    ShatterHandle& h;
    Drawn& drawn;

    // The type of value selects the setParam instance, which is why real() narrows its double to
    // float first. The index addresses one entry of a parameter that holds several.
    template <class T>
    void set(int id, const T& value, int index = 0) {
        Interval valid = FOREVER;
        IKXShatter::IKXParams::setParam<T>(h, id, 0, value, valid, index);
    }
    void integer(int id, int value, const char* name) {
        set(id, value);
        note(name, std::to_string(value));
    }
    void real(int id, double value, const char* name) {
        set(id, static_cast<float>(value));
        // to_string prints six decimals, so a weld of 0.0001 is reported as 0.000100.
        note(name, std::to_string(value));
    }
    void point(int id, const Point3& p, const char* name) {
        set(id, p);
        note(name, std::to_string(p.x) + "/" + std::to_string(p.y) + "/" + std::to_string(p.z));
    }
    void note(const char* name, const std::string& value) {
        drawn.text += drawn.text.empty() ? "" : " ";
        drawn.text += std::string(name) + "=" + value;
    }
};

Point3 toPoint(const Vec& v) {
    return Point3(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
}

// Seed points that cut along the mesh's own features: on a grid, on its vertices and the
// midpoints of its edges, repeated, and outside its box.
void customPoints(Writer& w, const Soup& soup, Random& rng) {
    std::vector<Vec> points;
    Vec lo, hi;
    soup.lowHigh(lo, hi);
    const int kind = between(rng, 0, 3);
    if (kind == 0) {
        // Gives (n + 1) cubed points, from 8 to 125, the outermost lying exactly on the faces of
        // the bounding box.
        const int n = between(rng, 1, 4);
        for (int i = 0; i <= n; ++i)
            for (int j = 0; j <= n; ++j)
                for (int k = 0; k <= n; ++k)
                    points.push_back({lo[0] + (hi[0] - lo[0]) * i / n,
                                      lo[1] + (hi[1] - lo[1]) * j / n,
                                      lo[2] + (hi[2] - lo[2]) * k / n});
    } else if (kind == 1 && !soup.points.empty()) {
        for (int n = between(rng, 1, 40); n > 0; --n) {
            // The two points are drawn independently, so they need not share an edge; the same
            // point drawn twice yields itself.
            const Vec& a = soup.points[between(rng, 0, static_cast<int>(soup.points.size()) - 1)];
            const Vec& b = soup.points[between(rng, 0, static_cast<int>(soup.points.size()) - 1)];
            points.push_back(chance(rng, 0.5)
                                 ? a
                                 : Vec{(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2});
        }
    } else {
        // Also serves kind 1 when the soup has no points. Each axis reaches one span past both
        // ends, so bounds of 0 to 2 give -2 to 4, and about one point in 27 lands inside the box.
        for (int n = between(rng, 1, 40); n > 0; --n) {
            Vec p;
            for (int k = 0; k < 3; ++k) {
                const double span = hi[k] - lo[k];
                p[k] = uniform(rng, lo[k] - span, hi[k] + span);
            }
            points.push_back(p);
        }
    }
    // An exact repeat of the first seed, which leaves no plane between the two.
    if (chance(rng, 0.3) && !points.empty())
        points.push_back(points.front());
    const int count = static_cast<int>(points.size());
    // The count comes first, so that the entries written by index below lie within it.
    IKXShatter::IKXParams::setCount<Point3>(w.h, kParamVoronoiCustomPoints, count);
    for (int i = 0; i < count; ++i)
        w.set(kParamVoronoiCustomPoints, toPoint(points[i]), i);
    // Kind, then count: custom=0:27 is a grid with n = 2 and no repeated seed.
    w.note("custom", std::to_string(kind) + ":" + std::to_string(count));
}

void lattice(Writer& w, const Soup& soup, Random& rng) {
    if (chance(rng, 0.25)) {
        w.integer(kParamFragmentType, kTetra, "type");
        w.drawn.tetrahedra = true;
        const int subtype = between(rng, 0, 1);
        w.integer(kParamTetraType, subtype, "tetra");
        // Density cells hold many more tetrahedra than cubes do.
        const int most = subtype == 0 ? 4 : 2;
        const Point3 counts(float(between(rng, 1, most)), float(between(rng, 1, most)),
                            float(between(rng, 1, most)));
        w.point(subtype == 0 ? kParamNumCubes : kParamFragmentDensity, counts, "counts");
        // The second draw can be 0 as well, so coversInput is decided from the value below and not
        // from the branch.
        const int jitter = chance(rng, 0.5) ? 0 : between(rng, 0, 100);
        w.integer(kParamNoiseScale, jitter, "jitter");
        w.integer(kParamOffset, between(rng, 0, 100), "offset");
        // Jittered corners may move inside the mesh, and so may the grid under a scaled or
        // turned gizmo: the grid then no longer covers all of it.
        w.drawn.coversInput = jitter == 0;
        return;
    }
    w.integer(kParamFragmentType, kVoronoi, "type");
    switch (between(rng, 0, 3)) {
        case 0: {
            w.integer(kParamVoronoiType, kIrregular, "voronoi");
            w.integer(kParamVoronoiIrrNum, between(rng, 1, 60), "points");
            const int noise = between(rng, 0, 4);
            w.integer(kParamVoronoiIrrNoiseType, noise, "noise");
            const bool biased = chance(rng, 0.3);
            if (biased)
                w.real(kParamVoronoiIrrBias, uniform(rng, 0, 1), "bias");
            // runCase then accepts a refusal of an undamaged mesh, since noise or bias may leave
            // no seed to work with.
            w.drawn.mayFindNoSeeds = noise != 0 || biased;
            break;
        }
        case 1:
            w.integer(kParamVoronoiType, kUniform, "voronoi");
            w.integer(kParamVoronoiUniNum, between(rng, 1, 60), "points");
            w.integer(kParamVoronoiUniNoise, between(rng, 0, 100), "noise");
            break;
        case 2: {
            w.integer(kParamVoronoiType, kRadial, "voronoi");
            Vec lo, hi;
            soup.lowHigh(lo, hi);
            // Scaled by width plus depth: a box 2 by 2 across gets a radius between 0.4 and 4.
            w.real(kParamVoronoiRadRadius, (hi[0] - lo[0] + hi[1] - lo[1]) * uniform(rng, 0.1, 1),
                   "radius");
            w.integer(kParamVoronoiRadRingsCount, between(rng, 2, 6), "rings");
            w.integer(kParamVoronoiRadRaysCount, between(rng, 2, 10), "rays");
            w.real(kParamVoronoiRadRingsRandom, uniform(rng, 0, 100), "ring-random");
            w.real(kParamVoronoiRadRaysTwist, uniform(rng, -100, 100), "twist");
            w.integer(kParamVoronoiRadRestrictToPlane, between(rng, 0, 1), "plane");
            break;
        }
        default:
            w.integer(kParamVoronoiType, kCustom, "voronoi");
            customPoints(w, soup, rng);
            break;
    }
}

void gizmo(Writer& w, Random& rng) {
    if (chance(rng, 0.3))
        w.point(kParamFragmentStretching,
                Point3(float(between(rng, 0, 100)), float(between(rng, 0, 100)),
                       float(between(rng, 0, 100))),
                "stretch");
    if (chance(rng, 0.3)) {
        Matrix3 m;
        m.SetScale(Point3(float(uniform(rng, 0.2, 3)), float(uniform(rng, 0.2, 3)),
                          float(uniform(rng, 0.2, 3))));
        m.RotateX(float(uniform(rng, -3, 3)));
        m.RotateZ(float(uniform(rng, -3, 3)));
        w.set(kParamLatticeGizmoTM, m);
        // The report says only that the gizmo was changed; the factors and angles come back by
        // running the same case again.
        w.note("gizmo", "scaled");
        w.drawn.gizmoMoved = true;
    }
}

// A setting that is not drawn is not written, so the engine keeps the value it has, and the report
// names just those that were written.
void cleanUp(Writer& w, Random& rng) {
    if (chance(rng, 0.3))
        w.integer(kParamMeshMaxPrecision, 1, "precision");
    if (chance(rng, 0.3))
        w.integer(kParamMeshDeleteCollinear, 0, "collinear");
    if (chance(rng, 0.2))
        w.integer(kParamMeshPreWeld, 0, "weld");
    if (chance(rng, 0.2))
        w.integer(kParamMeshPreCap, 0, "cap");
    if (chance(rng, 0.3)) {
        w.integer(kParamMeshGlue, 1, "glue");
        w.drawn.glued = true;
        // The exponent is drawn evenly from -4 to 0, so about a quarter of the welds stay within
        // kCutTolerance. Half of those also switch relaxing off, which leaves roughly one glued
        // result in eight with its volume checked.
        const double weld = std::pow(10.0, uniform(rng, -4, 0));
        w.real(kParamGlueWeldThreshold, weld, "glue-weld");
        // The glue welds seam corners as far apart as this, moving the surface by as much.
        if (weld > kCutTolerance)
            w.drawn.keepsVolume = false;
        // Relaxing smooths the seams, which moves the surface along them by design.
        if (chance(rng, 0.5))
            w.real(kParamMeshRelax, 0.0, "relax");
        else
            w.drawn.keepsVolume = false;
    }
}

void clusters(Writer& w, Random& rng) {
    if (!chance(rng, 0.2))
        return;
    // Runs before the cluster values are written, so that the drawn ones are the last to be set.
    IKXShatter::IKXCluster::InitClusterParams(w.h, true);
    w.integer(kParamClustersGo, 1, "clusters");
    w.integer(kParamClustersByRadialCount, between(rng, 0, 5), "radial");
    w.integer(kParamClustersByHalfCount, between(rng, 0, 4), "half");
    w.integer(kParamClustersSeed, between(rng, 1, 1000), "cluster-seed");
}

}  // namespace

// Expects a handle that already exists, as the settings are written straight into it. The Writer
// refers to the local record and is done with before that is returned.
Drawn drawSettings(ShatterHandle& h, const Soup& soup, Random& rng) {
    Drawn drawn;
    Writer w{h, drawn};
    w.integer(kParamFragmentSeed, between(rng, 1, 100000), "seed");
    lattice(w, soup, rng);
    gizmo(w, rng);
    cleanUp(w, rng);
    clusters(w, rng);
    // Decided after all stages, because the tetrahedra flag comes from lattice and the gizmo flag
    // from gizmo. A moved gizmo alone does not lift the volume check from Voronoi pieces. The flag
    // is only ever lowered, so what cleanUp decided stands.
    if (!drawn.coversInput || (drawn.tetrahedra && drawn.gizmoMoved))
        drawn.keepsVolume = false;
    return drawn;
}

}  // namespace sweep
