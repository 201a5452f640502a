#include "shatter/api/KXExceptions.h"

#include <clocale>

#include <gtest/gtest.h>

using namespace Kalvex;
using namespace Kalvex::Shatter;

TEST(ExceptionsTest, WideMessageFollowsTheNarrowOne) {
    EXPECT_EQ(ElementsRestrictException(kMsgIncreaseLimit).wideMessage(),
              L"Fragment is canceled. Increase Limit");
    EXPECT_STREQ(CancelClusteringException(kMsgClusteringAborted).what(), kMsgClusteringAborted);
    EXPECT_TRUE(InputMeshException("").wideMessage().empty());

    InvalidParamException e(12, "abc");
    InvalidParamException copy(e);
    EXPECT_EQ(copy.id, 12);
    EXPECT_EQ(copy.wideMessage(), L"abc");
}

TEST(ExceptionsTest, UndecodableBytesLeaveHashes) {
    // In the C locale a byte above 0x7F does not decode: the prefix is kept, the rest is '#'.
    std::setlocale(LC_CTYPE, "C");
    KalvexException e(std::string("ok\xff\xfez"));
    EXPECT_EQ(e.wideMessage(), L"ok###");
    EXPECT_EQ(e.message().size(), 5u);
}
