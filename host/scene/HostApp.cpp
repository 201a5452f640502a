/*
 * Runs the scene of the single application object: it makes, finds, selects, copies and deletes
 * nodes, and drives the prompt line, the drawing and the command panel. Nodes hang directly under
 * root_, while selection_ and editing_ are plain pointers to things owned elsewhere, so DeleteNode
 * clears them before the node goes. Object creation goes through CreateObjectNode, and interactive
 * creation adds editing and mouse events on top. ResetScene takes all of it down in an order that
 * lets each step still use what it needs.
 */
#include "host/scene/HostApp.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>

#include "host/bitmap/ImageFile.h"
#include "host/scene/ClassDesc.h"
#include "host/scene/Hold.h"
#include "host/win32/Win32.h"

Interface::~Interface() = default;

namespace {

AssertRecord g_lastAssert;

}  // namespace

HostApp::HostApp()
    : root_(std::make_unique<INode>()),
      panel_(std::make_unique<Window>(L"CommandPanel", L"", 0, RECT{0, 0, 108, 2000}, WS_VISIBLE)) {
    root_->MarkRoot();
    root_->SetName(L"Scene Root");
}

HostApp& HostApp::Get() {
    static HostApp* app = new HostApp();  // lives as long as the process; modules may outlive
                                          // static destruction order
    return *app;
}

Interface* GetCOREInterface() {
    return &HostApp::Get();
}

BOOL Animating() {
    return HostApp::Get().GetAnimateMode();
}

DWORD GetUIColor(int which) {
    switch (which) {
        case COLOR_SELECTION:
            return RGB(255, 255, 255);
        case COLOR_FREEZE:
            return RGB(128, 128, 128);
        case COLOR_GIZMOS:
            return RGB(255, 180, 0);
        case COLOR_SEL_GIZMOS:
            return RGB(255, 255, 0);
        default:
            return RGB(0, 0, 0);
    }
}

void assert1(int line, const char* file, const char* function, const MCHAR* message) {
    // Only the latest assertion is kept, but count grows with each one, so a caller can compare
    // counts to see whether a new one occurred.
    ++g_lastAssert.count;
    g_lastAssert.file = file ? file : "";
    g_lastAssert.function = function ? function : "";
    g_lastAssert.message = message ? message : L"";
    (void)line;
}

const AssertRecord& LastAssertion() {
    return g_lastAssert;
}

void HostApp::SetTime(TimeValue t, BOOL) {
    time_ = t;
}

std::vector<INode*> HostApp::Nodes() const {
    std::vector<INode*> out;
    // Lists only the direct children of the root. The result is a separate vector, so a caller may
    // delete nodes while walking it.
    for (int i = 0; i < root_->NumberOfChildren(); ++i)
        out.push_back(root_->GetChildNode(i));
    return out;
}

INode* HostApp::GetINodeByHandle(ULONG handle) {
    for (INode* n : Nodes())
        if (n->GetHandle() == handle)
            return n;
    return nullptr;
}

INode* HostApp::GetINodeByName(const MCHAR* name) {
    if (!name)
        return nullptr;
    std::span<INode* const> named = root_->ChildNames()->named(name);
    // With no match or a single one the name index already gives the answer, and the walk over the
    // scene is needed only to choose among duplicates.
    if (named.size() <= 1)
        return named.empty() ? nullptr : named.front();
    // Of several nodes of one name, the first in the scene's order.
    for (INode* n : Nodes())
        if (std::wcscmp(n->GetName(), name) == 0)
            return n;
    return nullptr;
}

std::wstring HostApp::FreeNumberedName(const std::wstring& stem, int after) const {
    return root_->ChildNames()->freeNumbered(stem, after);
}

INode* HostApp::CreateObjectNode(Object* obj) {
    auto* node = new INode();
    root_->AttachChild(node);
    if (obj) {
        node->SetObjectRef(obj);
        MSTR name;
        obj->InitNodeName(name);
        // An object that offers no node name of its own is named after its object name. Either way
        // the text serves as a stem, so a first "Box" becomes "Box001".
        if (name.empty())
            name = obj->GetObjectName();
        // Names are made unique the way the host numbers new nodes: base name and 001, 002...
        node->SetName(FreeNumberedName(name, 0).c_str());
    }
    return node;
}

void HostApp::DeleteNode(INode* node, BOOL) {
    if (!node || node == root_.get())
        return;
    // The selection holds raw pointers, so the node has to leave it before it is deleted.
    selection_.erase(std::remove(selection_.begin(), selection_.end(), node), selection_.end());
    // Editing ends while the object still exists, because EndEditing calls EndEditParams on it.
    if (editing_ && node->GetObjectRef() == editing_)
        EndEditing();
    root_->DetachChild(node);
    // Deleting is not undoable here, and older edits may point into what goes.
    theHold.ClearStacks();
    node->DeleteAllRefs();
    node->DeleteThis();
}

int HostApp::GetSelNodeCount() {
    return static_cast<int>(selection_.size());
}

INode* HostApp::GetSelNode(int i) {
    return i >= 0 && i < GetSelNodeCount() ? selection_[i] : nullptr;
}

void HostApp::SelectNode(INode* node, int clearSel) {
    if (clearSel)
        ClearNodeSelection();
    // A node that is already selected is not added twice, which keeps GetSelNodeCount right. A
    // null node with clearSel set just empties the selection.
    if (node && std::find(selection_.begin(), selection_.end(), node) == selection_.end()) {
        selection_.push_back(node);
        node->SetSelected(true);
    }
}

void HostApp::ClearNodeSelection(BOOL) {
    for (INode* n : selection_)
        n->SetSelected(false);
    selection_.clear();
}

std::wstring HostApp::Prompt() const {
    if (!tempPrompt_.empty())
        return tempPrompt_;
    return prompts_.empty() ? std::wstring() : prompts_.back();
}

void HostApp::notifyPrompt() {
    if (promptListener_)
        promptListener_(Prompt());
}

void HostApp::PushPrompt(const MCHAR* s) {
    // Counts pushes and replacements, but not pops, clears or temporary prompts. Writing the same
    // text again still counts, so a repeated message can be noticed.
    ++promptWrites_;
    prompts_.push_back(s ? s : L"");
    notifyPrompt();
}

void HostApp::PopPrompt() {
    if (!prompts_.empty())
        prompts_.pop_back();
    notifyPrompt();
}

void HostApp::ReplacePrompt(const MCHAR* s) {
    ++promptWrites_;
    // Replacing on an empty stack acts like a push: an empty entry is added first so that back()
    // is valid.
    if (prompts_.empty())
        prompts_.emplace_back();
    prompts_.back() = s ? s : L"";
    notifyPrompt();
}

void HostApp::ClearPrompt() {
    prompts_.clear();
    tempPrompt_.clear();
    notifyPrompt();
}

void HostApp::DisplayTempPrompt(const MCHAR* s, int) {
    // Without a clock of its own, a temporary prompt stays until the next one or its removal.
    tempPrompt_ = s ? s : L"";
    notifyPrompt();
}

void HostApp::RemoveTempPrompt() {
    tempPrompt_.clear();
    notifyPrompt();
}

void HostApp::RedrawViews(TimeValue, int, ReferenceTarget*) {
    DrawViewport();
}

void HostApp::ForceCompleteRedraw(BOOL) {
    DrawViewport();
}

void HostApp::DrawViewport() {
    viewport_.getGW()->clearDrawn();
    for (INode* n : Nodes()) {
        if (n->IsHidden())
            continue;
        if (Object* o = n->GetObjectRef())
            o->Display(time_, n, &viewport_, 0);
    }
}

HWND HostApp::AddRollupPage(HINSTANCE inst, int dialogId, DLGPROC proc, const MCHAR* title,
                            LPARAM param, DWORD flags, int) {
    HWND page = CreateDialogParamW(inst, dialogId, panel_.get(), proc, param);
    // A page is recorded only if its dialog was created; on failure the null handle goes back to
    // the caller and the list stays as it was.
    if (page)
        pages_.push_back(RollupPage{page, title ? title : L"", flags});
    return page;
}

void HostApp::DeleteRollupPage(HWND page) {
    auto it = std::find_if(pages_.begin(), pages_.end(),
                           [page](const RollupPage& p) { return p.window == page; });
    if (it == pages_.end())
        return;
    // The page leaves the list before its window is destroyed, so code that runs during the
    // destruction no longer finds it there. A handle that is not in the list is left alone.
    pages_.erase(it);
    DestroyWindow(page);
}

HWND HostApp::FindRollup(const MCHAR* title) const {
    for (const RollupPage& p : pages_)
        if (!title || p.title == title)
            return p.window;
    return nullptr;
}

void HostApp::BeginEditing(Animatable* obj, ULONG flags) {
    // Opening what is already open does nothing, so its rollouts are not torn down and built
    // again.
    if (editing_ == obj)
        return;
    EndEditing();
    // Set before BeginEditParams is called, so Editing() already returns the object during that
    // call.
    editing_ = obj;
    if (obj)
        obj->BeginEditParams(this, flags, nullptr);
}

void HostApp::EndEditing() {
    Animatable* obj = editing_;
    // Cleared before the callback, so a nested EndEditing finds nothing open and EndEditParams is
    // not called a second time.
    editing_ = nullptr;
    if (obj)
        obj->EndEditParams(this, END_EDIT_REMOVEUI, nullptr);
}

INode* HostApp::CreateInteractively(ClassDesc* cd, std::span<const MouseEvent> events) {
    auto* obj = cd ? static_cast<Object*>(cd->Create(FALSE)) : nullptr;
    if (!obj)
        return nullptr;
    // Creation itself is not an undoable edit here; what the callback sets is part of it.
    theHold.Suspend();
    INode* node = CreateObjectNode(obj);
    obj->SetAFlag(A_OBJ_CREATING);
    BeginEditing(obj, BEGIN_EDIT_CREATE);
    CreateMouseCallBack* cb = obj->GetCreateMouseCallBack();
    Matrix3 mat;
    int point = 0;
    // Without a callback no event is processed, and the node stays as it was created. The same
    // holds for an empty event list.
    int result = cb ? CREATE_CONTINUE : CREATE_STOP;
    for (const MouseEvent& e : events) {
        if (!cb || result != CREATE_CONTINUE)
            break;
        IPoint2 m = e.m;
        // The callback sees the number of clicks before this event: the first click has point 0,
        // the moves after it point 1, and the second click also point 1. It gets a copy of the
        // mouse position, so it may change it without touching the caller's events.
        result = cb->proc(&viewport_, e.msg, point, 0, m, mat);
        // The matrix lives across events, so a callback that leaves it alone keeps the placement
        // from an earlier event.
        node->SetNodeTM(time_, mat);
        if (e.msg == MOUSE_POINT)
            ++point;
    }
    obj->ClearAFlag(A_OBJ_CREATING);
    // Only an abort removes the node. If the events run out while the callback still wants more,
    // the node is kept and selected like a finished one, and its object stays open for editing.
    if (result == CREATE_ABORT) {
        EndEditing();
        theHold.Resume();
        DeleteNode(node);
        return nullptr;
    }
    theHold.Resume();
    SelectNode(node);
    return node;
}

INode* HostApp::CloneNode(INode* node, const MCHAR* name) {
    if (!node)
        return nullptr;
    RemapDir remap;
    auto* obj = static_cast<Object*>(remap.CloneRef(node->GetObjectRef()));
    INode* copy = CreateObjectNode(obj);
    // The transform is read and written at the current time only. CreateObjectNode has already
    // given the copy a numbered name, which stands unless the caller passes one.
    copy->SetNodeTM(time_, node->GetNodeTM(time_));
    copy->SetObjOffset(node->GetObjOffset());
    copy->CopyProperties(node);
    // The material goes over as the same pointer, not through the remap that cloned the object.
    copy->SetMtl(node->GetMtl());
    if (name)
        copy->SetName(name);
    return copy;
}

PBBitmap* HostApp::LoadBitmapFile(const std::string& path, std::string* error) {
    ImageData image;
    if (!ReadImageFile(path, image, error))
        return nullptr;
    // Each bitmap has its own allocation, so pointers returned earlier stay valid when the vector
    // grows.
    bitmaps_.push_back(std::make_unique<PBBitmap>(WideText(path), std::move(image)));
    return bitmaps_.back().get();
}

PBBitmap* HostApp::BitmapForLoadedName(const std::wstring& name) {
    if (PBBitmap* bm = LoadBitmapFile(NarrowText(name), nullptr))
        return bm;
    // A bitmap with empty image data carries the name on, so the result is not null even when the
    // file cannot be read.
    bitmaps_.push_back(std::make_unique<PBBitmap>(name, ImageData{}));
    return bitmaps_.back().get();
}

void HostApp::ResetScene() {
    EndEditing();
    theHold.ClearStacks();
    ClearNodeSelection();
    // Nodes() returns a copy of the list, so detaching children inside the loop does not disturb
    // it.
    for (INode* n : Nodes())
        DeleteNode(n);
    while (!pages_.empty())
        DeleteRollupPage(pages_.back().window);
    prompts_.clear();
    tempPrompt_.clear();
    time_ = 0;
    animate_ = FALSE;
    // Bitmaps go after the nodes, whose objects may still point to them until they are deleted.
    bitmaps_.clear();
}
