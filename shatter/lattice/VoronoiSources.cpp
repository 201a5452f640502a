/*
 * Fills a VoroLattice with seed points: random ones inside a mesh, the user's own, rings and rays,
 * or random ones in the box. The mesh path works in two steps on the points already there: one
 * filters the faces and cuts any surplus, the next appends what is missing, seeding a local engine
 * for each new point from the lattice's generator. The other fills clear the lattice and start
 * again. The box is taken as centred on the origin, with pmax as its half size, and BiasFrame is
 * applied only when the bias is not zero.
 */
#include "shatter/lattice/VoronoiSources.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "mesh/KXMesh.h"
#include "shatter/lattice/BiasCurve.h"
#include "shatter/noise/KXNoise.h"

namespace Kalvex::Shatter {

namespace {

constexpr int kPointTries = 10;
constexpr float kTwoPi = 6.2831855f;
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kMinRadius = FLT_EPSILON;

// Three draws, z first: a point of the unit cube [-1, 1]^3.
KXPoint3 unitCubePoint(KXRandomEngine& g) {
    // The order of these statements is part of the result: swapping them gives other points for
    // the same seed.
    const float rz = randomFloat(g, 1.0f, -1.0f);
    const float ry = randomFloat(g, 1.0f, -1.0f);
    const float rx = randomFloat(g, 1.0f, -1.0f);
    return {rx, ry, rz};
}

// The noise the irregular points are tested against: the surface filter's own settings.
void configureFilterNoise(KXNoise& noise, const KXNoise* lookup, const IrregularSettings& s) {
    noise.setSeed(s.seed);
    noise.setNoiseType(s.noiseType);
    // The default setting of 5 becomes 0.05, so the first octave's lattice step spans 20 units of
    // mesh space.
    noise.setFrequency(s.frequency / 100.0f);
    noise.setFractalGain(s.roughness);
    noise.setFractalLacunarity(5.0f);
    noise.setFractalOctaves(3);
    noise.setFractalType(kFractalFBM);
    noise.setInterp(kInterpLinear);
    noise.setCellularDistanceFunction(kCellularNatural);
    noise.setCellularReturnType(kCellularDistance);
    // The pointer is not owned, so lookup must outlive noise. With the distance return set above
    // it is not read.
    noise.setCellularNoiseLookup(lookup);
}

// The bounds get the same shift by -1 as in the noise test of growIrregularPoints, so faces and
// points are held to one range.
SurfaceFilterKeys filterKeys(const IrregularSettings& s) {
    SurfaceFilterKeys k;
    k.seed = s.seed;
    k.bias = s.bias;
    k.transform = transformRows(s.centre);
    k.noiseMode = s.noiseType;
    k.frequency = s.frequency;
    k.gain = s.roughness;
    k.low = s.low - 1.0f;
    k.high = s.high - 1.0f;
    return k;
}

// A point on a filtered face, for a point that found no place inside after its tries.
KXPoint3 surfacePoint(KXRandomEngine& local, const VoroLattice& lattice, const KXMesh& input,
                      const KXMatrix4& inputTM) {
    // The list must not be empty; growIrregularPoints checks that before it calls.
    const auto& faces = lattice.getSurfaceFaces();
    const int64_t k = randomInt(local, static_cast<int64_t>(faces.size()), 0);
    const KXFace& face = input.getFace(faces[static_cast<std::size_t>(k)]);
    const float u = randomFloat(local, 1.0f, 0.0f);
    // Drawing v from what u leaves keeps all three weights at 0 or more with a sum of 1: u = 0.5
    // and v = 0.2 leave w = 0.3.
    const float v = randomFloat(local, 1.0f - u, 0.0f);
    const float w = 1.0f - u - v;
    const KXPoint3 onFace = input.getVertPos(face.v[0]) * u + input.getVertPos(face.v[1]) * v +
                            input.getVertPos(face.v[2]) * w;
    return inputTM.pointTransform(onFace);
}

}  // namespace

BiasFrame::BiasFrame(const KXPoint3& c, float b, const KXBBox& latticeBox) : centre(c), bias(b) {
    if (b == 0.0f)
        return;
    KXPoint3 far;
    // Taking the farther face on each axis gives the farthest corner: a centre at x = 1 in a box
    // from -2 to 2 contributes 3. A point inside the box is therefore never farther away than
    // reach.
    for (int k = 0; k < 3; ++k)
        far[k] =
            std::max(std::fabs(c[k] - latticeBox.pmax[k]), std::fabs(c[k] - latticeBox.pmin[k]));
    reach = far.length();
}

KXPoint3 BiasFrame::apply(const KXPoint3& p, const KXPoint3& s) const {
    const KXPoint3 d = centre - p;
    // The largest component of s tells how near p is to the box's faces: 0 in the middle, 1 on a
    // face.
    const float a = std::fabs(s[s.maxAbsComponent()]);
    return p + d * (biasCurve(d.length() / reach, a, bias) * bias);
}

bool trimIrregularPoints(VoroLattice& lattice, const KXMesh& input, const KXBBox& latticeBox,
                         const IrregularSettings& s) {
    // The filter runs even when no point is missing; growIrregularPoints later reads its faces for
    // the fallback.
    lattice.filterSurfaceFaces(input, latticeBox, filterKeys(s));
    const int had = lattice.getNumPoints();
    const int n = std::max(s.count, 0);
    if (had > n) {
        // The kept points stay; the generator stands where a fresh build of n points leaves it.
        lattice.resizePoints(n);
        // Each point costs one draw, so a cut from 50 points to 30 replays 30 draws and the next
        // point made takes the 31st.
        lattice.generator().seed(static_cast<uint32_t>(lattice.getSeed()));
        for (int i = 0; i < n; ++i)
            lattice.randomSeed31();
    }
    return had < n;
}

// Run trimIrregularPoints with the same settings first, so that the surface faces match the points
// made here.
void growIrregularPoints(VoroLattice& lattice, const KXMesh& input, const KXBBox& latticeBox,
                         const IrregularSettings& s) {
    const int had = lattice.getNumPoints();
    const int n = std::max(s.count, 0);
    if (had >= n)
        return;
    KXNoise lookup;
    KXNoise noise;
    configureFilterNoise(noise, &lookup, s);
    const BiasFrame bias(lattice.getTransformTranslation(), s.bias, latticeBox);
    // Points are stored in the lattice frame, but the noise and the inside test work in mesh
    // space.
    const KXMatrix4 toMesh = inverse(s.inputTM);
    const KXPoint3 half = latticeBox.pmax;
    lattice.resizePoints(n);
    std::vector<char> dropped(static_cast<std::size_t>(n), 0);
    for (int j = had; j < n; ++j) {
        // One draw from the lattice per point, however many tries it needs, so a hard point does
        // not shift the seeds of those after it.
        KXRandomEngine local(static_cast<uint32_t>(lattice.randomSeed31()));
        bool placed = false;
        for (int attempt = 0; attempt < kPointTries && !placed; ++attempt) {
            const KXPoint3 r = unitCubePoint(local);
            KXPoint3 p = r * half;
            if (s.bias != 0.0f)
                p = bias.apply(p, r);
            const KXPoint3 q = toMesh.pointTransform(p);
            bool accepted = true;
            if (s.noiseType != kNoiseNone) {
                const float value = noise.getNoise(q.x, q.y, q.z);
                // Both bounds are inclusive; the defaults 0.8 and 1.2 accept noise from about -0.2
                // to 0.2. A rejected try skips the inside test.
                accepted = value >= s.low - 1.0f && value <= s.high - 1.0f;
            }
            if (accepted && isPointInsideMesh(q, input, s.tolerance)) {
                lattice.setPoint(j, p);
                placed = true;
            }
        }
        if (placed)
            continue;
        // The fallback point takes no bias, so with a bias the point is dropped instead.
        if (s.bias == 0.0f && lattice.getNumSurfaceFaces() > 0)
            lattice.setPoint(j, surfacePoint(local, lattice, input, s.inputTM));
        else
            dropped[static_cast<std::size_t>(j)] = 1;
    }
    // Dropped points leave no gap: the others move forward in their order.
    int kept = had;
    // kept never passes j, so no unread point is overwritten. With had = 2, n = 5 and point 3
    // dropped, point 4 moves to 3 and the size becomes 4.
    for (int j = had; j < n; ++j) {
        if (!dropped[static_cast<std::size_t>(j)])
            lattice.setPoint(kept++, lattice.getPoint(j));
    }
    lattice.resizePoints(kept);
}

void fillIrregularPoints(VoroLattice& lattice, const KXMesh& input, const KXBBox& latticeBox,
                         const IrregularSettings& s) {
    if (trimIrregularPoints(lattice, input, latticeBox, s))
        growIrregularPoints(lattice, input, latticeBox, s);
}

void fillCustomPoints(VoroLattice& lattice, const KXBBox& latticeBox, const CustomSettings& s) {
    lattice.clear();
    lattice.setBox(latticeBox);
    // This must come before BiasFrame, which takes its centre from the lattice's transform.
    lattice.setTransform(s.centre);
    const BiasFrame bias(lattice.getTransformTranslation(), s.bias, latticeBox);
    const KXMatrix4 toLattice = s.objectInverse * s.inputTM;
    const KXPoint3 half = latticeBox.pmax;
    lattice.resizePoints(static_cast<int>(s.points.size()));
    for (int j = 0; j < static_cast<int>(s.points.size()); ++j) {
        KXPoint3 q = toLattice.pointTransform(s.points[static_cast<std::size_t>(j)]);
        // Dividing by the half size gives the box-relative position that apply expects. User
        // points are not clamped, so its components may exceed 1.
        if (s.bias != 0.0f)
            q = bias.apply(q, KXPoint3(q.x / half.x, q.y / half.y, q.z / half.z));
        lattice.setPointAndGrow(j, q);
    }
}

namespace {

// Spaces the rings evenly, bends each radius around the focus, blends the two by strength, then
// shifts rings at random between their neighbours.
std::vector<float> ringRadii(const RadialSettings& s, float radius, int rings,
                             KXRandomEngine& local) {
    const float focus = std::clamp(s.focus, 0.0f, 100.0f) * 0.01f * radius;
    const float outer = radius - focus;
    const float outerNorm = outer != 0.0f ? outer : 1.0f;
    const float focusNorm = focus != 0.0f ? focus : 1.0f;
    const float strength = std::clamp(s.strength, 0.0f, 100.0f) * 0.01f;
    std::vector<float> radii(static_cast<std::size_t>(rings));
    for (int k = 1; k <= rings; ++k) {
        const float a = static_cast<float>(k) / static_cast<float>(rings) * radius;
        float e = focus;
        // Both curves meet at the focus, and the outer one ends at radius, so the last ring stays
        // put. With radius 1, focus 0 and strength 50, a = 0.5 gives e = 0.414 and a final 0.457.
        if (a > focus)
            e = std::exp(std::log(outer + 1.0f) * (a - focus) / outerNorm) - 1.0f + focus;
        else if (a < focus)
            e = std::exp(1.0f / focusNorm - 1.0f / a) * focus;
        radii[static_cast<std::size_t>(k - 1)] = a + (e - a) * strength;
    }
    const float spread = std::clamp(s.ringRandom, 0.0f, 100.0f) * 0.01f;
    // No draws are made at zero spread, so turning it on also changes the later draws for the
    // rays.
    if (spread > 0.0f) {
        for (std::size_t k = 0; k < radii.size(); ++k) {
            // The previous ring has already moved and the next has not. A spread of at most 1
            // keeps this ring between them, so the rings stay in order.
            const float prev = k == 0 ? 0.0f : radii[k - 1];
            const float next = k + 1 < radii.size() ? radii[k + 1] : radius;
            const float r = radii[k];
            radii[k] = r + randomFloat(local, next - r, prev - r) * spread;
        }
    }
    return radii;
}

}  // namespace

void fillRadialPoints(VoroLattice& lattice, const KXBBox& latticeBox, const RadialSettings& s) {
    lattice.clear();
    lattice.setBox(latticeBox);
    // The lower bound keeps the division r / radius below valid.
    const float radius = std::clamp(s.radius, kMinRadius, 3.4028235e38f);
    const int rings = std::max(s.rings, 2), rays = std::max(s.rays, 2);
    const float twist = std::clamp(s.twist, -180.0f, 180.0f) * kDegreesToRadians;
    const float rayRandom = std::clamp(s.rayRandom, 0.0f, 100.0f) * 0.01f;
    const float step = kTwoPi / static_cast<float>(rays);

    lattice.resizePoints(rings * rays);
    KXRandomEngine local(static_cast<uint32_t>(s.seed));
    const std::vector<float> radii = ringRadii(s, radius, rings, local);
    for (int i = 0; i < rays; ++i) {
        float base = static_cast<float>(i) / static_cast<float>(rays) * kTwoPi;
        // Drawing it even when unused keeps the divergence offsets the same when rayRandom is
        // turned on.
        const float jitter = randomFloat(local, step, -step);  // drawn for every ray
        if (rayRandom > 0.0f)
            base += jitter * rayRandom;
        for (int k = 0; k < rings; ++k) {
            const float r = radii[static_cast<std::size_t>(k)];
            const float t = r / radius;
            // The twist grows with the radius: at 90 degrees, a ring halfway out turns back by 45.
            const float alpha = base - t * twist;
            KXPoint3 p(r * std::cos(alpha), r * std::sin(alpha), 0.0f);
            if (s.divergence != 0.0f) {
                const float sp = t * s.divergence;
                // In the plane the z draw is still made, with both bounds 0, so the sequence of
                // calls does not change.
                const float oz = randomFloat(local, s.restrictToPlane ? 0.0f : sp,
                                             s.restrictToPlane ? 0.0f : -sp);
                const float oy = randomFloat(local, sp, -sp);
                const float ox = randomFloat(local, sp, -sp);
                p += KXPoint3(ox, oy, oz);
            }
            // Points are made ray by ray but stored ring by ring: with 20 rays, ray 3 of ring 2
            // goes to index 43.
            lattice.setPoint(i + k * rays, p);
        }
    }
}

void fillElementsModePoints(VoroLattice& lattice, const KXBBox& latticeBox,
                            const ElementsModeSettings& s) {
    lattice.clear();
    lattice.setBox(latticeBox);
    KXRandomEngine local(static_cast<uint32_t>(s.seed));
    const int n = std::max(s.count, 0);
    lattice.resizePoints(n);
    const BiasFrame bias(s.centre, s.bias, latticeBox);
    const KXPoint3 half = latticeBox.pmax;
    for (int j = 0; j < n; ++j) {
        // All points share one engine, so for the same box and bias a lower count gives the first
        // points of a higher one.
        const KXPoint3 r = unitCubePoint(local);
        KXPoint3 p = r * half;
        if (s.bias != 0.0f)
            p = bias.apply(p, r);
        lattice.setPoint(j, p);
    }
}

}  // namespace Kalvex::Shatter
