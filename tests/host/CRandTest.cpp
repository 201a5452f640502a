/*
 * Pins crt::rand to the C runtime's known numbers for seed 1 and checks that seeding one thread
 * leaves a new thread at its default.
 */
#include "host/runtime/CRand.h"

#include <thread>

#include <gtest/gtest.h>

TEST(CRand, FollowsTheRuntimeSequence) {
    crt::srand(1);
    EXPECT_EQ(crt::rand(), 41);
    EXPECT_EQ(crt::rand(), 18467);
    EXPECT_EQ(crt::rand(), 6334);
}

TEST(CRand, KeepsItsStatePerThread) {
    crt::srand(7);
    int first = crt::rand();
    int other = 0;
    std::thread([&] { other = crt::rand(); }).join();  // a new thread starts from seed 1
    EXPECT_EQ(other, 41);
    crt::srand(7);
    EXPECT_EQ(crt::rand(), first);
}
