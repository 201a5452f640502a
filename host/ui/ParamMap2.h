#pragma once

#include "host/params/IParamBlock2.h"
#include "host/scene/Interface.h"
#include "host/ui/Rollup.h"

class IParamMap2;

// A plug-in's own handling of a rollout's messages, on top of what the map does.
class HOST_API ParamMap2UserDlgProc {
public:
    virtual ~ParamMap2UserDlgProc();
    virtual INT_PTR DlgProc(TimeValue t, IParamMap2* map, HWND hWnd, UINT msg, WPARAM wParam,
                            LPARAM lParam) = 0;
    virtual void DeleteThis() = 0;
    virtual void SetThing(ReferenceTarget*) {}
    virtual void Update(TimeValue) {}
};

// A rollout bound to a parameter block: control changes set parameters (each as one undoable
// edit) and parameter changes update the controls. Every message reaches the user procedure.
class HOST_API IParamMap2 {
public:
    IParamMap2(MapID map, IParamBlock2* block, IObjParam* ip, HINSTANCE inst, int dialog,
               const MCHAR* title, int flags, ParamMap2UserDlgProc* proc);
    ~IParamMap2();
    IParamMap2(const IParamMap2&) = delete;
    IParamMap2& operator=(const IParamMap2&) = delete;

    HWND GetHWnd() const { return hwnd_; }
    IParamBlock2* GetParamBlock() const { return block_; }
    MapID GetMapID() const { return map_; }
    // The command panel's rollup window that holds this rollout.
    IRollupWindow* GetIRollup() {
        rollup_.SetPage(hwnd_);
        return &rollup_;
    }

    // Replaces the user procedure (deleting the old one) and lets the new one initialise.
    void SetUserDlgProc(ParamMap2UserDlgProc* proc);
    ParamMap2UserDlgProc* GetUserDlgProc() const { return proc_; }

    // Refreshes the controls of one parameter (-1: all) from the block at the current time.
    void Invalidate(ParamID id = -1);
    void UpdateUI(TimeValue t);
    void Enable(ParamID id, BOOL on);
    void Show(ParamID id, BOOL on);
    // The block went away: the map stops touching it.
    void BlockDeleted() { block_ = nullptr; }

    INT_PTR Handle(HWND hwnd, UINT msg, WPARAM w, LPARAM l);

private:
    void updateParam(const ParamDef& def, TimeValue t);
    void setFromControl(const ParamDef& def, const PB2Value& v);
    void pickMap(const ParamDef& def, TimeValue t);
    void initControls();
    void showTooltip(const ParamDef& def);
    void fillComboBox(const ParamDef& def);

    MapID map_;
    HINSTANCE inst_;
    IParamBlock2* block_;
    IObjParam* ip_;
    HWND hwnd_ = nullptr;
    std::wstring title_;
    ParamMap2UserDlgProc* proc_;
    bool updating_ = false;
    IRollupWindow rollup_;
};

HOST_API IParamMap2* CreateCPParamMap2(MapID map, IParamBlock2* block, IObjParam* ip,
                                       HINSTANCE inst, int dialog, const MCHAR* title, int flags,
                                       ParamMap2UserDlgProc* proc);
HOST_API void DestroyCPParamMap2(IParamMap2* map);

// Values as a rollout shows them: angles in degrees, fractions in percent.
HOST_API float ToDisplay(int type, float v);
HOST_API float FromDisplay(int type, float v);
