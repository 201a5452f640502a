/*
 * Runs the object's rollouts while it is being edited. BeginEditParams records the interface and
 * the rollout windows, installs the dialog procedures and applies the table of enable rules;
 * EndEditParams clears the interface and windows again, after which updateRolloutControls does
 * nothing. Button clicks reach kxTraceDlgProc::DlgProc, which picks the object's method by rollout
 * and control id. Those methods read the parameter block at the current time and may also use the
 * source image kept by the last build.
 */
#include "host/bitmap/ShellExecute.h"
#include "host/scene/Hold.h"
#include "host/scene/Interface.h"
#include "host/scene/Texmap.h"
#include "host/ui/CustomControls.h"
#include "host/win32/Messages.h"
#include "host/win32/Win32.h"
#include "plugins/common/ModuleEntry.h"
#include "plugins/trace/KXTraceObj.h"
#include "resources/trace/TraceIds.h"

using namespace trace_res;

namespace {

// Set only between BeginEditParams and EndEditParams, and shared by all trace objects. An object
// that isn't the edited one has null window handles, so a control update on it passes over every
// rule.
IObjParam* g_ip = nullptr;

// One rule of the rollouts: these controls of a map are enabled while the rule holds.
struct EnableRule {
    MapID map;
    std::vector<int> controls;
    // This is a plain function pointer, so the lambdas in the table can't capture anything and
    // must work from the block and the time alone.
    bool (*when)(IParamBlock2*, TimeValue);
};

bool on(IParamBlock2* pb, TimeValue t, ParamID id) {
    return pb->GetInt(id, t) != 0;
}

// One positive side is enough; with all four at zero the extension counts as absent even when its
// switch is on.
bool anyExtension(IParamBlock2* pb, TimeValue t) {
    return pb->GetFloat(kExtendTop, t) > 0.0f || pb->GetFloat(kExtendRight, t) > 0.0f ||
           pb->GetFloat(kExtendBottom, t) > 0.0f || pb->GetFloat(kExtendLeft, t) > 0.0f;
}

// The table is built on the first call and reused. Rules are applied from top to bottom, so a
// control listed under two rules would end with the result of the later one; combine conditions in
// a single rule instead.
const std::vector<EnableRule>& enableRules() {
    static const std::vector<EnableRule> rules = {
        {kMapSource,
         {IDC_HUE_LABEL},
         [](IParamBlock2* pb, TimeValue t) { return on(pb, t, kUseColorThresholdH); }},
        {kMapSource,
         {IDC_SAT_LABEL},
         [](IParamBlock2* pb, TimeValue t) { return on(pb, t, kUseColorThresholdS); }},
        {kMapSource,
         {IDC_BITMAP, IDC_AUTO_RELOAD, IDC_BITMAP_GROUP},
         [](IParamBlock2* pb, TimeValue t) { return pb->GetInt(kMode, t) == 0; }},
        {kMapSource,
         {IDC_TEXMAP, IDC_TEXMAP_W_SPIN, IDC_TEXMAP_H_SPIN, IDC_TEXMAP_SIZE_SPIN, IDC_TEXMAP_GROUP,
          IDC_TEXMAP_W_LABEL, IDC_TEXMAP_H_LABEL, IDC_TEXMAP_SIZE_LABEL},
         [](IParamBlock2* pb, TimeValue t) { return pb->GetInt(kMode, t) == 1; }},
        {kMapInterior,
         {IDC_ITER_LABEL},
         [](IParamBlock2* pb, TimeValue t) { return on(pb, t, kRelax); }},
        {kMapInterior,
         {IDC_OPT_INTERIOR, IDC_FRACTURE},
         [](IParamBlock2* pb, TimeValue t) { return !on(pb, t, kRemoveInterior); }},
        {kMapInterior,
         {IDC_FRACTURE_GROUP, IDC_FRAG_SIZE_LABEL, IDC_FRAG_VAR_LABEL},
         [](IParamBlock2* pb, TimeValue t) {
             // The fracture switch keeps its value while the interior is removed, so both
             // parameters have to be tested.
             return !on(pb, t, kRemoveInterior) && on(pb, t, kFractureInterior);
         }},
        {kMapInterior,
         {IDC_CREATE_SHAPE},
         [](IParamBlock2* pb, TimeValue t) {
             return on(pb, t, kEnabled) && !on(pb, t, kRemoveInterior);
         }},
        {kMapExterior,
         {IDC_OPT_EXTERIOR},
         [](IParamBlock2* pb, TimeValue t) { return !on(pb, t, kRemoveExterior); }},
        {kMapSelection,
         {IDC_SEL_INT_LABEL},
         [](IParamBlock2* pb, TimeValue t) { return !on(pb, t, kRemoveInterior); }},
        {kMapSelection,
         {IDC_SEL_EXT_LABEL},
         [](IParamBlock2* pb, TimeValue t) {
             // Removing the exterior still leaves the label enabled when an extension is present.
             // With removeExterior and extend both on, extendTop at 5 enables it, while four zero
             // amounts disable it.
             return !on(pb, t, kRemoveExterior) || (on(pb, t, kExtend) && anyExtension(pb, t));
         }},
        {kMapProcess,
         {IDC_EXT_TOP_LABEL, IDC_EXT_RIGHT_LABEL, IDC_EXT_BOTTOM_LABEL, IDC_EXT_LEFT_LABEL,
          IDC_EXT_CREATE_LABEL},
         [](IParamBlock2* pb, TimeValue t) { return on(pb, t, kExtend); }},
        {kMapProcess,
         {IDC_OFS_INT_LABEL, IDC_OFS_INT_VAR_LABEL},
         [](IParamBlock2* pb, TimeValue t) { return on(pb, t, kShellInterior); }},
        {kMapProcess,
         {IDC_OFS_EXT_LABEL, IDC_OFS_EXT_VAR_LABEL},
         [](IParamBlock2* pb, TimeValue t) { return on(pb, t, kShellExterior); }},
        {kMapProcess,
         {IDC_SHELL_INT_VAR_LABEL},
         [](IParamBlock2* pb, TimeValue t) {
             // This rule and the next one depend on the lock. With only the interior shell on and
             // the lock set, the exterior variation label is enabled and the interior one is not;
             // clearing the lock swaps them.
             return on(pb, t, kShellInterior) && !on(pb, t, kShellLock);
         }},
        {kMapProcess,
         {IDC_SHELL_EXT_VAR_LABEL},
         [](IParamBlock2* pb, TimeValue t) {
             return on(pb, t, kShellExterior) ||
                    (on(pb, t, kShellInterior) && on(pb, t, kShellLock));
         }},
        {kMapProcess,
         {IDC_MAPSIZE_LABEL},
         [](IParamBlock2* pb, TimeValue t) {
             return on(pb, t, kShellInterior) || on(pb, t, kShellExterior);
         }},
        {kMapProcess,
         {IDC_SHELL_INT_SPIN, IDC_SHELL_INT_VAR_SPIN},
         [](IParamBlock2* pb, TimeValue t) { return pb->GetInt(kShellLock, t) != 1; }},
    };
    return rules;
}

constexpr const MCHAR* kWidthAspectTip = L"Set width using Bitmap/Texture aspect ratio";
constexpr const MCHAR* kLengthAspectTip = L"Set length using Bitmap/Texture aspect ratio";
constexpr const MCHAR* kCreateShapeTip =
    L"Creates a shape from the interior boundaries.\nHold SHIFT to create a curved shape.";

// A button interface obtained with GetICustButton has to be released, and a dialog without the
// control is skipped.
void setTooltip(HWND dialog, int id, const MCHAR* text) {
    if (ICustButton* button = GetICustButton(GetDlgItem(dialog, id))) {
        button->SetTooltip(true, text);
        ReleaseICustButton(button);
    }
}

// Spinners take the enable through their own interface, the rest as windows.
void enableControl(HWND dialog, int id, bool enable) {
    // A rule may name an id that the dialog doesn't have; it is ignored. GetISpinner gives null
    // for other kinds of window, which then fall through to EnableWindow.
    HWND w = GetDlgItem(dialog, id);
    if (!w)
        return;
    if (ISpinnerControl* spin = GetISpinner(w)) {
        spin->Enable(enable);
        ReleaseISpinner(spin);
        return;
    }
    EnableWindow(w, enable);
}

// The rollout windows are kept in this order of maps.
constexpr MapID kWindowOrder[kTraceMapCount] = {0, 1, 2, 3, 4, 5, 7, 6};

}  // namespace

// The class descriptor must go first, as it creates the parameter maps whose windows are collected
// next. The controls are updated last because that step needs both g_ip and the window handles.
void kxTrace_obj::BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) {
    g_ip = ip;
    TraceClassDesc().BeginEditParams(ip, this, flags, prev);
    for (MapID map : kWindowOrder)
        if (IParamMap2* pm = pblock2->GetMap(map))
            rolloutWnd[map] = pm->GetHWnd();
    // Each map gets a procedure of its own, since DlgProc uses the stored map id to tell which
    // rollout a message came from. The procedures are handed over to the host and delete
    // themselves through DeleteThis.
    for (MapID map : {kMapMain, kMapProcess, kMapAdvanced, kMapSource, kMapInterior})
        TraceParamBlockDesc().SetUserDlgProc(map, new kxTraceDlgProc(this, map));
    updateRolloutControls(true);
}

// The handles are cleared after the descriptor has finished with the rollouts, so that no later
// update reaches a window that is gone.
void kxTrace_obj::EndEditParams(IObjParam* ip, ULONG flags, Animatable* next) {
    TraceClassDesc().EndEditParams(ip, this, flags, next);
    g_ip = nullptr;
    ClearAFlag(A_OBJ_CREATING);
    for (HWND& w : rolloutWnd)
        w = nullptr;
}

// The block is tested on every pass because this can be called while the object has none, and a
// closed rollout has no map to redraw.
void kxTrace_obj::InvalidateUI() {
    for (MapID map = 0; map < kTraceMapCount; ++map)
        if (IParamMap2* pm = pblock2 ? pblock2->GetMap(map) : nullptr)
            pm->Invalidate();
}

// Tooltips are set only on the initial call; the enable rules run each time, at the interface's
// current time.
void kxTrace_obj::updateRolloutControls(bool init) {
    if (!g_ip)
        return;
    if (init && rolloutWnd[kMapInterior])
        setTooltip(rolloutWnd[kMapInterior], IDC_CREATE_SHAPE, kCreateShapeTip);
    TimeValue t = g_ip->GetTime();
    for (const EnableRule& rule : enableRules()) {
        HWND dialog = rolloutWnd[rule.map];
        if (!dialog)
            continue;
        bool enable = rule.when(pblock2, t);
        for (int id : rule.controls)
            enableControl(dialog, id, enable);
    }
}

// Changes the dimension named by which and keeps the other. For a source 200 by 100 the ratio is
// 2, so a length of 30 gives a width of 60, and a width of 60 gives a length of 30. Texture mode
// takes the ratio from the sampling resolution, while bitmap mode needs the image cached by a
// build.
void kxTrace_obj::setSizeFromAspect(ParamID which) {
    TimeValue t = GetCOREInterface()->GetTime();
    float width = pblock2->GetFloat(kWidth, t), length = pblock2->GetFloat(kLength, t);
    float w = 0.0f, h = 0.0f;
    if (pblock2->GetInt(kMode, t) == 1) {
        w = static_cast<float>(pblock2->GetInt(kTexmapWidth, t));
        h = static_cast<float>(pblock2->GetInt(kTexmapHeight, t));
    } else if (pblock2->GetBitmap(kBitmap, t) && pipeline_.cache.source) {
        w = static_cast<float>(pipeline_.cache.source->Width());
        h = static_cast<float>(pipeline_.cache.source->Height());
    }
    // Leaving here avoids a division by zero and comes before the hold opens, so no empty undo
    // step is recorded.
    if (w <= 0.0f || h <= 0.0f)
        return;
    theHold.Begin();
    if (which == kWidth)
        pblock2->SetValue(kWidth, t, w / h * length);
    else
        pblock2->SetValue(kLength, t, width / (w / h));
    theHold.Accept(kx::module::GetString(IDS_PARAMETER_CHANGE));
}

// Texture mode renders the map afresh at the current resolution, so it needs no earlier build.
// Bitmap mode shows the assigned file, or with SHIFT held selects it in Explorer instead.
void kxTrace_obj::showCurrentSource() {
    TimeValue t = GetCOREInterface()->GetTime();
    int mode = pblock2->GetInt(kMode, t);
    if (mode != 0) {
        Texmap* map = pblock2->GetTexmap(kTextureMap, t);
        if (!map)
            return;
        BitmapInfo info;
        info.SetWidth(pblock2->GetInt(kTexmapWidth, t));
        info.SetHeight(pblock2->GetInt(kTexmapHeight, t));
        info.SetType(BMM_TRUE_32);
        Bitmap* bm = TheManager->Create(&info);
        if (!bm)
            return;
        RenderTexmap(map, bm, 2.0f * pblock2->GetFloat(kTexmapSize, t), false, false, 0.0f, t,
                     false);
        bm->Display(L"Kalvex Trace - TextureMap", BMM_CENTER, false, true);
        // The window would own a copy; this bitmap goes back to the manager.
        bm->DeleteThis();
        return;
    }
    PBBitmap* bitmap = pblock2->GetBitmap(kBitmap, t);
    if (!bitmap)
        return;
    if (GetAsyncKeyState(VK_SHIFT)) {
        // A path holding a double quote would end the quoted argument early.
        if (bitmap->name.empty() || bitmap->name.find(L'"') != std::wstring::npos)
            return;
        std::wstring args = L"/select,\"" + bitmap->name + L"\"";
        ShellExecuteW(nullptr, L"open", L"explorer.exe", args.c_str(), nullptr, SW_SHOWDEFAULT);
        return;
    }
    // The bitmap assigned now, which need not be the one the last build read (a build with
    // auto update off keeps the old one).
    if (!sourceBitmap_ || sourceBitmap_->Storage().GetPathEx() != bitmap->name) {
        // A failed load returns with the earlier bitmap still kept, because keepSourceBitmap,
        // which frees it, runs only once the new one exists.
        BitmapInfo info(bitmap->name);
        Bitmap* bm = TheManager->Load(&info);
        if (!bm)
            return;
        // Registering for notification is what lets a change of the file reach Changed(), so it is
        // done only when auto reload is on.
        if (pblock2->GetInt(kBitmapAutoReload, t))
            bm->SetNotify(this);
        keepSourceBitmap(bm);
    }
    sourceBitmap_->Display(L"Kalvex Trace - Bitmap", BMM_CENTER, false, true);
}

// Returning FALSE tells the dialog that the message was not consumed, which leaves ordinary
// parameter handling to go on. The control id is checked only within its own rollout's case, so a
// new button needs its test under the right map, and that map needs a procedure installed in
// BeginEditParams.
INT_PTR kxTraceDlgProc::DlgProc(TimeValue, IParamMap2*, HWND hwnd, UINT msg, WPARAM wParam,
                                LPARAM) {
    if (msg == WM_INITDIALOG && map == kMapMain) {
        setTooltip(hwnd, IDC_WIDTH_ASPECT, kWidthAspectTip);
        setTooltip(hwnd, IDC_LENGTH_ASPECT, kLengthAspectTip);
        return FALSE;
    }
    if (msg != WM_COMMAND || !obj)
        return FALSE;
    int id = LOWORD(wParam);
    switch (map) {
        case kMapMain:
            if (id == IDC_WIDTH_ASPECT)
                obj->setSizeFromAspect(kWidth);
            else if (id == IDC_LENGTH_ASPECT)
                obj->setSizeFromAspect(kLength);
            break;
        case kMapSource:
            if (id == IDC_SHOW_CURRENT)
                obj->showCurrentSource();
            break;
        case kMapInterior:
            if (id == IDC_CREATE_SHAPE)
                obj->createShapeFromInterior();
            break;
        case kMapAdvanced:
            if (id == IDC_RELOAD)
                obj->forceRebuild();
            break;
        default:
            break;
    }
    return FALSE;
}
