/*
 * Exercises the flag word of an element and the two-way links between elements and clusters. An
 * element knows its cluster on each level, and a cluster knows its elements, so whichever side is
 * destroyed first has to undo the link on the other. Levels form a tree in which a level's mask
 * joins its own kind with those above it, and that mask is the key for lookups from both sides.
 */
#include <gtest/gtest.h>

#include "shatter/clusters/ClusterLevel.h"
#include "shatter/lattice/VoroCell.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;

TEST(ElementTest, FlagChangesKeepTheHighBits) {
    constexpr uint32_t kBit31 = 0x80000000u, kLow = 0x1u;
    VoroCell e;
    e.setFlags(kBit31 | kElementInside | kElementDamaged | kLow);
    EXPECT_EQ(e.markRemoved(), kBit31 | kElementRemoved);

    // Bit 31 is not passed here, yet it is still set in the next check: setFlags does not clear
    // it.
    e.setFlags(kElementDamaged | kLow);
    e.setInside(false);  // a removed element stays removed; damaged and low bits go
    EXPECT_EQ(e.getFlags(), kBit31 | kElementRemoved);
    // Putting the element back inside is what takes the removed flag away.
    e.setInside(true);
    EXPECT_EQ(e.getFlags(), kBit31 | kElementInside);
}

TEST(ElementTest, ClusterLinksFollowLevelsAndClusterLifetimes) {
    VoroCell a, b;
    ClusterLevel root;
    root.setKindAndMask(kClusterFragmentLevel, kClusterFragmentLevel);
    Cluster& whole = root.addCluster();
    whole.addElement(&a);
    whole.addElement(&b);

    ClusterLevel& halves = root.findLevel(kClusterFragmentLevel | kClusterByHalf, true);
    EXPECT_EQ(halves.getMask(), kClusterFragmentLevel | kClusterByHalf);
    ClusterLevel& radial = root.findLevel(kClusterFragmentLevel | kClusterByRadial, true);
    // Kinds nest in a fixed order: halving (16) goes below radial (8) when both are on.
    ClusterLevel& nested =
        root.findLevel(kClusterFragmentLevel | kClusterByRadial | kClusterByHalf, true);
    // A separate level from halves, although both are of the halving kind: the parent is part of
    // what identifies a level.
    EXPECT_EQ(nested.getParent(), &radial);
    EXPECT_EQ(nested.getMask(), kClusterFragmentLevel | kClusterByRadial | kClusterByHalf);
    Cluster& other = radial.addCluster();
    other.addElement(&a);
    EXPECT_EQ(a.getClusterMask(), kClusterFragmentLevel | kClusterByRadial);
    EXPECT_TRUE(a.isInCluster(&other));

    // Leaving a cluster drops the link on that level only; the one on the radial level lasts until
    // clearClusters below.
    a.removeFromCluster(&whole);
    EXPECT_FALSE(a.hasClusterAt(kClusterFragmentLevel));
    b.removeFromCluster(&other);  // not b's cluster on that level: nothing changes
    EXPECT_EQ(b.getCluster(kClusterFragmentLevel), &whole);

    // The reference other is dead from here on and must not be used again.
    radial.clearClusters();  // the destroyed cluster leaves its elements
    EXPECT_FALSE(a.hasClusterAt(kClusterFragmentLevel | kClusterByRadial));
    EXPECT_EQ(a.getClusterMask(), 0);
    EXPECT_EQ(ClusterLevel().findLevel(0xFF, true).getKind(), kClusterFreshRootKind);
}

TEST(ElementTest, DestroyedElementEmptiesItsClusters) {
    ClusterLevel root;
    Cluster* c = &root.addCluster();
    {
        VoroCell e;
        c->addElement(&e);
        // The inner scope makes the element die before its cluster, the reverse of clearClusters
        // in the test above.
        EXPECT_EQ(c->getNumElements(), 1);
    }
    EXPECT_EQ(c->getNumElements(), 0);  // no dangling pointer is left behind
}
