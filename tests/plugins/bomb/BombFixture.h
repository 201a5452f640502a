#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "host/scene/ClassDirectory.h"
#include "host/scene/HostApp.h"
#include "tests/support/Modules.h"

// Loads the real bomb module from beside the test program, once, and gives every test an
// empty scene.
class BombTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { KalvexTest::loadModuleBesideTests("KXBmb_2020_x64.so"); }
    void SetUp() override {
        cd = ClassDirectory::Get().FindByName(L"KX_Bmb");
        ASSERT_NE(cd, nullptr);
        app().ResetScene();
    }
    void TearDown() override { app().ResetScene(); }

    static HostApp& app() { return HostApp::Get(); }

    // A bomb made the way a user makes one: a click at the viewport's centre, a drag of drag
    // pixels to the right, and the release.
    INode* createByMouse(int drag = 0) {
        GraphicsWindow* gw = app().GetActiveViewExp().getGW();
        IPoint2 c(gw->getWinSizeX() / 2, gw->getWinSizeY() / 2);
        IPoint2 end(c.x + drag, c.y);
        MouseEvent events[] = {{MOUSE_POINT, c}, {MOUSE_MOVE, end}, {MOUSE_POINT, end}};
        return app().CreateInteractively(cd, events);
    }

    ClassDesc* cd = nullptr;
};
