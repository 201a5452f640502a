/*
 * Keeps the one active pick mode and plays a click on a node through it. SetPickMode ends the old
 * mode before entering the new. ClickInPickMode publishes the node for GetClosestHit and PickNode
 * while HitTest and Pick run, then takes it back.
 */
#include "host/ui/PickMode.h"

#include "host/scene/HostApp.h"

namespace {

PickModeCallback* g_mode = nullptr;
INode* g_clicked = nullptr;

}  // namespace

PickNodeCallback::~PickNodeCallback() = default;
PickModeCallback::~PickModeCallback() = default;

void SetPickMode(PickModeCallback* mode) {
    ClearPickMode();
    g_mode = mode;
    if (g_mode)
        g_mode->EnterMode(&HostApp::Get());
}

void ClearPickMode() {
    PickModeCallback* was = g_mode;
    // Cleared before ExitMode, so a callback that calls ClearPickMode again finds no mode and is
    // not exited twice.
    g_mode = nullptr;
    if (was)
        was->ExitMode(&HostApp::Get());
}

PickModeCallback* GetCurPickMode() {
    return g_mode;
}

INode* GetClosestHit() {
    return g_clicked;
}

INode* PickNode(PickNodeCallback* filter) {
    return g_clicked && (!filter || filter->Filter(g_clicked)) ? g_clicked : nullptr;
}

bool ClickInPickMode(INode* node) {
    if (!g_mode)
        return false;
    HostApp& app = HostApp::Get();
    g_clicked = node;
    ViewExp* vpt = &app.GetActiveViewExp();
    bool taken = g_mode->HitTest(&app, nullptr, vpt, IPoint2(), 0) != FALSE;
    if (taken && g_mode->Pick(&app, vpt))
        ClearPickMode();
    g_clicked = nullptr;
    return taken;
}

void RightClickInPickMode() {
    if (g_mode && g_mode->RightClick(&HostApp::Get(), &HostApp::Get().GetActiveViewExp()))
        ClearPickMode();
}
