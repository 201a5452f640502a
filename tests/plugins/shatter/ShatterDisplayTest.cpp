#include <algorithm>

#include "host/viewport/Graphics.h"
#include "tests/plugins/shatter/ShatterFixture.h"

namespace {

struct LevelCase {
    int level;
    size_t lines;
};

// What each level draws while nothing is fractured yet: the box of the lattice, the mapping
// cube, the damage and cluster boxes, the centre frame with its arrow, the map frame with its
// diagonals.
TEST_F(ShatterTest, EachLevelDrawsItsGizmo) {
    INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(100.0f, 50.0f, 20.0f));
    KalvexShatter* mod = applyTo(node);
    GraphicsWindow* gw = app().GetActiveViewExp().getGW();
    const LevelCase cases[] = {{0, 12}, {2, 12}, {3, 12}, {4, 12 + 5}, {5, 5}, {6, 7}};
    for (const LevelCase& c : cases) {
        XFormModes modes;
        mod->ActivateSubobjSel(c.level, modes);
        gw->clearDrawn();
        EXPECT_EQ(mod->Display(0, node, &app().GetActiveViewExp(), 0), 1) << c.level;
        EXPECT_EQ(gw->lines().size(), c.lines) << c.level;
    }
    // The damage box spans the input padded by 5 % of its largest side, in world space.
    XFormModes modes;
    mod->ActivateSubobjSel(kRefDamageGizmo, modes);
    gw->clearDrawn();
    mod->Display(0, node, &app().GetActiveViewExp(), 0);
    float maxX = -1e30f, minZ = 1e30f;
    for (const DrawnLine& l : gw->lines()) {
        maxX = std::max({maxX, l.a.x, l.b.x});
        minZ = std::min({minZ, l.a.z, l.b.z});
    }
    EXPECT_FLOAT_EQ(maxX, 102.5f);
    EXPECT_FLOAT_EQ(minZ, -2.5f);
}

TEST_F(ShatterTest, NothingIsDrawnWhileTheModifierIsClosed) {
    INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(10.0f, 10.0f, 10.0f));
    KalvexShatter* mod = applyTo(node);
    app().EndEditing();
    GraphicsWindow* gw = app().GetActiveViewExp().getGW();
    gw->clearDrawn();
    EXPECT_EQ(mod->Display(0, node, &app().GetActiveViewExp(), 0), 0);
    EXPECT_TRUE(gw->lines().empty());
}

}  // namespace
