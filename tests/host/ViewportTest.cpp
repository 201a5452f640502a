/*
 * Checks the viewport's mapping between world and screen, and the hit testing that picking relies
 * on. Segments are tested against point, box and circle regions directly, then by drawing in pick
 * mode.
 */
#include <gtest/gtest.h>

#include "host/viewport/ViewExp.h"

TEST(Viewport, ScreenAndConstructionPlaneAgree) {
    ViewExp vpt;
    GraphicsWindow* gw = vpt.getGW();
    gw->setZoom(2.0f);
    Point3 p(12.0f, -7.0f, 0.0f);
    // Screen points are whole pixels, so the way back returns p only to within rounding, hence the
    // 0.5 allowed on x and y.
    Point3 back = vpt.GetPointOnCP(gw->worldToScreen(p));
    EXPECT_NEAR(back.x, p.x, 0.5f);
    EXPECT_NEAR(back.y, p.y, 0.5f);
    EXPECT_EQ(back.z, 0.0f);
}

TEST(Viewport, RegionsHitSegmentsAsTheyShould) {
    GraphicsWindow gw;
    // Runs along X through the origin and ends 50 pixels to each side of mid at the window's
    // initial zoom.
    Point3 a(-50.0f, 0.0f, 0.0f), b(50.0f, 0.0f, 0.0f);
    IPoint2 mid = gw.worldToScreen(Point3::Origin);
    struct Case {
        // With crossing 1 a box or circle is hit by a segment partly inside it; with 0 the whole
        // segment must be inside. So the box of 10 to each side depends on it, while the one of 60
        // holds both ends.
        int type, crossing;
        IPoint2 p[2];
        bool hit;
    };
    const Case cases[] = {
        {HITTYPE_POINT, 0, {IPoint2(mid.x, mid.y + 3), {}}, true},
        {HITTYPE_POINT, 0, {IPoint2(mid.x, mid.y + 6), {}}, false},
        {HITTYPE_POINT, 0, {IPoint2(mid.x + 53, mid.y), {}}, true},  // past the end, within 4
        {HITTYPE_BOX, 1, {IPoint2(mid.x - 10, mid.y - 10), IPoint2(mid.x + 10, mid.y + 10)}, true},
        {HITTYPE_BOX, 0, {IPoint2(mid.x - 10, mid.y - 10), IPoint2(mid.x + 10, mid.y + 10)}, false},
        {HITTYPE_BOX, 0, {IPoint2(mid.x - 60, mid.y - 1), IPoint2(mid.x + 60, mid.y + 1)}, true},
        {HITTYPE_CIRCLE, 1, {mid, IPoint2(mid.x, mid.y + 5)}, true},
        {HITTYPE_CIRCLE, 0, {mid, IPoint2(mid.x, mid.y + 5)}, false},
    };
    for (const Case& c : cases) {
        HitRegion hr;
        // The 4 is the pick distance in pixels: 3 off the line hits, 6 misses.
        MakeHitRegion(hr, c.type, c.crossing, 4, const_cast<IPoint2*>(c.p));
        gw.setHitRegion(&hr);
        gw.clearHitCode();
        EXPECT_EQ(gw.hitSegment(a, b), c.hit) << c.type << " " << c.crossing << " " << c.p[0].x;
    }
    // In pick mode drawing tests instead of recording.
    HitRegion hr;
    IPoint2 p[1] = {mid};
    MakeHitRegion(hr, HITTYPE_POINT, 0, 4, p);
    gw.setHitRegion(&hr);
    gw.clearHitCode();
    gw.setRndLimits(GW_WIREFRAME | GW_PICK);
    Point3 seg[2] = {a, b};
    gw.segment(seg, 1);
    EXPECT_TRUE(gw.checkHitCode());
    EXPECT_TRUE(gw.lines().empty());
}
