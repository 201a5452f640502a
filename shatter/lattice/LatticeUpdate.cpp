/*
 * Turns the host's parameters into a lattice. updateLattice settles the type, drops the data of
 * the kind not in use, works out the box and hands over to the tetrahedral grid, a Voronoi point
 * source or the elements mode. The irregular, custom and radial readers gather their settings into
 * plain structs and check the requested point count against the limit before points are made.
 * Parameter reads narrow one local validity interval, which reaches the caller's interval only
 * when the update succeeds.
 */
#include <algorithm>

#include "shatter/KXShatter.h"
#include "shatter/api/KXParamIds.h"
#include "shatter/lattice/TetraGrid.h"
#include "shatter/lattice/VoronoiSources.h"

namespace Kalvex::Shatter {

namespace {

// Keeps a stretch of 100 percent or more from giving a factor of 0 or less, by which the
// tetrahedral box would be divided.
constexpr float kMinStretch = 0.01f;

// Percent per axis to factors; factors below 1 are kept within [0.01, 1].
bool stretchFactors(const KXPoint3& percent, KXPoint3& factors) {
    // Percentages of 50, 0 and 0 give factors of 0.5, 1 and 1. Zero on all axes gives false, so
    // the caller leaves the size alone.
    factors =
        KXPoint3(1.0f - percent.x / 100.0f, 1.0f - percent.y / 100.0f, 1.0f - percent.z / 100.0f);
    if (!(factors.x < 1.0f || factors.y < 1.0f || factors.z < 1.0f))
        return false;
    for (int k = 0; k < 3; ++k)
        factors[k] = std::clamp(factors[k], kMinStretch, 1.0f);
    return true;
}

KXMatrix4 rotationOf(const KXMatrix4& m) {
    // The matrix is split into its affine parts and only the rotation is kept, so the position and
    // scale of a gizmo do not reach the grid.
    KXAffineParts parts;
    m.decompose(parts);
    return parts.q.toMatrix();
}

KXMatrix4 matrixParam(ParamStore& params, int id, TimeValue t, Interval& validity) {
    KXMatrix4 m;
    params.getParam(id, t, m, validity, 0);
    return m;
}

// The centre gizmo in the frame of the lattice gizmo; false when the lattice gizmo has no
// inverse.
bool centreInLattice(ParamStore& params, TimeValue t, Interval& validity, KXMatrix4& centre) {
    // Written before the inverse is tried, so on false centre holds the gizmo's own matrix, not
    // one relative to the lattice; callers must give up then.
    centre = matrixParam(params, kParamCenterGizmoTM, t, validity);
    KXMatrix4 gizmo = matrixParam(params, kParamLatticeGizmoTM, t, validity);
    if (!gizmo.invert())
        return false;
    centre = gizmo * centre;
    return true;
}

// The settings of the irregular and uniform sources, in the order the host is asked for them;
// false when the lattice gizmo has no inverse, which leaves the points as they are.
bool readIrregularSettings(ParamStore& params, TimeValue t, Interval& validity, bool uniform,
                           const ElementLimit& limit, IrregularSettings& s) {
    if (!centreInLattice(params, t, validity, s.centre))
        return false;
    // The uniform flag only picks which count is read; both sources share the noise, bias and seed
    // settings. The caller adds inputTM and the tolerance.
    s.count = params.getInt(uniform ? kParamVoronoiUniNum : kParamVoronoiIrrNum, t, validity);
    checkElementLimit(s.count, limit);
    s.high = params.getFloat(kParamVoronoiIrrNoiseHigh, t, validity);
    s.low = params.getFloat(kParamVoronoiIrrNoiseLow, t, validity);
    s.roughness = params.getFloat(kParamVoronoiIrrNoiseRoughness, t, validity);
    s.frequency = params.getFloat(kParamVoronoiIrrNoiseFrequence, t, validity);
    s.noiseType = params.getInt(kParamVoronoiIrrNoiseType, t, validity);
    s.bias = params.getFloat(kParamVoronoiIrrBias, t, validity);
    s.seed = params.getInt(kParamFragmentSeed, t, validity);
    return true;
}

// False when the object or the lattice gizmo has no inverse, which leaves the points as they are.
bool readCustomSettings(ParamStore& params, TimeValue t, Interval& validity,
                        const ElementLimit& limit, CustomSettings& s) {
    s.objectInverse = matrixParam(params, kParamObjectTM, t, validity);
    if (!s.objectInverse.invert() || !centreInLattice(params, t, validity, s.centre))
        return false;
    s.bias = params.getFloat(kParamVoronoiCustomBias, t, validity);
    const int count = params.getCount<KXPoint3>(kParamVoronoiCustomPoints);
    // Checked before the list is resized, so too many points throw without allocating room for
    // them.
    checkElementLimit(count, limit);
    s.points.resize(static_cast<std::size_t>(count));
    for (int j = 0; j < count; ++j)
        params.getParam(kParamVoronoiCustomPoints, t, s.points[static_cast<std::size_t>(j)],
                        validity, j);
    return true;
}

RadialSettings readRadialSettings(ParamStore& params, TimeValue t, Interval& validity,
                                  const ElementLimit& limit) {
    // One ring and five rays count as 2 x 5 = 10 points in the check below. The product is taken
    // in 64 bits, so two large counts cannot wrap to a value under the limit.
    RadialSettings s;
    s.radius = params.getFloat(kParamVoronoiRadRadius, t, validity);
    s.divergence = params.getFloat(kParamVoronoiRadDivergence, t, validity);
    s.restrictToPlane = params.getInt(kParamVoronoiRadRestrictToPlane, t, validity) != 0;
    s.rings = params.getInt(kParamVoronoiRadRingsCount, t, validity);
    s.focus = params.getFloat(kParamVoronoiRadRingsFocus, t, validity);
    s.strength = params.getFloat(kParamVoronoiRadRingsStrength, t, validity);
    s.ringRandom = params.getFloat(kParamVoronoiRadRingsRandom, t, validity);
    s.rays = params.getInt(kParamVoronoiRadRaysCount, t, validity);
    s.rayRandom = params.getFloat(kParamVoronoiRadRaysRandom, t, validity);
    s.twist = params.getFloat(kParamVoronoiRadRaysTwist, t, validity);
    s.seed = params.getInt(kParamFragmentSeed, t, validity);
    // Both counts are raised to 2 when the points are made.
    checkElementLimit(int64_t{std::max(s.rings, 2)} * std::max(s.rays, 2), limit);
    return s;
}

}  // namespace

KXMatrix4 KXShatter::readMatrix(int id, TimeValue t, Interval& validity) {
    return matrixParam(params, id, t, validity);
}

// The limit is read without narrowing anything: a lattice it allows stays valid when it changes.
ElementLimit KXShatter::elementLimit(TimeValue t) {
    Interval local = FOREVER;
    ElementLimit limit;
    limit.fragmentOn = params.getInt(kParamFragmentGo, t, local) != 0;
    limit.maxElements = params.getInt(kParamMaxTetAmount, t, local);
    return limit;
}

bool KXShatter::updateLattice(TimeValue t, Interval& valid) {
    Interval validity = FOREVER;
    KXPoint3 size;
    params.getParam(kParamInputBoxSize, t, size, validity, 0);

    int type = kLatticeNone, subtype = -1;
    getLatticeType(type, subtype, t, validity);
    lattice.type = type;
    lattice.subtype = subtype;
    // Done before the box is checked, so a change of type releases the other kind's data even when
    // the update then fails.
    if (type != kLatticeTetra)
        lattice.clearTetra();
    if (type != kLatticeVoronoi) {
        lattice.voronoi.clearPoints();
        lattice.voronoi.clearCells();
    }
    // A zero side makes the product 0 and ends the update with the caller's interval untouched.
    // The negated test also catches NaN.
    if (size.x + size.y + size.z == 0.0f || !(size.x * size.y * size.z > 0.0f))
        return false;

    if (mode == kModeMesh && type == kLatticeTetra) {
        // The offset is a percentage of the longest side, added in full to each axis: 10 percent
        // on 100 x 50 x 20 gives 110 x 60 x 30.
        const float grow = static_cast<float>(params.getInt(kParamOffset, t, validity)) *
                           size[size.maxComponent()] / 100.0f;
        size += KXPoint3(grow);
    }
    KXPoint3 percent;
    params.getParam(kParamFragmentStretching, t, percent, validity, 0);
    if (stretchFactors(percent, lattice.stretch)) {
        // The direction depends on the type: at a factor of 0.5 a side of 100 becomes 200 for a
        // tetrahedral lattice and 50 otherwise. This follows the offset, so the added margin is
        // scaled as well.
        for (int k = 0; k < 3; ++k)
            size[k] =
                type == kLatticeTetra ? size[k] / lattice.stretch[k] : size[k] * lattice.stretch[k];
    }
    // The builders called below read these members, so they must be set first. The box is centred
    // on the origin.
    width = size;
    vertBox = KXBBox(size * -0.5f, size * 0.5f);

    if (mode == kModeMesh && type == kLatticeTetra) {
        if (!buildTetraLattice(t, validity))
            return false;
    } else if (mode == kModeMesh && type == kLatticeVoronoi) {
        updateVoronoiPoints(t, validity);
    } else if (mode == kModeElements) {
        updateElementsModePoints(t, validity);
    }
    fragment.pointsValid = validity;
    narrowInterval(valid, validity);
    return true;
}

bool KXShatter::buildTetraLattice(TimeValue t, Interval& validity) {
    TetraGridSettings s;
    s.subtype = lattice.subtype;
    KXPoint3 counts;
    params.getParam(s.subtype == kTetraCubes ? kParamNumCubes : kParamFragmentDensity, t, counts,
                    validity, 0);
    // 2147483520 is the largest float below 2^31; without the clamp, a larger count would overflow
    // the cast to int.
    for (int k = 0; k < 3; ++k)
        s.counts[k] = static_cast<int>(std::clamp(counts[k], -1.0f, 2147483520.0f));
    s.width = width;
    s.seed = params.getInt(kParamFragmentSeed, t, validity);
    s.noiseScale = params.getInt(kParamNoiseScale, t, validity);
    s.rotation = rotationOf(readMatrix(kParamLatticeGizmoTM, t, validity));
    s.limit = elementLimit(t);
    return buildTetraGrid(lattice, s);
}

void KXShatter::updateVoronoiPoints(TimeValue t, Interval& validity) {
    VoroLattice& v = lattice.voronoi;
    // Cells are dropped for each subtype, even when unreadable settings leave the points in place.
    v.clearCells();
    const KXMatrix4 inputTM = readMatrix(kParamInputTM, t, validity);
    const int subtype = lattice.subtype;
    if (subtype == kVoronoiIrregular || subtype == kVoronoiUniform) {
        IrregularSettings s;
        if (readIrregularSettings(params, t, validity, subtype == kVoronoiUniform, elementLimit(t),
                                  s)) {
            s.inputTM = inputTM;
            // The host is asked for the tolerance only when points are made.
            if (trimIrregularPoints(v, input.mesh, vertBox, s)) {
                s.tolerance = params.getFloat(kParamAbsErr, t, validity);
                growIrregularPoints(v, input.mesh, vertBox, s);
            }
        }
    } else if (subtype == kVoronoiCustom) {
        CustomSettings s;
        if (readCustomSettings(params, t, validity, elementLimit(t), s)) {
            s.inputTM = inputTM;
            fillCustomPoints(v, vertBox, s);
        }
    } else if (subtype == kVoronoiRadial) {
        fillRadialPoints(v, vertBox, readRadialSettings(params, t, validity, elementLimit(t)));
    } else if (subtype == kVoronoiObjects) {
        updateObjectPoints(t, validity, inputTM);
    }
}

// Seed points sampled from scene nodes, mapped from world space into lattice space.
void KXShatter::updateObjectPoints(TimeValue t, Interval& validity, const KXMatrix4& inputTM) {
    VoroLattice& v = lattice.voronoi;
    // Unlike the irregular and custom sources, this one empties the points first, so an object
    // matrix without an inverse leaves none.
    v.clear();
    v.setBox(vertBox);
    KXMatrix4 worldToLattice = readMatrix(kParamObjectTM, t, validity);
    if (!worldToLattice.invert())
        return;
    // The left factor applies first: from world to object space by the inverse, then on by
    // inputTM.
    worldToLattice = worldToLattice * inputTM;
    const int nodes = params.getCount<NodeInput>(kParamVoronoiObjectObjList);
    const auto percent =
        static_cast<float>(params.getInt(kParamVoronoiObjectPercentage, t, validity));
    const float splineStep = params.getFloat(kParamVoronoiObjectSplineStep, t, validity);
    const int splineLimit = params.getInt(kParamVoronoiObjectSplineLimit, t, validity);
    const float divergence = params.getFloat(kParamVoronoiObjectDivergence, t, validity);
    std::vector<KXPoint3> points;
    for (int j = 0; j < nodes; ++j) {
        NodeInput node;
        params.getParam(kParamVoronoiObjectObjList, t, node, validity, j);
        if (!node.isValid())
            continue;
        // Marks where this node's samples begin, so that the loop below transforms only those:
        // after a first node with 8 points, the second starts at 8.
        const std::size_t first = points.size();
        KXMatrix4 toLattice = worldToLattice;
        if (node.kind == NodeInput::kMesh) {
            node.addMeshVertices(t, percent, points);
            // Mesh vertices need the node's own matrix first; particles and spline samples use the
            // plain world mapping.
            toLattice = node.getObjectTM(t) * worldToLattice;
        } else if (node.kind == NodeInput::kParticles) {
            node.addParticles(t, percent, points);
        } else if (node.kind == NodeInput::kShape) {
            // Spline samples come out in world space already.
            node.addSplinePoints(t, splineStep, splineLimit, points);
        }
        for (std::size_t k = first; k < points.size(); ++k)
            points[k] = toLattice.pointTransform(points[k]);
    }
    v.resizePoints(static_cast<int>(points.size()));
    for (int i = 0; i < static_cast<int>(points.size()); ++i)
        v.setPointAndGrow(i, points[static_cast<std::size_t>(i)]);
    // Leaving here means the seed is not read, so without divergence it does not narrow the
    // validity of the result.
    if (divergence == 0.0f)
        return;
    v.setSeed(params.getInt(kParamFragmentSeed, t, validity));
    KXRandomEngine& generator = v.generator();
    for (KXPoint3& p : points) {
        // Three separate statements fix the order of the draws; as constructor arguments their
        // order would be unspecified, and the same seed could give other points.
        const float ox = randomFloat(generator, divergence, -divergence);
        const float oy = randomFloat(generator, divergence, -divergence);
        const float oz = randomFloat(generator, divergence, -divergence);
        p = p + KXPoint3(ox, oy, oz);
    }
    for (int i = 0; i < static_cast<int>(points.size()); ++i)
        v.setPoint(i, points[static_cast<std::size_t>(i)]);
}

void KXShatter::updateElementsModePoints(TimeValue t, Interval& validity) {
    VoroLattice& v = lattice.voronoi;
    ElementsModeSettings s;
    s.count = params.getInt(kParamVoronoiIrrNum, t, validity);
    checkElementLimit(s.count, elementLimit(t));
    s.seed = params.getInt(kParamFragmentSeed, t, validity);
    s.bias = params.getFloat(kParamVoronoiIrrBias, t, validity);
    // The gizmos are read only for a bias. At bias 0 a lattice gizmo without an inverse has no
    // effect; with a bias it leaves the lattice without points.
    if (s.bias != 0.0f) {
        KXMatrix4 centre;
        if (!centreInLattice(params, t, validity, centre)) {
            v.clear();
            return;
        }
        // Row 3 is the matrix's translation, so only the position of the centre is used.
        s.centre = centre.getRow(3);
    }
    fillElementsModePoints(v, vertBox, s);
}

}  // namespace Kalvex::Shatter
