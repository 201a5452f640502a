#include <gtest/gtest.h>

#include "host/scene/Strings.h"

// A failed string-table lookup hands over a null text; storing it must give the empty string.
TEST(Strings, NullTextIsEmptyAndTextsConvertBothWays) {
    MSTR s = L"before";
    const MCHAR* missing = nullptr;
    s = missing;
    EXPECT_TRUE(s.empty());
    EXPECT_TRUE(MSTR(missing).empty());
    const std::string utf8 = "Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC";
    EXPECT_EQ(WideText(utf8), L"Gr\u00FC\u00DF \u20AC");
    EXPECT_EQ(NarrowText(WideText(utf8)), utf8);
}
