/*
 * Lets the user edit the modifier's list of point-giving objects: it fills the list view, runs the
 * pick mode that adds nodes, removes entries and makes the changes undoable. The parameter block
 * holds the real list and the view is rebuilt from it, with a node handle in each live row so that
 * a selection outlasts a rebuild. An edit opens a hold, puts its undo record, changes the block
 * and accepts the hold. The record has to come before the change, because it copies the list when
 * it is constructed.
 */
#include "plugins/shatter/ShatterObjectList.h"

#include <algorithm>

#include "host/scene/Node.h"
#include "host/ui/ColorManager.h"
#include "host/ui/CustomControls.h"
#include "host/ui/ListView.h"
#include "host/win32/Win32.h"
#include "plugins/common/ModuleEntry.h"
#include "plugins/shatter/KalvexShatter.h"
#include "plugins/shatter/ShatterInvalidate.h"
#include "plugins/shatter/ShatterNodes.h"
#include "plugins/shatter/ShatterTransfer.h"
#include "resources/shatter/ShatterBitmaps.h"
#include "resources/shatter/ShatterIds.h"

using namespace shatter_res;

namespace {

// GetKeyState reports a key that is down in the high bit of its 16-bit result.
constexpr short kKeyDown = static_cast<short>(0x8000);

// Unlike LiveObjectList this keeps each entry, whether or not its node is still in the scene, so
// undo and redo restore the same count and order.
std::vector<INode*> listAt(KalvexShatter* mod, TimeValue t) {
    std::vector<INode*> nodes;
    nodes.reserve(mod->pblock->Count(kVoronoiObjectObjList));
    for (int i = 0; i < mod->pblock->Count(kVoronoiObjectObjList); ++i)
        nodes.push_back(mod->pblock->GetINode(kVoronoiObjectObjList, t, i));
    return nodes;
}

void setPickButton(HWND rollout, bool on) {
    if (ICustButton* b = GetICustButton(GetDlgItem(rollout, IDC_PICK_OBJECT))) {
        // The button interface is borrowed and has to be released after use.
        b->SetCheck(on);
        ReleaseICustButton(b);
    }
}

// One undo record per hold.
void putRecord(KalvexShatter* mod, TimeValue t) {
    // Several picks can share one hold. Only the first puts a record, which holds the list from
    // before all of them; EndHold clears the flag for the next hold.
    if (theHold.Holding() && !mod->objectListHeld) {
        theHold.Put(new Restore_ObjectChange(t, mod));
        mod->objectListHeld = true;
    }
}

// The list view's pictures of what a node gives points from.
constexpr int kImageGeometry = 0;
// These numbers are positions in the image list, so they have to follow the order of the pictures
// in the bitmap.
constexpr int kImageParticles = 1;
constexpr int kImageShape = 2;
constexpr int kKindCell = 16;
constexpr UINT kKindImageFlags = ILC_COLOR16 | ILC_MASK;
constexpr const MCHAR* kDeletedEntry = L"< Deleted >";
// Marks rows whose node is gone. Several rows can share it, so it is never used to find a row
// again.
constexpr LPARAM kNoHandle = 0xFFFFFFFF;

HWND listView(HWND rollout) {
    return rollout ? GetDlgItem(rollout, IDC_OBJECT_LIST) : nullptr;
}

// The order of the tests matters: a shape that can also convert to a mesh still gets the shape
// picture.
int objectKind(INode* node) {
    Object* obj = node->EvalWorldState(GetCOREInterface()->GetTime()).obj;
    if (obj && obj->IsParticleSystem())
        return kImageParticles;
    if (obj && obj->IsShapeObject())
        return kImageShape;
    if (obj && obj->CanConvertToType(TRIOBJ_CLASS_ID))
        return kImageGeometry;
    return I_IMAGENONE;
}

// The node handles of the selected rows.
std::vector<LPARAM> selectedHandles(HWND list) {
    std::vector<LPARAM> handles;
    // Starting from -1 includes the first row; each further search begins after the row just
    // found.
    for (int i = ListView_GetNextItem(list, -1, LVNI_SELECTED); i >= 0;
         i = ListView_GetNextItem(list, i, LVNI_SELECTED)) {
        LVITEMW item;
        item.mask = LVIF_PARAM;
        item.iItem = i;
        ListView_GetItem(list, &item);
        handles.push_back(item.lParam);
    }
    return handles;
}

// The row that shows the node of handle, or -1.
int rowOf(HWND list, LPARAM handle) {
    for (int i = 0; i < ListView_GetItemCount(list); ++i) {
        LVITEMW item;
        item.mask = LVIF_PARAM;
        item.iItem = i;
        if (ListView_GetItem(list, &item) && item.lParam == handle)
            return i;
    }
    return -1;
}

bool holds(const std::vector<LPARAM>& handles, LPARAM h) {
    return std::find(handles.begin(), handles.end(), h) != handles.end();
}

// What every change of the list made from the rollout ends with: the engines rebuild their
// points from it.
void listChanged(KalvexShatter* mod, TimeValue t) {
    mod->ObjectListChanged(t);
    mod->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

}  // namespace

void SetUpObjectListView(HWND rollout, std::vector<HIMAGELIST>& images) {
    HWND list = listView(rollout);
    if (!list)
        return;
    COLORREF window = ColorMan()->GetColor(kColorWindow);
    COLORREF text = ColorMan()->GetColor(kColorWindowText);
    ListView_SetBkColor(list, window);
    ListView_SetTextBkColor(list, window);
    ListView_SetTextColor(list, text);
    ListView_SetOutlineColor(list, text);
    DWORD style = LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES;
    ListView_SetExtendedListViewStyleEx(list, style, style);
    HIMAGELIST kinds = ImageList_Create(kKindCell, kKindCell, kKindImageFlags, 3, 0);
    ImageList_Add(kinds, LoadBitmapW(kx::module::Instance(), IDB_OBJECT_KIND),
                  LoadBitmapW(kx::module::Instance(), IDB_OBJECT_KIND_MASK));
    images.push_back(kinds);
    ListView_SetImageList(list, kinds, LVSIL_SMALL);
    RECT client;
    GetClientRect(list, &client);
    LVCOLUMNW column;
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = LVCFMT_LEFT;
    // The only column takes the whole client width, leaving the names as much room as there is.
    column.cx = client.right - client.left;
    column.pszText = L"";
    ListView_InsertColumn(list, 0, &column);
}

void ShowObjectList(KalvexShatter* mod, HWND rollout, TimeValue t) {
    HWND list = listView(rollout);
    // The list is filled only while the modifier is open for editing and set to Voronoi fragments
    // made from objects; otherwise the view is left as it is.
    if (!mod || !mod->ip || !mod->pblock || !list ||
        mod->pblock->GetInt(kFragmentType, 0) != kFragmentVoronoi ||
        mod->pblock->GetInt(kVoronoiType, 0) != kVoronoiObjects)
        return;
    // Holds back drawing while the rows are rebuilt. Only one window can be locked at a time, so
    // the code must not return before the unlocking call at the end.
    LockWindowUpdate(list);
    // Read before the rows are deleted, and kept as handles because row numbers may shift: if A
    // and C were selected and B between them is gone, C is still found.
    std::vector<LPARAM> selected = selectedHandles(list);
    ListView_DeleteAllItems(list);
    IParamBlock2* pb = mod->pblock;
    std::vector<LPARAM> order;
    for (int i = 0; i < pb->Count(kVoronoiObjectObjList); ++i) {
        Interval valid = FOREVER;
        INode* node = nullptr;
        pb->GetValue(kVoronoiObjectObjList, t, node, valid, i);
        // An entry whose node left the scene is shown, never touched.
        bool live = NodeInScene(node);
        std::wstring name = live ? std::wstring(node->GetName()) : kDeletedEntry;
        LVITEMW item;
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        item.iItem = i;
        item.pszText = name.c_str();
        item.iImage = live ? objectKind(node) : I_IMAGENONE;
        // The row keeps a handle and not a pointer, so nothing in the view leads to a node that
        // may be deleted later.
        item.lParam = live ? static_cast<LPARAM>(node->GetHandle()) : kNoHandle;
        ListView_InsertItem(list, &item);
        order.push_back(item.lParam);
    }
    // Rows whose node was selected are selected again; the first of them in list order is
    // scrolled to.
    bool scrolled = false;
    for (LPARAM handle : order) {
        int row = handle == kNoHandle || !holds(selected, handle) ? -1 : rowOf(list, handle);
        if (row < 0)
            continue;
        ListView_SetItemState(list, row, LVIS_SELECTED, LVIS_SELECTED);
        if (!scrolled)
            scrolled = ListView_EnsureVisible(list, row, FALSE) != FALSE;
    }
    LockWindowUpdate(nullptr);
}

// The list is copied here, so the record must be made before the block is changed.
Restore_ObjectChange::Restore_ObjectChange(TimeValue t, KalvexShatter* mod)
    : mod_(mod), time_(t), undoNodes_(listAt(mod, t)) {}

void Restore_ObjectChange::Restore(int isUndo) {
    // The list as the change left it is taken when the hold ends: the block's own records of
    // the same change may have been undone before this one.
    if (isUndo && !changeEnded_)
        redoNodes_ = listAt(mod_, time_);
    // When isUndo is zero no redo list is gathered, and only the old list is put back.
    write(undoNodes_);
}

void Restore_ObjectChange::Redo() {
    write(redoNodes_);
}

// Called when the hold is accepted. The list as it now stands becomes the redo list, and
// changeEnded_ keeps Restore from replacing it.
void Restore_ObjectChange::EndHold() {
    mod_->objectListHeld = false;
    redoNodes_ = listAt(mod_, time_);
    changeEnded_ = true;
}

void Restore_ObjectChange::write(const std::vector<INode*>& nodes) {
    IParamBlock2* pb = mod_->pblock;
    // With notifications off, the engines are updated once by ObjectListChanged below and not for
    // each entry written.
    pb->EnableNotifications(FALSE);
    // The count is set first so that each index written below exists; an empty list leaves a count
    // of zero and writes nothing.
    pb->SetCount(kVoronoiObjectObjList, static_cast<int>(nodes.size()));
    for (size_t i = 0; i < nodes.size(); ++i)
        pb->SetValue(kVoronoiObjectObjList, time_, nodes[i], static_cast<int>(i));
    pb->EnableNotifications(TRUE);
    // The engines take the restored list too, and rebuild their points from it; the list view
    // shows it.
    mod_->ObjectListChanged(time_);
    ShowObjectList(mod_, mod_->rolloutWnd[kMapLattice], time_);
    mod_->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

// One picker is shared by all modifiers, so its mod has to be set before the mode starts.
KXVoronoiNodePicker& VoronoiNodePicker() {
    static KXVoronoiNodePicker picker;
    return picker;
}

BOOL KXVoronoiNodePicker::HitTest(IObjParam*, HWND, ViewExp*, IPoint2, int) {
    // Passing the picker itself makes Filter decide which nodes can be hit.
    return PickNode(this) != nullptr;
}

BOOL KXVoronoiNodePicker::Filter(INode* node) {
    return IsAcceptableNode(node, mod);
}

void KXVoronoiNodePicker::EnterMode(IObjParam* ip) {
    // No hold is opened on entry, so leaving the mode without a pick adds nothing to the undo
    // list.
    pickedCount = 0;
    holdOpen = 0;
    setPickButton(rollout, true);
    if (mod && mod->ip)
        ShowObjectList(mod, rollout, ip ? ip->GetTime() : 0);
}

BOOL KXVoronoiNodePicker::Pick(IObjParam* ip, ViewExp*) {
    bool shift = (GetKeyState(VK_SHIFT) & kKeyDown) != 0;
    INode* node = GetClosestHit();
    if (node && mod) {
        // The hold opened at the first pick stays open until ExitMode, which makes one undo step
        // of all the picks.
        if (!holdOpen) {
            holdOpen = 1;
            theHold.Begin();
            putRecord(mod, ip->GetTime());
        }
        PB2Value v;
        v.r = node;
        mod->pblock->Append(kVoronoiObjectObjList, 1, &v);
        ++pickedCount;
    }
    if (mod && mod->ip)
        ShowObjectList(mod, rollout, GetCOREInterface()->GetTime());
    // TRUE ends the pick mode. It goes on only while Shift is held and addMore is set.
    return shift && addMore ? FALSE : TRUE;
}

void KXVoronoiNodePicker::ExitMode(IObjParam*) {
    if (holdOpen && pickedCount) {
        // Accepting ends the hold, and the record's EndHold then takes the list with the picked
        // nodes for redo.
        theHold.Accept(pickedCount == 1 ? L"Add Object" : L"Add Objects");
        if (mod)
            mod->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    } else if (holdOpen) {
        theHold.Cancel();
    }
    holdOpen = 0;
    setPickButton(rollout, false);
}

void PickButtonPressed(KalvexShatter* mod) {
    KXVoronoiNodePicker& picker = VoronoiNodePicker();
    // Pressing the button while its own mode is active ends the mode and starts no new one.
    if (GetCurPickMode() == &picker) {
        setPickButton(picker.rollout, false);
        ClearPickMode();
        return;
    }
    ClearPickMode();
    // Set before SetPickMode, because EnterMode already uses mod to show the list.
    picker.mod = mod;
    picker.addMore = 1;
    SetPickMode(&picker);
}

void RemoveButtonPressed(KalvexShatter* mod, HWND rollout, TimeValue t) {
    bool shift = (GetKeyState(VK_SHIFT) & kKeyDown) != 0;
    IParamBlock2* pb = mod->pblock;
    HWND list = listView(rollout);
    if (shift) {
        // Clearing an empty list stops here, so it leaves no undo step.
        if (pb->Count(kVoronoiObjectObjList) == 0)
            return;
        ListView_DeleteAllItems(list);
        theHold.Begin();
        putRecord(mod, t);
        pb->EnableNotifications(FALSE);
        pb->SetCount(kVoronoiObjectObjList, 0);
        pb->EnableNotifications(TRUE);
        // Accepted after the count is set, so the redo list is the emptied one, and before
        // listChanged, which keeps the engine update outside the hold.
        theHold.Accept(L"Clear Object List");
        listChanged(mod, t);
        return;
    }
    // The handles have to be read before the rows below are deleted, since the block's entries are
    // matched against them.
    std::vector<LPARAM> selected = selectedHandles(list);
    // Runs backwards so that a deletion does not shift rows still to be visited: with rows 1 and 3
    // selected, 3 goes first and 1 keeps its number. The block's entries are deleted the same way.
    for (int i = ListView_GetItemCount(list) - 1; i >= 0; --i)
        if (ListView_GetItemState(list, i, LVIS_SELECTED))
            ListView_DeleteItem(list, i);
    if (selected.empty())
        return;
    theHold.Begin();
    putRecord(mod, t);
    pb->EnableNotifications(FALSE);
    for (int i = pb->Count(kVoronoiObjectObjList) - 1; i >= 0; --i) {
        INode* node = pb->GetINode(kVoronoiObjectObjList, 0, i);
        // Only nodes still in the scene are asked for their handle.
        if (NodeInScene(node) && holds(selected, static_cast<LPARAM>(node->GetHandle())))
            pb->Delete(kVoronoiObjectObjList, i, 1);
    }
    pb->EnableNotifications(TRUE);
    theHold.Accept(L"Remove Object(s)");
    listChanged(mod, t);
}
