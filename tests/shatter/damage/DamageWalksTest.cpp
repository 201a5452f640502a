#include <gtest/gtest.h>

#include "shatter/damage/CandidatePool.h"
#include "shatter/damage/DamageSelect.h"
#include "shatter/lattice/VoroLattice.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;

namespace {

// Cells placed by hand: each a unit box about its centre, with sides towards the listed cells
// in the listed order. All are surface elements unless a test says otherwise.
struct HandCells {
    VoroLattice lattice;

    explicit HandCells(const std::vector<KXPoint3>& centres,
                       const std::vector<std::vector<int>>& sides) {
        auto& cells = lattice.getCells();
        for (std::size_t i = 0; i < centres.size(); ++i) {
            VoroCell& c = cells.emplace_back(&lattice);
            c.setId(static_cast<int>(i));
            c.getBox() = KXBBox(centres[i] - KXPoint3(0.5f), centres[i] + KXPoint3(0.5f));
            c.setInside(true);
            for (int n : sides[i])
                c.getFaces().push_back(VoroFace{{}, n, KXPoint3(), 1.0f});
        }
    }
    std::vector<VoroCell>& cells() { return lattice.getCells(); }
};

ScratchShape heading(const KXPoint3& direction, float length, float width, float bend) {
    ScratchShape s;
    s.length = length;
    s.width = width;
    s.threshold = 1.0f - 2.0f * bend;
    s.direction = direction;
    return s;
}

}  // namespace

TEST(DamageWalksTest, ChunkEndsAtItsFirstNeighbourOutOfReach) {
    // Cell 0 sees the far cell 1 before the near cell 2.
    HandCells far({{0, 0, 0}, {5, 0, 0}, {1, 0, 0}}, {{1, 2}, {0}, {0}});
    EXPECT_TRUE(growChunks(far.cells(), {0}, {2.0f}, false).empty());
    EXPECT_EQ(growChunks(far.cells(), {0}, {6.0f}, false), (std::vector<int>{1, 2}));

    HandCells near({{0, 0, 0}, {1, 0, 0}, {5, 0, 0}}, {{1, 2}, {0}, {0}});
    EXPECT_EQ(growChunks(near.cells(), {0}, {2.0f}, false), (std::vector<int>{1}));
    // Surface only: the near cell is passed over, and the far one then ends the chunk.
    near.cells()[1].setInside(false);
    EXPECT_TRUE(growChunks(near.cells(), {0}, {2.0f}, true).empty());
    EXPECT_EQ(growChunks(near.cells(), {0}, {6.0f}, true), (std::vector<int>{2}));
    // Removed cells are never entered.
    near.cells()[2].markRemoved();
    EXPECT_EQ(growChunks(near.cells(), {0}, {6.0f}, false), (std::vector<int>{1}));
}

TEST(DamageWalksTest, ScratchFollowsItsDirectionAndBend) {
    // A cross: cell 0 in the middle, 1 at +x, 2 at +y, 3 at -y, and 4 beyond 2.
    HandCells cross({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 2, 0}},
                    {{1, 2, 3}, {0}, {0, 4}, {0}, {2}});
    struct Case {
        ScratchShape shape;
        std::vector<int> expected;
    } cases[] = {
        {heading({0, 1, 0}, 1.5f, 0.0f, 0.0f), {2, 4}},  // best aligned, twice
        {heading({0, 1, 0}, 1.0f, 0.0f, 0.0f), {2}},     // one step already covers the length
        {heading({0, 1, 0}, 0.0f, 0.0f, 0.0f), {}},      // no length: no walk
        {heading({0, 1, 0}, 1.0f, 0.0f, 1.0f), {1}},     // full bend: the first side not opposite
        {heading({0, -1, 0}, 5.0f, 0.0f, 0.0f), {3}},    // ends where no side is left
    };
    for (const Case& c : cases)
        EXPECT_EQ(growScratches(cross.cells(), {0}, {c.shape}, false), c.expected);

    // Widening: the path (0, 2) grows by its width from each of its cells, each on its own, so
    // a cell reached from both is listed twice.
    EXPECT_EQ(growScratches(cross.cells(), {0}, {heading({0, 1, 0}, 1.0f, 1.0f, 0.0f)}, false),
              (std::vector<int>{2, 1, 2, 3, 0, 4}));
    // Without length the widening alone is left.
    EXPECT_EQ(growScratches(cross.cells(), {0}, {heading({0, 1, 0}, 0.0f, 1.0f, 0.0f)}, false),
              (std::vector<int>{1, 2, 3}));
    // Only surface: no walking or widening through an interior cell.
    cross.cells()[2].setInside(false);
    EXPECT_EQ(growScratches(cross.cells(), {0}, {heading({0, 1, 0}, 1.0f, 1.0f, 0.0f)}, true),
              (std::vector<int>{1, 1, 3, 0}));
}

TEST(DamageWalksTest, BySizeAndNoiseKeepTheirCandidates) {
    HandCells row({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{1}, {0, 2}, {1}});
    row.cells()[1].getBox() = KXBBox(KXPoint3(0.9f), KXPoint3(1.1f));
    EXPECT_EQ(selectBySize(row.cells(), {0, 1, 2}, 0.5f), (std::vector<int>{1}));
    EXPECT_TRUE(selectBySize(row.cells(), {0, 1, 2}, 1e-4f).empty());

    KXNoise noise;
    EXPECT_EQ(selectByNoise(row.cells(), {2, 0, 1}, noise, 0.5f, -0.5f),
              (std::vector<int>{2, 0, 1}));  // low above high keeps every candidate
    EXPECT_TRUE(selectByNoise(row.cells(), {2, 0, 1}, noise, -2.0f, 2.0f).empty());
}

TEST(DamageWalksTest, PoolTakesLikeErasingFromAList) {
    std::vector<int> list = {10, 11, 12, 13, 14, 15, 16};
    CandidatePool pool(list);
    for (int k : {3, 0, 4, 1, 2, 0, 0}) {
        ASSERT_EQ(pool.size(), static_cast<int>(list.size()));
        EXPECT_EQ(pool.take(k), list[static_cast<std::size_t>(k)]);
        list.erase(list.begin() + k);
    }
    EXPECT_EQ(pool.size(), 0);
}
