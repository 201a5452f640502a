#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "mesh/core/KXSmallList.h"

namespace Kalvex {
namespace {

using List = KXSmallList<int, 4>;

std::vector<int> contents(const List& list) {
    return {list.begin(), list.end()};
}

// Edits a list across its inline room and back, against a vector doing the same; copies and
// moves taken on either side of the boundary must own their entries.
TEST(SmallList, FollowsAVectorAcrossItsInlineRoom) {
    std::mt19937 draw(7);
    List list;
    std::vector<int> model;
    std::vector<std::pair<List, std::vector<int>>> snapshots;
    for (int step = 0; step < 400; ++step) {
        const unsigned op = draw() % 5;
        if (op <= 1 || model.empty()) {
            list.push_back(step);
            model.push_back(step);
        } else if (op == 2) {
            const std::size_t at = draw() % model.size();
            list.erase(list.begin() + static_cast<long>(at));
            model.erase(model.begin() + static_cast<long>(at));
        } else if (op == 3) {
            const int more[] = {-step, -step - 1, -step - 2};
            const std::size_t at = draw() % (model.size() + 1);
            list.insert(list.begin() + static_cast<long>(at), std::begin(more), std::end(more));
            model.insert(model.begin() + static_cast<long>(at), std::begin(more), std::end(more));
        } else {
            snapshots.emplace_back(list, model);
            List moved(std::move(snapshots.back().first));
            snapshots.back().first = std::move(moved);
        }
        ASSERT_EQ(contents(list), model) << "step " << step;
        if (model.size() > 12) {
            // Back to an inline list, or kept on the heap and emptied.
            if (step % 2)
                list = List();
            else
                list.clear();
            model.clear();
        }
    }
    for (const auto& [copy, expected] : snapshots)
        EXPECT_EQ(contents(copy), expected);
    List assigned{1, 2, 3, 4, 5, 6};
    assigned = List{9};
    EXPECT_EQ(contents(assigned), std::vector<int>{9});
    EXPECT_TRUE(assigned == List{9});
}

}  // namespace
}  // namespace Kalvex
