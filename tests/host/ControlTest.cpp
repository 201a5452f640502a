/*
 * Checks a position controller's interpolation between keys, its relative writes and their undo
 * through theHold.
 */
#include <gtest/gtest.h>

#include "host/scene/Control.h"
#include "host/scene/Hold.h"
#include "host/scene/HostApp.h"

TEST(PositionControl, KeysUndoAndRelativeWrites) {
    HostApp& app = HostApp::Get();
    Control* c = NewDefaultPositionController();
    Point3 p(1.0f, 2.0f, 3.0f);
    c->SetValue(0, &p);
    app.SetAnimateMode(TRUE);
    Point3 later(11.0f, 2.0f, 3.0f);
    c->SetValue(100, &later);
    app.SetAnimateMode(FALSE);
    Interval valid = FOREVER;
    Point3 v;
    // Halfway between the keys x is (1 + 11) / 2 = 6. The value is changing there, so it holds for
    // that one instant.
    c->GetValue(50, &v, valid);
    EXPECT_EQ(v, Point3(6.0f, 2.0f, 3.0f));
    EXPECT_EQ(valid, Interval(50, 50));
    theHold.ClearStacks();
    theHold.Begin();
    Point3 shift(0.0f, 0.0f, 1.0f);
    c->SetValue(0, &shift, 1, CTRL_RELATIVE);  // animation off: the whole curve moves
    theHold.Accept(L"move");
    // The shift was written at time 0, yet the key at 100 rises from z 3 to 4.
    c->GetValue(100, &v, valid);
    EXPECT_EQ(v, Point3(11.0f, 2.0f, 4.0f));
    theHold.Undo();
    c->GetValue(100, &v, valid);
    EXPECT_EQ(v, later);
    theHold.ClearStacks();
    c->DeleteThis();
}
