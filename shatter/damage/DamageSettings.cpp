/*
 * Reads damage parameters at a given time into plain structs, and draws the random picks and seeds
 * from them. Every read is handed the same validity interval, owned by the caller. The drawing
 * functions never touch the parameter store: their results follow from the candidate list, its
 * order and the settings alone. The sequence of random calls is therefore part of the result, and
 * reordering, adding or dropping one changes what a given seed produces.
 */
#include "shatter/damage/DamageSettings.h"

#include "host/runtime/CRand.h"
#include "shatter/KXRandom.h"
#include "shatter/api/KXParamIds.h"
#include "shatter/damage/CandidatePool.h"
#include "shatter/fragment/CutSettings.h"

namespace Kalvex::Shatter {

namespace {

bool readSwitch(ParamStore& p, int id, TimeValue t, Interval& valid) {
    // Any non-zero value is on, negative ones included.
    return p.getInt(id, t, valid) != 0;
}

}  // namespace

bool readAllInner(ParamStore& p, TimeValue t, Interval& valid) {
    return readSwitch(p, kParamDamageAllInner, t, valid);
}

RandomSettings readRandomSettings(ParamStore& p, TimeValue t, Interval& valid) {
    RandomSettings s;
    s.percent = p.getFloat(kParamDamageRandom, t, valid);
    // One seed parameter serves the random, scratch, chunk and noise settings alike, so changing
    // it changes all four.
    s.seed = p.getInt(kParamDamageOptSeed, t, valid);
    return s;
}

BySizeSettings readBySizeSettings(ParamStore& p, TimeValue t, Interval& valid) {
    BySizeSettings s;
    s.percent = p.getFloat(kParamDamageBySize, t, valid);
    // The tolerance is fetched only when selection by size is active; otherwise its parameters are
    // not read and have no bearing on the interval. With maximum precision on, the stored error is
    // not read either.
    if (s.selects()) {
        s.tolerance = readSwitch(p, kParamMeshMaxPrecision, t, valid)
                          ? kMaxPrecisionTolerance
                          : p.getFloat(kParamAbsErr, t, valid);
    }
    return s;
}

ScratchSettings readScratchSettings(ParamStore& p, TimeValue t, Interval& valid) {
    ScratchSettings s;
    s.count = p.getInt(kParamDamageScrCount, t, valid);
    s.surfaceOnly = readSwitch(p, kParamDamageScrOnlySurf, t, valid);
    s.seed = p.getInt(kParamDamageOptSeed, t, valid);
    s.variation = p.getFloat(kParamDamageScrVar, t, valid);
    s.length = p.getFloat(kParamDamageScrLength, t, valid);
    s.width = p.getFloat(kParamDamageScrWidth, t, valid);
    s.bend = p.getFloat(kParamDamageScrBend, t, valid);
    return s;
}

ChunkSettings readChunkSettings(ParamStore& p, TimeValue t, Interval& valid) {
    ChunkSettings s;
    s.count = p.getInt(kParamDamageChnkCount, t, valid);
    s.surfaceOnly = readSwitch(p, kParamDamageChnkOnlySurf, t, valid);
    s.seed = p.getInt(kParamDamageOptSeed, t, valid);
    s.variation = p.getFloat(kParamDamageChnkVar, t, valid);
    s.size = p.getFloat(kParamDamageChnkSize, t, valid);
    return s;
}

NoiseSettings readNoiseSettings(ParamStore& p, TimeValue t, Interval& valid) {
    NoiseSettings s;
    s.type = p.getInt(kParamDamageNoiseType, t, valid);
    s.surfaceOnly = readSwitch(p, kParamDamageNoiseOnlySurf, t, valid);
    s.seed = p.getInt(kParamDamageOptSeed, t, valid);
    s.frequency = p.getFloat(kParamDamageNoiseFrequence, t, valid);
    s.gain = p.getFloat(kParamDamageNoiseGain, t, valid);
    s.lacunarity = p.getFloat(kParamDamageNoiseLacunarity, t, valid);
    s.octaves = p.getInt(kParamDamageNoiseOctaves, t, valid);
    s.low = p.getFloat(kParamDamageNoiseLow, t, valid);
    s.high = p.getFloat(kParamDamageNoiseHigh, t, valid);
    s.fractalType = p.getInt(kParamDamageNoiseFractalType, t, valid);
    s.interp = p.getInt(kParamDamageNoiseInterpType, t, valid);
    s.cellularDistance = p.getInt(kParamDamageNoiseDistanceType, t, valid);
    s.cellularReturn = p.getInt(kParamDamageNoiseReturnType, t, valid);
    return s;
}

// Sets only glue and minElements and leaves the gizmo fields of o as they were, so either half can
// be read alone.
void readRegionOptions(ParamStore& p, TimeValue t, Interval& valid, DamageOptions& o) {
    o.glue = readSwitch(p, kParamMeshGlue, t, valid);
    o.minElements = p.getInt(kParamDamageOptMinTets, t, valid);
}

void readGizmoOptions(ParamStore& p, TimeValue t, Interval& valid, DamageOptions& o) {
    o.invertGizmo = readSwitch(p, kParamDamageOptInvertGizmo, t, valid);
    KXMatrix4 gizmo, position;
    p.getParam(kParamDamageGizmoTM, t, gizmo, valid, 0);
    gizmo.invert();  // a singular gizmo stays as it is and is tested as such
    p.getParam(kParamInputTM, t, position, valid, 0);
    // By now gizmo holds the inverse, so the product takes a point of the input into the gizmo's
    // own frame, where insideUnitBox can test it. The inversion has to come first.
    o.gizmoToUnit = position * gizmo;
    o.invert = readSwitch(p, kParamDamageOptInv, t, valid);
}

DamageOptions readDamageOptions(ParamStore& p, TimeValue t, Interval& valid) {
    DamageOptions o;
    readRegionOptions(p, t, valid, o);
    readGizmoOptions(p, t, valid, o);
    return o;
}

SeamSettings readSeamSettings(ParamStore& p, TimeValue t, Interval& valid) {
    SeamSettings s;
    // The same switch that readRegionOptions reads, so both structs agree on glue for the same
    // time.
    s.glue = readSwitch(p, kParamMeshGlue, t, valid);
    s.tessellate = p.getInt(kParamTesselate, t, valid);
    s.relax = p.getFloat(kParamMeshRelax, t, valid);
    return s;
}

std::vector<int> drawRandomIds(const std::vector<int>& candidates, const RandomSettings& s) {
    // Restarting the generator on each call makes equal seeds and candidates give equal picks.
    crt::srand(static_cast<unsigned>(s.seed));
    CandidatePool pool(candidates);
    const int all = pool.size();
    // Exactly 100 bypasses the float arithmetic, which cannot hold every large count exactly.
    // Otherwise the share is cut down: 7 candidates at 50 percent give 3.5 and so 3.
    int n =
        s.percent == 100.0f ? all : static_cast<int>(static_cast<float>(all) * s.percent / 100.0f);
    // Covers percentages below 0 and above 100. A negative n would turn into a huge size in
    // reserve, and one above all would run the pool empty and make the modulo below divide by
    // zero.
    n = std::clamp(n, 0, all);
    std::vector<int> picked;
    picked.reserve(static_cast<std::size_t>(n));
    // The runtime's 15-bit values: beyond 32768 candidates the first ones are favoured, which
    // scenes made with this seed rely on.
    for (int i = 0; i < n; ++i)
        picked.push_back(pool.take(crt::rand() % pool.size()));
    return picked;
}

namespace {

// Seeds are drawn while fewer have been drawn than asked for and than candidates remain, so at
// most half the candidates become seeds.
template <class PerSeed>
void drawSeeds(const std::vector<int>& candidates, int count, int seed, std::vector<int>& seeds,
               PerSeed perSeed) {
    CandidatePool pool(candidates);
    KXRandomEngine damage(static_cast<uint32_t>(seed));
    // Both sides move: i rises while the pool shrinks. From ten candidates at most five are drawn,
    // because at i = 5 five remain and the test fails.
    for (int i = 0; i < count && i < pool.size(); ++i) {
        // Each seed gets an engine of its own, started by one draw from the main one. However many
        // numbers perSeed uses, the seeds after it do not shift.
        const int own = random31(damage);
        KXRandomEngine d(static_cast<uint32_t>(own));
        // The position is drawn before perSeed runs, so it is always the first number taken from
        // d.
        const auto k = static_cast<int>(randomInt(d, pool.size(), 0));
        // Each callback appends one entry per seed, which keeps its list parallel to seeds;
        // growChunks and growScratches index both with the same position.
        perSeed(d, own);
        seeds.push_back(pool.take(k));
    }
}

}  // namespace

void drawScratches(const std::vector<int>& candidates, const ScratchSettings& s,
                   std::vector<int>& seeds, std::vector<ScratchShape>& shapes) {
    // Variation is a percentage of the base value: length 20 with variation 50 gives q = 10, and
    // so lengths from 10 to 30.
    const float q = s.length * s.variation / 100.0f;
    const float r = s.width * s.variation / 100.0f;
    drawSeeds(candidates, s.count, s.seed, seeds, [&](KXRandomEngine& d, int own) {
        ScratchShape shape;
        shape.length = s.length + randomFloat(d, q, -q);
        shape.width = s.width + randomFloat(d, r, -r);
        // Drawn in separate statements to fix the order z, y, x; as constructor arguments the
        // calls could be evaluated in any order.
        const float z = randomFloat(d, 1.0f, -1.0f);
        const float y = randomFloat(d, 1.0f, -1.0f);
        const float x = randomFloat(d, 1.0f, -1.0f);
        shape.direction = KXPoint3(x, y, z).normalized();
        // Maps a bend of 0..1 onto 1..-1: 0 gives 1, 0.25 gives 0.5 and 1 gives -1.
        shape.threshold = 1.0f - 2.0f * s.bend;
        // Stores the number that started d, not a fresh draw, so the shape carries the seed's own
        // value with it.
        shape.seed = own;
        shapes.push_back(shape);
    });
}

void drawChunks(const std::vector<int>& candidates, const ChunkSettings& s, std::vector<int>& seeds,
                std::vector<float>& radii) {
    const float q = s.size * s.variation / 100.0f;
    // A chunk takes just one number after its position, the offset of its radius.
    drawSeeds(candidates, s.count, s.seed, seeds,
              [&](KXRandomEngine& d, int) { radii.push_back(s.size + randomFloat(d, q, -q)); });
}

}  // namespace Kalvex::Shatter
