/*
 * Marks lattice elements as damaged at a given time and builds the cluster level and mesh that
 * follow from it. KXShatter::updateDamage picks the element type, and runDamage then chooses a
 * build when totalValid does not cover t, or else a refresh that redoes just the inner material
 * and the seams. A build gathers ids from six selections, filters them, flags the elements, merges
 * the resulting pieces and keeps that mesh in baseMesh before finishing the seams. The state kept
 * between calls lives mainly in engine.damage, where the selections have separate validity
 * intervals and all but the inner one cache their ids.
 */
#include <type_traits>

#include "host/scene/Interface.h"
#include "shatter/KXShatter.h"
#include "shatter/api/KXParamIds.h"
#include "shatter/damage/DamageRegions.h"
#include "shatter/damage/DamageSelect.h"
#include "shatter/damage/DamageSettings.h"
#include "shatter/finish/InnerFaces.h"
#include "shatter/finish/Seams.h"
#include "shatter/fragment/CutSettings.h"

namespace Kalvex::Shatter {

namespace {

constexpr MCHAR kDamagePrompt[] = L"Damage process...";
// The same mask finds an element's cluster in finishSeams and the level whose small regions are
// absorbed in build, so both look at the same level.
constexpr int kDamageLevelMask = kClusterFragmentLevel | kClusterDamageLevel;

// Shows the prompt for as long as the object lives, so every way out of build after its creation
// pops what was pushed. Copying is deleted because a copy would pop a second time.
class PromptScope {
public:
    PromptScope() : host_(GetCOREInterface()) {
        if (host_)
            host_->PushPrompt(kDamagePrompt);
    }
    ~PromptScope() {
        if (host_)
            host_->PopPrompt();
    }
    PromptScope(const PromptScope&) = delete;
    PromptScope& operator=(const PromptScope&) = delete;

private:
    Interface* host_;
};

// The two vectors must be different objects, since inserting a vector's own range into itself is
// undefined.
void append(std::vector<int>& to, const std::vector<int>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// Appends a selection's ids, worked out again by refill only when they went stale at t. refill
// narrows the validity it is given by the settings it reads and answers the ids.
template <class Refill>
void appendCached(std::vector<int>& ids, Interval& valid, std::vector<int>& cache, TimeValue t,
                  const Refill& refill) {
    if (!valid.InInterval(t)) {
        // Widened first because the readers only narrow: starting from the stale interval, a
        // refill could never make it cover t again.
        valid = FOREVER;
        cache = refill(valid);
    }
    append(ids, cache);
}

// One evaluation of the damage stage over the lattice's elements of kind T.
template <class T>
class DamagePass {
public:
    DamagePass(KXShatter& engine, std::vector<T>& elements, TimeValue t)
        : e_(engine), d_(engine.damage), p_(engine.params), elements_(elements), t_(t) {}

    bool build();
    void refresh();

private:
    int count() const { return static_cast<int>(elements_.size()); }
    const std::vector<int>& surface() const { return e_.sliceLists.surfaceIds; }

    void selectAllInner(std::vector<int>& ids);
    void selectRandom(std::vector<int>& ids);
    void selectBySizeIfStale(std::vector<int>& ids);
    void selectScratches(std::vector<int>& ids);
    void selectChunks(std::vector<int>& ids);
    void selectNoise(std::vector<int>& ids);
    int clampSeedCount(int id, int requested);
    std::vector<int> filterAndInvert(const std::vector<int>& ids, const DamageOptions& options);
    void finishSeams();
    void refreshValidities();

    KXShatter& e_;
    DamageStage& d_;
    ParamStore& p_;
    std::vector<T>& elements_;
    TimeValue t_;
};

// Needs no id cache, since the ids already stand ready in sliceLists and only the switch has to be
// read.
template <class T>
void DamagePass<T>::selectAllInner(std::vector<int>& ids) {
    d_.innerValid = FOREVER;
    if (readAllInner(p_, t_, d_.innerValid))
        append(ids, e_.sliceLists.innerIds);
}

template <class T>
void DamagePass<T>::selectRandom(std::vector<int>& ids) {
    appendCached(ids, d_.randomValid, d_.randomIds, t_, [&](Interval& valid) {
        return drawRandomIds(surface(), readRandomSettings(p_, t_, valid));
    });
}

template <class T>
void DamagePass<T>::selectBySizeIfStale(std::vector<int>& ids) {
    appendCached(ids, d_.bySizeValid, d_.bySizeIds, t_, [&](Interval& valid) {
        const BySizeSettings s = readBySizeSettings(p_, t_, valid);
        // The empty answer is cached like any other, so a selection that is switched off is not
        // asked again while its settings hold.
        if (!s.selects())
            return std::vector<int>();
        // With 25 percent, a largest volume of 8 and a tolerance of 0.5, the threshold is 25 * 8 /
        // 100 + 0.5 = 2.5.
        const float threshold = s.percent * e_.fragment.maxElementVolume / 100.0f + s.tolerance;
        return selectBySize(elements_, surface(), threshold);
    });
}

// More seeds than elements cannot be drawn: the count is lowered and the setting told so.
template <class T>
int DamagePass<T>::clampSeedCount(int id, int requested) {
    if (requested <= count())
        return requested;
    p_.setParam<int>(id, t_, count(), NEVER, 0);
    return count();
}

template <class T>
void DamagePass<T>::selectScratches(std::vector<int>& ids) {
    appendCached(ids, d_.scratchesValid, d_.scratchIds, t_, [&](Interval& valid) {
        ScratchSettings s = readScratchSettings(p_, t_, valid);
        std::vector<int> out;
        if (s.count > 0) {
            s.count = clampSeedCount(kParamDamageScrCount, s.count);
            std::vector<ScratchShape> shapes;
            drawScratches(surface(), s, out, shapes);
            // The growth reads out as its seeds and has finished before append starts to extend
            // it. The seeds have to be in the result already, as neither the walk nor the widening
            // writes its own start.
            append(out, growScratches(elements_, out, shapes, s.surfaceOnly));
        }
        return out;
    });
}

template <class T>
void DamagePass<T>::selectChunks(std::vector<int>& ids) {
    appendCached(ids, d_.chunksValid, d_.chunkIds, t_, [&](Interval& valid) {
        ChunkSettings s = readChunkSettings(p_, t_, valid);
        std::vector<int> out;
        if (s.count > 0) {
            s.count = clampSeedCount(kParamDamageChnkCount, s.count);
            std::vector<float> radii;
            drawChunks(surface(), s, out, radii);
            append(out, growChunks(elements_, out, radii, s.surfaceOnly));
        }
        return out;
    });
}

template <class T>
void DamagePass<T>::selectNoise(std::vector<int>& ids) {
    appendCached(ids, d_.noiseValid, d_.noiseIds, t_, [&](Interval& valid) {
        const NoiseSettings s = readNoiseSettings(p_, t_, valid);
        if (s.type <= kNoiseNone)
            return std::vector<int>();
        // A copy, because the inner ids may be appended here and the surface list in sliceLists
        // must stay as it is for the other selections.
        std::vector<int> candidates = surface();
        if (!s.surfaceOnly)
            append(candidates, e_.sliceLists.innerIds);
        // noise is given the address of lookup below, so lookup has to stay alive until
        // selectByNoise is done.
        KXNoise lookup;
        KXNoise noise;
        noise.setNoiseType(s.type);
        noise.setSeed(s.seed);
        noise.setFrequency(s.frequency / 100.0f);
        noise.setFractalGain(s.gain);
        noise.setFractalOctaves(s.octaves);
        noise.setFractalLacunarity(s.lacunarity);
        noise.setFractalType(s.fractalType);
        noise.setInterp(s.interp);
        noise.setCellularDistanceFunction(s.cellularDistance);
        noise.setCellularReturnType(s.cellularReturn);
        noise.setCellularNoiseLookup(&lookup);
        // Stored limits of 0.5 and 1.5 reach the selection as -0.5 and 0.5.
        return selectByNoise(elements_, candidates, noise, s.low - 1.0f, s.high - 1.0f);
    });
}

// The union of the selections, less what lies on the wrong side of the gizmo, or with inversion
// every element that is neither selected so nor removed by the slicing; ascending, each once.
template <class T>
std::vector<int> DamagePass<T>::filterAndInvert(const std::vector<int>& ids,
                                                const DamageOptions& options) {
    const auto n = static_cast<std::size_t>(count());
    // One char per element rather than a vector<bool>: the parallel loop below writes neighbouring
    // entries at the same time, and packed bits would share a byte.
    std::vector<char> selected(n, 0);
    for (int id : ids)
        if (id >= 0 && static_cast<std::size_t>(id) < n)
            selected[static_cast<std::size_t>(id)] = 1;
    parallelForEach(0, count(), [&](int id) {
        char& s = selected[static_cast<std::size_t>(id)];
        // A selected element is dropped when its side of the gizmo equals invertGizmo. Without
        // inversion, a centre outside gives false == false and goes; with it, a centre inside
        // gives true == true and goes.
        if (s && insideUnitBox(options.gizmoToUnit.pointTransform(
                     elements_[static_cast<std::size_t>(id)].getCenter())) == options.invertGizmo)
            s = 0;
    });
    std::vector<char> removed(n, 0);
    if (options.invert)
        for (int id : e_.sliceLists.removedIds)
            if (id >= 0 && static_cast<std::size_t>(id) < n)
                removed[static_cast<std::size_t>(id)] = 1;
    std::vector<int> out;
    // Walking the flags instead of ids gives the order and removes duplicates. With four elements
    // all inside the gizmo, ids {2, 0, 2} and removed {3}, the plain result is {0, 2} and the
    // inverted one {1}. Since the gizmo was applied first, inversion also takes selected elements
    // that it dropped.
    for (std::size_t id = 0; id < n; ++id) {
        const bool take = options.invert ? !selected[id] && !removed[id] : selected[id] != 0;
        if (take)
            out.push_back(static_cast<int>(id));
    }
    return out;
}

// Works in place on d_.mesh, so it must start from an unfinished mesh; running it on its own
// output would subdivide the seams again. Callers set strValid to FOREVER beforehand, because the
// settings read here narrow it. The adjacency is emptied ahead of the early return, as d_.mesh has
// just changed whether or not pieces are glued.
template <class T>
void DamagePass<T>::finishSeams() {
    e_.adjacency.valid.SetEmpty();
    const SeamSettings s = readSeamSettings(p_, t_, d_.strValid);
    if (!s.glue)
        return;
    if (subdivideSeams(d_.mesh, static_cast<float>(s.tessellate)))
        e_.adjacency.valid.SetEmpty();
    // Ids outside the lattice and elements without a cluster count as size 0.
    auto clusterSize = [this](int id) {
        if (id < 0 || id >= count())
            return 0;
        const Cluster* c = elements_[static_cast<std::size_t>(id)].getCluster(kDamageLevelMask);
        return c ? c->getNumElements() : 0;
    };
    smoothSeams(d_.mesh, s.relax, clusterSize, e_.adjacency);
    d_.mesh.clearVNormalMapsValid();
}

template <class T>
bool DamagePass<T>::build() {
    // Done ahead of the slice check, so that an earlier explode result is stale even when the
    // build gives up.
    e_.explodeResult.valid.SetEmpty();
    if (!e_.fragment.sliceValid.InInterval(t_))
        return false;
    PromptScope prompt;
    e_.clusters.allValid.SetEmpty();
    d_.strValid = FOREVER;
    // Only the readers need this interval; refreshValidities reads the same options once more,
    // straight into totalValid.
    Interval optionsValid = FOREVER;  // taken into the total below
    DamageOptions options;
    readRegionOptions(p_, t_, optionsValid, options);

    // Each build starts again from the sliced mesh, so pieces merged by an earlier build do not
    // carry over.
    d_.mesh = e_.fragment.mesh;
    parallelForEach(0, count(), [&](int i) {
        T& el = elements_[static_cast<std::size_t>(i)];
        if (!el.isRemoved())
            el.clearFlags(kElementDamaged);
    });
    e_.adjacency.valid.SetEmpty();

    std::vector<int> ids;
    selectAllInner(ids);
    selectRandom(ids);
    selectBySizeIfStale(ids);
    selectScratches(ids);
    selectChunks(ids);
    selectNoise(ids);

    readGizmoOptions(p_, t_, optionsValid, options);
    ids = filterAndInvert(ids, options);
    parallelForEach(0, static_cast<int>(ids.size()), [&](int i) {
        elements_[static_cast<std::size_t>(ids[static_cast<std::size_t>(i)])].setFlags(
            kElementDamaged);
    });
    if constexpr (std::is_same_v<T, Tetrahedron>)
        settleTetraBorders(elements_, options.gizmoToUnit, options.invertGizmo, ids);

    DamageRegions regions = buildDamageLevel(e_.clusters.root, options.glue);
    absorbSmallRegions(e_.clusters.root.findLevel(kDamageLevelMask, false), options.minElements,
                       regions, ids);
    e_.mergeClusterPieces(d_.mesh, t_, regions.removal, regions.merge);
    markInnerFaces(d_.mesh);
    // Taken after merging but before the seams are finished, which lets a refresh redo the
    // finishing without selecting or merging again.
    d_.baseMesh = d_.mesh;

    finishSeams();
    // The total, material and finishing validities, from the same reads as a refresh.
    refreshValidities();
    return true;
}

// Runs only while totalValid covers t, so selections, clusters and baseMesh still hold. The
// material comes first because changing it alters baseMesh, from which the second step remakes the
// output.
template <class T>
void DamagePass<T>::refresh() {
    if (!d_.materialValid.InInterval(t_)) {
        d_.materialValid = FOREVER;
        const int m = p_.getInt(kParamMeshMaterialId, t_, d_.materialValid);
        setInnerFaceMaterial(static_cast<unsigned>(innerMaterialFromSetting(m)), d_.baseMesh);
        d_.strValid.SetEmpty();  // the output is made from the base again below
    }
    if (!d_.strValid.InInterval(t_)) {
        d_.mesh = d_.baseMesh;
        d_.strValid = FOREVER;
        finishSeams();
    }
    refreshValidities();
}

// Every validity read again from what its part depends on, so that a setting that has become
// animated since the build narrows the stage as the build would have.
template <class T>
void DamagePass<T>::refreshValidities() {
    // Must come after the ids and the mesh have been brought up to t: from here on the intervals
    // vouch for the cached results, and a stale cache would pass as current.
    d_.strValid = FOREVER;
    readSeamSettings(p_, t_, d_.strValid);
    p_.getFloat(kParamMeshMapScale, t_, d_.strValid);
    d_.materialValid = FOREVER;
    p_.getInt(kParamMeshMaterialId, t_, d_.materialValid);
    d_.innerValid = FOREVER;
    readAllInner(p_, t_, d_.innerValid);
    d_.randomValid = FOREVER;
    readRandomSettings(p_, t_, d_.randomValid);
    d_.bySizeValid = FOREVER;
    readBySizeSettings(p_, t_, d_.bySizeValid);
    d_.scratchesValid = FOREVER;
    readScratchSettings(p_, t_, d_.scratchesValid);
    d_.chunksValid = FOREVER;
    readChunkSettings(p_, t_, d_.chunksValid);
    d_.noiseValid = FOREVER;
    readNoiseSettings(p_, t_, d_.noiseValid);
    // Starting from the slicing's interval forces a build once the slicing no longer holds.
    // Material and seam validity stay out of the total, since a refresh can mend those alone.
    // Parts valid over [0, 100] and [10, 50] leave at most [10, 50].
    d_.totalValid = e_.fragment.sliceValid;
    readDamageOptions(p_, t_, d_.totalValid);
    for (const Interval* part : {&d_.innerValid, &d_.randomValid, &d_.bySizeValid,
                                 &d_.scratchesValid, &d_.chunksValid, &d_.noiseValid})
        d_.totalValid &= *part;
}

template <class T>
bool runDamage(KXShatter& engine, std::vector<T>& elements, TimeValue t, Interval& valid) {
    DamagePass<T> pass(engine, elements, t);
    if (engine.damage.totalValid.InInterval(t)) {
        pass.refresh();
    } else if (!pass.build()) {
        return false;
    }
    const DamageStage& d = engine.damage;
    valid &= d.totalValid & d.materialValid & d.strValid;
    // Set only on success; explode looks up its cluster level by these kinds.
    engine.clusterKinds |= kClusterDamageLevel;
    return true;
}

}  // namespace

// False means no damage result was made: the lattice is empty or of another type, or the slicing
// is not valid at t. The caller's interval is then left untouched.
bool KXShatter::updateDamage(TimeValue t, Interval& valid) {
    if (lattice.type == kLatticeTetra && !lattice.tetrahedra.empty())
        return runDamage(*this, lattice.tetrahedra, t, valid);
    if (lattice.type == kLatticeVoronoi && !lattice.voronoi.getCells().empty())
        return runDamage(*this, lattice.voronoi.getCells(), t, valid);
    return false;
}

}  // namespace Kalvex::Shatter
