#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/geom/Interval.h"
#include "host/scene/Reference.h"
#include "host/win32/Window.h"

class INode;
class Object;
class ViewExp;
class IParamMap2;
class ClassDesc;
class Scene;
class CommandPanel;

// Time in ticks: 4800 a second, 160 a frame at 30 frames a second.
inline constexpr int TIME_TICKSPERSEC = 4800;
inline constexpr int GetTicksPerFrame() {
    return 160;
}

// The host's core interface: time and animation, the scene's nodes, the prompt line, viewports
// and the command panel's rollouts.
class HOST_API Interface {
public:
    virtual ~Interface();

    virtual TimeValue GetTime() = 0;
    virtual void SetTime(TimeValue t, BOOL redraw = TRUE) = 0;
    virtual BOOL GetAnimateMode() = 0;
    virtual void SetAnimateMode(BOOL on) = 0;

    virtual INode* GetRootNode() = 0;
    virtual INode* GetINodeByHandle(ULONG handle) = 0;
    virtual INode* GetINodeByName(const MCHAR* name) = 0;
    virtual INode* CreateObjectNode(Object* obj) = 0;
    virtual void DeleteNode(INode* node, BOOL redraw = TRUE) = 0;
    virtual int GetSelNodeCount() = 0;
    virtual INode* GetSelNode(int i) = 0;
    virtual void SelectNode(INode* node, int clearSel = 1) = 0;
    virtual void ClearNodeSelection(BOOL redraw = TRUE) = 0;

    virtual void PushPrompt(const MCHAR* s) = 0;
    virtual void PopPrompt() = 0;
    virtual void ReplacePrompt(const MCHAR* s) = 0;
    virtual void DisplayTempPrompt(const MCHAR* s, int msec = 1000) = 0;
    virtual void RemoveTempPrompt() = 0;

    virtual ViewExp& GetActiveViewExp() = 0;
    virtual void RedrawViews(TimeValue t, int vpFlags = 0, ReferenceTarget* change = nullptr) = 0;
    virtual void ForceCompleteRedraw(BOOL doDisabled = TRUE) = 0;

    virtual HWND AddRollupPage(HINSTANCE inst, int dialogId, DLGPROC proc, const MCHAR* title,
                               LPARAM param = 0, DWORD flags = 0, int category = -1) = 0;
    virtual void DeleteRollupPage(HWND page) = 0;
    virtual HWND GetMainWindow() = 0;
};

// The interface plug-ins get while they are edited in the command panel.
class HOST_API IObjParam : public Interface {};

HOST_API Interface* GetCOREInterface();
// Whether the animate button is on.
HOST_API BOOL Animating();

// The host's user-interface colours.
inline constexpr int COLOR_SELECTION = 0;
inline constexpr int COLOR_FREEZE = 2;
inline constexpr int COLOR_GIZMOS = 24;
inline constexpr int COLOR_SEL_GIZMOS = 25;
HOST_API DWORD GetUIColor(int which);

// The host's debug assertion: reports and lets the call return, as a release host does.
HOST_API void assert1(int line, const char* file, const char* function, const MCHAR* message);
#define DbgAssert(expr) ((expr) ? (void)0 : assert1(__LINE__, __FILE__, __func__, L"" #expr))
struct AssertRecord {
    int count = 0;
    std::string file, function;
    std::wstring message;
};
HOST_API const AssertRecord& LastAssertion();
