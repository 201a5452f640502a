#pragma once

#include <vector>

#include "host/geom/Interval.h"
#include "host/scene/Hold.h"
#include "host/ui/ImageList.h"
#include "host/ui/PickMode.h"

class INode;
class KalvexShatter;

// The undo record of a change of the object list: the list before, and after once undone.
// Restoring writes the list quietly, then tells the modifier, which passes the restored list
// to the engines.
class Restore_ObjectChange : public RestoreObj {
public:
    Restore_ObjectChange(TimeValue t, KalvexShatter* mod);
    void Restore(int isUndo) override;
    void Redo() override;
    void EndHold() override;

private:
    void write(const std::vector<INode*>& nodes);
    KalvexShatter* mod_;
    TimeValue time_;
    std::vector<INode*> undoNodes_, redoNodes_;
    bool changeEnded_ = false;
};

// Picks point-source nodes into the object list. All nodes of one stay in the mode are one
// undo entry.
class KXVoronoiNodePicker : public PickModeCallback, public PickNodeCallback {
public:
    BOOL HitTest(IObjParam* ip, HWND hWnd, ViewExp* vpt, IPoint2 m, int flags) override;
    BOOL Pick(IObjParam* ip, ViewExp* vpt) override;
    void EnterMode(IObjParam* ip) override;
    void ExitMode(IObjParam* ip) override;
    BOOL RightClick(IObjParam*, ViewExp*) override { return TRUE; }
    PickNodeCallback* GetFilter() override { return this; }
    BOOL AllowMultiSelect() override { return addMore; }
    BOOL Filter(INode* node) override;

    KalvexShatter* mod = nullptr;
    HWND rollout = nullptr;
    int addMore = 0;
    int pickedCount = 0;
    int holdOpen = 0;
};

KXVoronoiNodePicker& VoronoiNodePicker();

// The Pick button: into the pick mode, or out of it when it is on.
void PickButtonPressed(KalvexShatter* mod);
// The Remove button: the selected rows go, or with Shift the whole list, in one undo entry.
void RemoveButtonPressed(KalvexShatter* mod, HWND rollout, TimeValue t);

// The list view of the object list: its colours, images and column when the rollout opens, and
// its rows again from the list (selected rows stay selected) while the object source is shown.
void SetUpObjectListView(HWND rollout, std::vector<HIMAGELIST>& images);
void ShowObjectList(KalvexShatter* mod, HWND rollout, TimeValue t);
