#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "host/scene/Interface.h"
#include "host/scene/Node.h"
#include "host/scene/Texmap.h"
#include "host/viewport/ViewExp.h"

class ClassDesc;

// One rollout page of the command panel.
struct RollupPage {
    HWND window;
    std::wstring title;
    DWORD flags;
};

// A mouse event of interactive creation: a click (MOUSE_POINT) or a drag (MOUSE_MOVE) at m.
struct MouseEvent {
    int msg;
    IPoint2 m;
};

// The application: the scene, its time, the prompt line, the viewport and the command panel.
// There is one per process, reached through GetCOREInterface.
class HOST_API HostApp : public IObjParam {
public:
    static HostApp& Get();

    TimeValue GetTime() override { return time_; }
    void SetTime(TimeValue t, BOOL redraw = TRUE) override;
    BOOL GetAnimateMode() override { return animate_; }
    void SetAnimateMode(BOOL on) override { animate_ = on; }

    INode* GetRootNode() override { return root_.get(); }
    INode* GetINodeByHandle(ULONG handle) override;
    INode* GetINodeByName(const MCHAR* name) override;
    // stem followed by the first number after `after`, of three digits at least, that no node's
    // name has.
    std::wstring FreeNumberedName(const std::wstring& stem, int after) const;
    INode* CreateObjectNode(Object* obj) override;
    void DeleteNode(INode* node, BOOL redraw = TRUE) override;
    int GetSelNodeCount() override;
    INode* GetSelNode(int i) override;
    void SelectNode(INode* node, int clearSel = 1) override;
    void ClearNodeSelection(BOOL redraw = TRUE) override;

    void PushPrompt(const MCHAR* s) override;
    void PopPrompt() override;
    void ReplacePrompt(const MCHAR* s) override;
    void DisplayTempPrompt(const MCHAR* s, int msec = 1000) override;
    void RemoveTempPrompt() override;
    // The text the prompt line shows now.
    std::wstring Prompt() const;
    // What pushes and replacements left on the prompt line, temporary prompts aside, and how
    // many pushes and replacements there have been: a message a plug-in leaves standing after
    // an evaluation is how it reports a failure.
    std::wstring StandingPrompt() const { return prompts_.empty() ? L"" : prompts_.back(); }
    int PromptWrites() const { return promptWrites_; }
    // Empties the prompt line, as a new command does.
    void ClearPrompt();
    // Told every time the prompt line changes.
    void SetPromptListener(std::function<void(const std::wstring&)> listener) {
        promptListener_ = std::move(listener);
    }

    ViewExp& GetActiveViewExp() override { return viewport_; }
    void RedrawViews(TimeValue t, int vpFlags = 0, ReferenceTarget* change = nullptr) override;
    void ForceCompleteRedraw(BOOL doDisabled = TRUE) override;

    HWND AddRollupPage(HINSTANCE inst, int dialogId, DLGPROC proc, const MCHAR* title,
                       LPARAM param = 0, DWORD flags = 0, int category = -1) override;
    void DeleteRollupPage(HWND page) override;
    HWND GetMainWindow() override { return panel_.get(); }
    const std::vector<RollupPage>& RollupPages() const { return pages_; }
    // The page whose title is title, or the first page when title is null.
    HWND FindRollup(const MCHAR* title = nullptr) const;

    // Opens obj in the command panel (closing what was open) and closes it.
    void BeginEditing(Animatable* obj, ULONG flags = 0);
    void EndEditing();
    Animatable* Editing() const { return editing_; }

    // Creates an object of cd the way the creation command mode does: a node first, then the
    // object's creation callback driven by the events until it stops. Returns the node, or null
    // when the creation was aborted (the node is then gone).
    INode* CreateInteractively(ClassDesc* cd, std::span<const MouseEvent> events);

    // A copy of node whose object is cloned through the reference system.
    INode* CloneNode(INode* node, const MCHAR* name = nullptr);

    // Draws every node into the active viewport's window (cleared first).
    void DrawViewport();
    // Nodes in creation order.
    std::vector<INode*> Nodes() const;

    // An image file as a parameter-block bitmap; the host keeps it until the scene is reset.
    // Null with a reason when the file cannot be read.
    PBBitmap* LoadBitmapFile(const std::string& path, std::string* error);
    // The bitmap value a loaded scene names: the file's image, or the name alone when the file
    // cannot be read now, so that its owner finds it missing as it would a moved file.
    PBBitmap* BitmapForLoadedName(const std::wstring& name);

    // Drops the whole scene, its bitmaps, the rollouts and the undo stack.
    void ResetScene();
    // Saves the scene into bytes and replaces it by a saved one; false on damaged data.
    std::vector<uint8_t> SaveScene();
    bool LoadScene(const std::vector<uint8_t>& bytes);

private:
    HostApp();
    void notifyPrompt();

    TimeValue time_ = 0;
    BOOL animate_ = FALSE;
    std::unique_ptr<INode> root_;
    std::vector<INode*> selection_;
    std::vector<std::wstring> prompts_;
    std::wstring tempPrompt_;
    int promptWrites_ = 0;
    std::function<void(const std::wstring&)> promptListener_;
    ViewExp viewport_;
    std::unique_ptr<Window> panel_;
    std::vector<RollupPage> pages_;
    Animatable* editing_ = nullptr;
    std::vector<std::unique_ptr<PBBitmap>> bitmaps_;
};
