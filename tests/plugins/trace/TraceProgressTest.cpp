#include <gtest/gtest.h>

#include "plugins/trace/build/TraceProgress.h"

namespace {

// A build that began at second 100 on a clock the test moves.
class ClockedProgress : public trace::WaitCursorProgress {
public:
    ClockedProgress() : WaitCursorProgress(100) {}
    int64_t seconds = 100;
    bool esc = false;

protected:
    int64_t now() const override { return seconds; }
    bool escapePressed() override { return esc; }
};

int current() {
    return CursorId(GetCursor());
}

}  // namespace

TEST(TraceProgress, WaitCursorAfterASecondUntilTheBuildEnds) {
    HCURSOR before = SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    {
        ClockedProgress p;
        p.seconds = 101;  // one second is not yet more than one
        EXPECT_TRUE(p.poll());
        EXPECT_EQ(current(), IDC_ARROW);
        p.seconds = 102;
        EXPECT_TRUE(p.poll());
        EXPECT_EQ(current(), IDC_WAIT);
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        EXPECT_TRUE(p.poll());  // shown once: what it saved stays the arrow
        p.esc = true;
        EXPECT_FALSE(p.poll());
        EXPECT_EQ(current(), IDC_WAIT);
    }
    EXPECT_EQ(current(), IDC_ARROW) << "a cancelled build puts the cursor back too";
    {
        ClockedProgress quick;
        EXPECT_TRUE(quick.poll());
        SetCursor(nullptr);
    }
    EXPECT_EQ(current(), 0) << "a short build leaves the cursor alone";
    SetCursor(before);
}
