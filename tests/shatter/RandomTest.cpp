#include "shatter/KXRandom.h"

#include <gtest/gtest.h>

using namespace Kalvex;

TEST(RandomTest, ReferenceSequenceAndOneDrawPerCall) {
    KXRandomEngine g(5489);
    EXPECT_EQ(g(), 3499211612u);
    KXRandomEngine a(7), b(7);
    EXPECT_EQ(randomInt(a, 1, 0), 0);  // still consumes its draw
    b();
    EXPECT_EQ(randomInt(a, 3, 3), 3);  // no range: the lower bound, and a draw all the same
    b();
    EXPECT_EQ(randomInt(a, 0x80000000LL, 0), static_cast<int64_t>(b() % 0x80000000u));
}

TEST(RandomTest, BoundsComeUpperFirst) {
    KXRandomEngine g(1);
    for (int i = 0; i < 2000; ++i) {
        int64_t v = randomInt(g, 45, -45);
        ASSERT_GE(v, -45);
        ASSERT_LT(v, 45);
        float f = randomFloat(g, 1.0f, -1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
}
