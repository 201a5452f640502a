#pragma once

#include <vector>

#include "mesh/parallel/KXParallel.h"
#include "shatter/damage/DamageWalks.h"
#include "shatter/noise/KXNoise.h"

namespace Kalvex::Shatter {

// A reduction that gathers element ids per candidate position. Every body writes its own list
// and joins append the right list to the left, so the ids come out in position order however
// the range was split: the same on any number of threads.
template <class F>
class IdCollector {
public:
    explicit IdCollector(const F& perPosition) : perPosition_(&perPosition) {}
    IdCollector(IdCollector& o, tbb::split) : perPosition_(o.perPosition_) {}

    void operator()(const KXRange& r) {
        for (int i = r.begin(); i != r.end(); ++i)
            (*perPosition_)(i, ids);
    }
    void join(IdCollector& right) { ids.insert(ids.end(), right.ids.begin(), right.ids.end()); }

    std::vector<int> ids;

private:
    const F* perPosition_;
};

template <class F>
std::vector<int> collectIds(std::size_t count, const F& perPosition) {
    IdCollector<F> body(perPosition);
    parallelReduce(0, static_cast<int>(count), body);
    return std::move(body.ids);
}

template <class T>
const T& elementAt(const std::vector<T>& elements, int id) {
    return elements[static_cast<std::size_t>(id)];
}

// The candidates whose volume is at most the threshold.
template <class T>
std::vector<int> selectBySize(const std::vector<T>& elements, const std::vector<int>& candidates,
                              float threshold) {
    return collectIds(candidates.size(), [&](int i, std::vector<int>& out) {
        const int id = candidates[static_cast<std::size_t>(i)];
        if (elementAt(elements, id).getVolume() <= threshold)
            out.push_back(id);
    });
}

// The elements each seed's chunk grows into, seed by seed; the seeds themselves are not listed.
template <class T>
std::vector<int> growChunks(const std::vector<T>& elements, const std::vector<int>& seeds,
                            const std::vector<float>& radii, bool surfaceOnly) {
    return collectIds(seeds.size(), [&](int k, std::vector<int>& out) {
        const auto at = static_cast<std::size_t>(k);
        growWithin(elementAt(elements, seeds[at]), radii[at], surfaceOnly, out);
    });
}

// The elements each seed's scratch walks through, then those its widening reaches.
template <class T>
std::vector<int> growScratches(const std::vector<T>& elements, const std::vector<int>& seeds,
                               const std::vector<ScratchShape>& scratches, bool surfaceOnly) {
    return collectIds(seeds.size(), [&](int k, std::vector<int>& out) {
        const auto at = static_cast<std::size_t>(k);
        ScratchPath path(elementAt(elements, seeds[at]));
        scratchWalk(path, scratches[at], surfaceOnly, out);
        scratchWiden<T>(path, scratches[at].width, surfaceOnly, out);
    });
}

// The candidates whose centre reads a noise value outside [low, high]; with low above high
// every candidate.
template <class T>
std::vector<int> selectByNoise(const std::vector<T>& elements, const std::vector<int>& candidates,
                               const KXNoise& noise, float low, float high) {
    return collectIds(candidates.size(), [&](int i, std::vector<int>& out) {
        const int id = candidates[static_cast<std::size_t>(i)];
        const KXPoint3 c = elementAt(elements, id).getCenter();
        const float v = noise.getNoise(c.x, c.y, c.z);
        if (v < low || v > high)
            out.push_back(id);
    });
}

}  // namespace Kalvex::Shatter
