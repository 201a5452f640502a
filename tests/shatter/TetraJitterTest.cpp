/*
 * Builds jittered tetrahedral grids and checks that moving the corners neither turns a tetrahedron
 * inside out nor opens gaps or overlaps. One test takes several grid settings, probes the box with
 * a pattern of points and counts the tetrahedra holding each. Another builds one grid with and
 * without jitter, replays the random draws and compares each corner's shift with the draw it was
 * given.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "shatter/KXRandom.h"
#include "shatter/lattice/TetraGrid.h"
#include "shatter/lattice/TetraJitter.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;

namespace {

struct JitterCase {
    const char* name;
    int subtype;
    int counts[3];
    float width;
    int seed;
};

// The first is the modifier's density lattice on a box of 100 grown by 5 %, which the drawn
// jitter alone turns inside out; in the second the grid's outside lies on the lattice box.
const JitterCase kCases[] = {
    {"density defaults", kTetraDensity, {8, 4, 6}, 105.0f, 1},
    {"density, another seed", kTetraDensity, {8, 4, 6}, 105.0f, 4},
    {"cubes on the box", kTetraCubes, {2, 2, 2}, 2.0f, 1},
    {"fine cubes", kTetraCubes, {11, 11, 11}, 105.0f, 3},
};

TetraGridSettings settingsOf(const JitterCase& c, int noise) {
    TetraGridSettings s;
    s.subtype = c.subtype;
    std::copy(std::begin(c.counts), std::end(c.counts), s.counts);
    s.width = KXPoint3(c.width);
    s.seed = c.seed;
    s.noiseScale = noise;
    return s;
}

// How many tetrahedra hold p inside (all four sides facing away, by more than slack) and how
// many hold it at all (within slack).
struct Cover {
    int inside = 0, touching = 0;
};

Cover coverOf(const Lattice& lattice, const std::vector<std::array<int, 4>>& tetrahedra,
              const std::vector<KXBBox>& boxes, const KXPoint3& p) {
    Cover cover;
    const auto& v = lattice.vertices;
    for (std::size_t t = 0; t < tetrahedra.size(); ++t) {
        const KXBBox& b = boxes[t];
        // Cheap rejection by bounding box, as every probe point is tried against every
        // tetrahedron.
        if (p.x < b.pmin.x || p.y < b.pmin.y || p.z < b.pmin.z || p.x > b.pmax.x ||
            p.y > b.pmax.y || p.z > b.pmax.z)
            continue;
        const auto& c = tetrahedra[t];
        const KXPoint3 q[4] = {v[c[0]].gridPos, v[c[1]].gridPos, v[c[2]].gridPos, v[c[3]].gridPos};
        // Six times the signed volume. Putting p in place of one corner at a time gives four
        // parts; for p at the centroid each is a quarter of the whole, on a side one part is 0,
        // and outside at least one is negative.
        const double whole = orientedVolume6(q[0], q[1], q[2], q[3]);
        double least = whole;
        for (int k = 0; k < 4; ++k) {
            KXPoint3 r[4] = {q[0], q[1], q[2], q[3]};
            r[k] = p;
            least = std::min(least, orientedVolume6(r[0], r[1], r[2], r[3]));
        }
        const double slack = 1e-9 * whole;
        cover.inside += least > slack ? 1 : 0;
        cover.touching += least >= -slack ? 1 : 0;
    }
    return cover;
}

}  // namespace

TEST(TetraJitterTest, JitteredTetrahedraStayOutwardAndTileTheBoxOnce) {
    for (const JitterCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Lattice lattice;
        ASSERT_TRUE(buildTetraGrid(lattice, settingsOf(c, 100)));
        const auto tetrahedra = gridTetrahedra(lattice);
        // Runs parallel to tetrahedra: coverOf uses the same index for both.
        std::vector<KXBBox> boxes;
        for (const auto& t : tetrahedra) {
            KXBBox b;
            for (int i : t)
                b += lattice.vertices[static_cast<std::size_t>(i)].gridPos;
            boxes.push_back(b);
            ASSERT_GT(
                orientedVolume6(lattice.vertices[t[0]].gridPos, lattice.vertices[t[1]].gridPos,
                                lattice.vertices[t[2]].gridPos, lattice.vertices[t[3]].gridPos),
                0.0);
        }
        // Points through the whole box, off every plane the unmoved grid has.
        constexpr int kSteps = 23;
        const float half = c.width * 0.5f;
        int failures = 0;
        for (int i = 0; i < kSteps; ++i)
            for (int j = 0; j < kSteps; ++j)
                for (int k = 0; k < kSteps; ++k) {
                    auto at = [&](int n, float shift) {
                        // Keeps the points inside the box, which is centred on the origin: for
                        // width 105 they run from about -52.44 (step 0, shift 0.013) to 52.37
                        // (step 22, shift 0.971).
                        return -half + c.width * (static_cast<float>(n) + shift) / kSteps;
                    };
                    const KXPoint3 p(at(i, 0.013f), at(j, 0.517f), at(k, 0.971f));
                    const Cover cover = coverOf(lattice, tetrahedra, boxes, p);
                    // No touching tetrahedron means a gap, more than one inside an overlap. A
                    // point on a shared side touches two, is inside neither and passes.
                    if (cover.touching < 1 || cover.inside > 1)
                        ++failures;
                }
        EXPECT_EQ(failures, 0);
    }
}

TEST(TetraJitterTest, CornersKeepTheirDrawsWhereTheirTetrahedraAllow) {
    const JitterCase& c = kCases[0];
    Lattice still, moved;
    ASSERT_TRUE(buildTetraGrid(still, settingsOf(c, 0)));
    ASSERT_TRUE(buildTetraGrid(moved, settingsOf(c, 100)));
    ASSERT_EQ(still.vertices.size(), moved.vertices.size());
    // The draws are made per new vertex in the walk's order: z, then y, then x.
    KXRandomEngine generator(static_cast<uint32_t>(c.seed));
    // A fifth of the cell width along x: 0.2 x 105 / 8 = 2.625.
    const float amplitude = 0.2f * c.width / 8.0f;
    std::size_t whole = 0;
    for (std::size_t v = 0; v < still.vertices.size(); ++v) {
        // Each draw needs its own statement: as arguments of one call their order would be
        // unspecified and the replay could drift from the grid's.
        const float jz = randomFloat(generator, 1.0f, -1.0f);
        const float jy = randomFloat(generator, 1.0f, -1.0f);
        const float jx = randomFloat(generator, 1.0f, -1.0f);
        const KXPoint3 drawn = KXPoint3(jx, jy, jz) * amplitude;
        const KXPoint3 shift = moved.vertices[v].gridPos - still.vertices[v].gridPos;
        if ((shift - drawn).length() < 1e-4f * amplitude)
            ++whole;
        // A corner may be held back from its draw but not moved further; the sign is not compared.
        for (int k = 0; k < 3; ++k)
            ASSERT_LE(std::abs(shift[k]), std::abs(drawn[k]) + 1e-4f);
    }
    EXPECT_GT(whole, still.vertices.size() / 2);
}
