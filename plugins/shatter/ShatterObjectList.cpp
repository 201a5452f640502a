#include "plugins/shatter/ShatterObjectList.h"

#include "host/scene/Node.h"
#include "host/ui/CustomControls.h"
#include "host/win32/Win32.h"
#include "plugins/shatter/KalvexShatter.h"
#include "plugins/shatter/ShatterInvalidate.h"
#include "plugins/shatter/ShatterNodes.h"
#include "plugins/shatter/ShatterTransfer.h"
#include "resources/shatter/ShatterIds.h"

using namespace shatter_res;

namespace {

constexpr short kKeyDown = static_cast<short>(0x8000);

std::vector<INode*> listAt(KalvexShatter* mod, TimeValue t) {
    std::vector<INode*> nodes;
    for (int i = 0; i < mod->pblock->Count(kVoronoiObjectObjList); ++i)
        nodes.push_back(mod->pblock->GetINode(kVoronoiObjectObjList, t, i));
    return nodes;
}

void setPickButton(HWND rollout, bool on) {
    if (ICustButton* b = GetICustButton(GetDlgItem(rollout, IDC_PICK_OBJECT))) {
        b->SetCheck(on);
        ReleaseICustButton(b);
    }
}

// One undo record per hold.
void putRecord(KalvexShatter* mod, TimeValue t) {
    if (theHold.Holding() && !mod->objectListHeld) {
        theHold.Put(new Restore_ObjectChange(t, mod));
        mod->objectListHeld = true;
    }
}

}  // namespace

Restore_ObjectChange::Restore_ObjectChange(TimeValue t, KalvexShatter* mod)
    : mod_(mod), time_(t), undoNodes_(listAt(mod, t)) {}

void Restore_ObjectChange::Restore(int isUndo) {
    if (isUndo)
        redoNodes_ = listAt(mod_, time_);
    write(undoNodes_);
}

void Restore_ObjectChange::Redo() {
    write(redoNodes_);
}

void Restore_ObjectChange::EndHold() {
    mod_->objectListHeld = false;
}

void Restore_ObjectChange::write(const std::vector<INode*>& nodes) {
    IParamBlock2* pb = mod_->pblock;
    pb->EnableNotifications(FALSE);
    pb->SetCount(kVoronoiObjectObjList, static_cast<int>(nodes.size()));
    for (size_t i = 0; i < nodes.size(); ++i)
        pb->SetValue(kVoronoiObjectObjList, time_, nodes[i], static_cast<int>(i));
    pb->EnableNotifications(TRUE);
    // The engines take the restored list too, and rebuild their points from it.
    mod_->ObjectListChanged(time_);
    mod_->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

KXVoronoiNodePicker& VoronoiNodePicker() {
    static KXVoronoiNodePicker picker;
    return picker;
}

BOOL KXVoronoiNodePicker::HitTest(IObjParam*, HWND, ViewExp*, IPoint2, int) {
    return PickNode(this) != nullptr;
}

BOOL KXVoronoiNodePicker::Filter(INode* node) {
    return IsAcceptableNode(node, mod);
}

void KXVoronoiNodePicker::EnterMode(IObjParam*) {
    pickedCount = 0;
    holdOpen = 0;
    setPickButton(rollout, true);
}

BOOL KXVoronoiNodePicker::Pick(IObjParam* ip, ViewExp*) {
    bool shift = (GetKeyState(VK_SHIFT) & kKeyDown) != 0;
    INode* node = GetClosestHit();
    if (node && mod) {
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
    return shift && addMore ? FALSE : TRUE;
}

void KXVoronoiNodePicker::ExitMode(IObjParam*) {
    if (holdOpen && pickedCount) {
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
    if (GetCurPickMode() == &picker) {
        setPickButton(picker.rollout, false);
        ClearPickMode();
        return;
    }
    ClearPickMode();
    picker.mod = mod;
    picker.addMore = 1;
    SetPickMode(&picker);
}

void RemoveButtonPressed(KalvexShatter* mod, TimeValue t) {
    bool shift = (GetKeyState(VK_SHIFT) & kKeyDown) != 0;
    // Without Shift the selected entries of the list view go; this host shows none, so none is
    // ever selected.
    if (!shift || mod->pblock->Count(kVoronoiObjectObjList) == 0)
        return;
    theHold.Begin();
    putRecord(mod, t);
    mod->pblock->EnableNotifications(FALSE);
    mod->pblock->SetCount(kVoronoiObjectObjList, 0);
    mod->pblock->EnableNotifications(TRUE);
    theHold.Accept(L"Clear Object List");
    mod->ObjectListChanged(t);
    mod->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}
