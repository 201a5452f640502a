#pragma once

#include <cfloat>
#include <vector>

#include "shatter/damage/DamageWalks.h"
#include "shatter/params/ParamStore.h"

namespace Kalvex::Shatter {

// Each selection's settings, read on the calling thread. Every reader narrows the validity it is
// given by every parameter the selection's result depends on, so an animated setting always
// reaches the selection, and the refresh of a stage reads exactly what its build read.

struct RandomSettings {
    float percent = 0.0f;
    int seed = 0;
};

struct BySizeSettings {
    float percent = 0.0f;
    float tolerance = 0.0f;  // added to the threshold: the absolute tolerance, or the least float

    // A percentage this close to zero selects nothing.
    bool selects() const { return percent > FLT_EPSILON; }
};

struct ScratchSettings {
    int count = 0;
    bool surfaceOnly = false;
    int seed = 0;
    float variation = 0.0f;  // percent
    float length = 0.0f;
    float width = 0.0f;
    float bend = 0.0f;
};

struct ChunkSettings {
    int count = 0;
    bool surfaceOnly = false;
    int seed = 0;
    float variation = 0.0f;  // percent
    float size = 0.0f;
};

struct NoiseSettings {
    int type = 0;
    bool surfaceOnly = false;
    int seed = 0;
    float frequency = 0.0f;  // hundredths of the noise frequency
    float gain = 0.0f;
    float lacunarity = 0.0f;
    int octaves = 0;
    float low = 0.0f;  // as stored: the selection keeps values outside [low - 1, high - 1]
    float high = 0.0f;
    int fractalType = 0;
    int interp = 0;
    int cellularDistance = 0;
    int cellularReturn = 0;
};

bool readAllInner(ParamStore& p, TimeValue t, Interval& valid);
RandomSettings readRandomSettings(ParamStore& p, TimeValue t, Interval& valid);
BySizeSettings readBySizeSettings(ParamStore& p, TimeValue t, Interval& valid);
ScratchSettings readScratchSettings(ParamStore& p, TimeValue t, Interval& valid);
ChunkSettings readChunkSettings(ParamStore& p, TimeValue t, Interval& valid);
NoiseSettings readNoiseSettings(ParamStore& p, TimeValue t, Interval& valid);

// The settings the whole selection depends on beyond its six parts: the smallest undamaged
// region, the gizmo and both inversions, and whether pieces are joined.
struct DamageOptions {
    int minElements = 0;
    bool invertGizmo = false;
    bool invert = false;
    bool glue = false;
    KXMatrix4 gizmoToUnit;  // mesh position times the inverse gizmo: the gizmo is the unit box
};
DamageOptions readDamageOptions(ParamStore& p, TimeValue t, Interval& valid);
// Its two halves as a build asks for them: the gluing and the smallest region before the
// selections, the gizmo and the inversions after them.
void readRegionOptions(ParamStore& p, TimeValue t, Interval& valid, DamageOptions& o);
void readGizmoOptions(ParamStore& p, TimeValue t, Interval& valid, DamageOptions& o);

// The finishing pass over the result: seam subdivision and relaxing.
struct SeamSettings {
    bool glue = false;
    int tessellate = 0;
    float relax = 0.0f;
};
SeamSettings readSeamSettings(ParamStore& p, TimeValue t, Interval& valid);

// The draws, made on the calling thread in a fixed order so that a seed always gives the same
// picks. The random selection draws from the runtime generator; scratches and chunks from a
// Mersenne twister seeded with the damage seed, one further generator per seed.
std::vector<int> drawRandomIds(const std::vector<int>& candidates, const RandomSettings& s);
void drawScratches(const std::vector<int>& candidates, const ScratchSettings& s,
                   std::vector<int>& seeds, std::vector<ScratchShape>& shapes);
void drawChunks(const std::vector<int>& candidates, const ChunkSettings& s, std::vector<int>& seeds,
                std::vector<float>& radii);

}  // namespace Kalvex::Shatter
