/*
 * Checks how BatchPlan splits a number of elements into batches, and the progress texts built from
 * a stage's prompt, a percentage and the Esc hint.
 */
#include <gtest/gtest.h>

#include "shatter/stages/FragmentBatches.h"
#include "shatter/stages/Progress.h"

using Kalvex::Shatter::BatchPlan;

TEST(FragmentBatchesTest, BatchesHoldAboutFourElementsUpToAHundredBatches) {
    struct Case {
        int count, batches, size, lastBegin, lastEnd;
    } cases[] = {{0, 1, 0, 0, 0},         {3, 1, 3, 0, 3},         {4, 1, 4, 0, 4},
                 {400, 100, 4, 396, 400}, {401, 100, 4, 396, 401}, {10000, 100, 100, 9900, 10000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const BatchPlan plan(c.count);
        EXPECT_EQ(plan.batches, c.batches);
        EXPECT_EQ(plan.size, c.size);
        EXPECT_EQ((plan.batches - 1) * plan.size, c.lastBegin);
        // The last batch also takes the remainder: 401 elements give 100 batches of 4, and the
        // last one runs from 396 to 401 with five.
        EXPECT_EQ(plan.end(plan.batches - 1, c.count), c.lastEnd);
    }
    // Sixteen elements make four batches, so three of four are done before batch 3.
    EXPECT_EQ(BatchPlan(16).percentBefore(3), 75);
    EXPECT_EQ(BatchPlan(16).percentBefore(0), 0);
}

TEST(FragmentBatchesTest, ProgressTextsAreTheStagesOwn) {
    using namespace Kalvex::Shatter;
    EXPECT_EQ(progressPrompt(kFragmentPrompt, 40, true),
              L"Fragment process...40% [Hold Esc to cancel the process]");
    EXPECT_EQ(progressPrompt(kClusteringPrompt, 7, false), L"Clustering process...7%");
    EXPECT_EQ(std::wstring(kFragmentPrompt) + kEscHint,
              L"Fragment process...[Hold Esc to cancel the process]");
}
