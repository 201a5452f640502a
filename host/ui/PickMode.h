#pragma once

#include "host/HostApi.h"
#include "host/viewport/Graphics.h"

class INode;
class IObjParam;
class ViewExp;

// Decides which nodes a pick mode accepts.
class HOST_API PickNodeCallback {
public:
    virtual ~PickNodeCallback();
    virtual BOOL Filter(INode* node) = 0;
};

// A command mode in which clicks in a viewport pick nodes. Pick answers TRUE to leave the mode.
class HOST_API PickModeCallback {
public:
    virtual ~PickModeCallback();
    virtual BOOL HitTest(IObjParam* ip, HWND hWnd, ViewExp* vpt, IPoint2 m, int flags) = 0;
    virtual BOOL Pick(IObjParam* ip, ViewExp* vpt) = 0;
    virtual void EnterMode(IObjParam*) {}
    virtual void ExitMode(IObjParam*) {}
    virtual BOOL RightClick(IObjParam*, ViewExp*) { return FALSE; }
    virtual PickNodeCallback* GetFilter() { return nullptr; }
    virtual BOOL AllowMultiSelect() { return FALSE; }
};

// The pick mode of the host: entering one leaves the one before.
HOST_API void SetPickMode(PickModeCallback* mode);
HOST_API void ClearPickMode();
HOST_API PickModeCallback* GetCurPickMode();

// A click in the active viewport on node: the mode's hit test and filter see it, then Pick with
// node as the viewport's closest hit. False when no pick mode took the click.
HOST_API bool ClickInPickMode(INode* node);
// A right click in the active viewport, which ends the pick mode when the mode says so.
HOST_API void RightClickInPickMode();
// The node under the last click, as the viewport reports it to Pick.
HOST_API INode* GetClosestHit();
// The node of the last click that the mode's filter accepted; what PickNode finds.
HOST_API INode* PickNode(PickNodeCallback* filter);
