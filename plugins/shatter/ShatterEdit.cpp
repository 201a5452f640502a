/*
 * Runs the editing session of the modifier and keeps its rollouts in step with its parameters.
 * BeginEditParams sets ip, opens the rollouts, records their windows and gives each map a
 * ShatterRolloutProc; DlgProc then passes button, spinner and text messages on to the helpers
 * below. A non-null ip marks the session as open: EndEditParams clears it first, after which the
 * dialog procedures react to nothing but the destruction of their window. Modifier and procedures
 * share the window table, the released spinner and the lock ratios.
 */
#include <algorithm>
#include <cwchar>
#include <string>

#include "host/scene/ModContexts.h"
#include "host/ui/Accelerators.h"
#include "host/ui/CustomControls.h"
#include "host/win32/Messages.h"
#include "host/win32/Win32.h"
#include "plugins/shatter/KalvexShatter.h"
#include "plugins/shatter/ShatterButtons.h"
#include "plugins/shatter/ShatterModData.h"
#include "plugins/shatter/ShatterModes.h"
#include "plugins/shatter/ShatterObjectList.h"
#include "plugins/shatter/ShatterParamTable.h"
#include "plugins/shatter/ShatterRollouts.h"
#include "plugins/shatter/ShatterTransfer.h"
#include "resources/shatter/ShatterIds.h"

using namespace shatter_res;
namespace api = Kalvex::IKXShatter;

namespace {

// The interval holds the single time t, so the message speaks for that moment and not for the
// whole animation.
void notifyEditing(KalvexShatter* mod, TimeValue t, RefMessage msg) {
    mod->NotifyDependents(Interval(t, t), PART_ALL, msg);
}

// The edit box of a spinner parameter, as the parameter table binds it; 0 for none.
int editOf(ParamID spinner) {
    const ParamRow* row = FindShatterParamRow(spinner);
    return row && row->control.type == TYPE_SPINNER ? row->control.first : 0;
}

// The lattice counts that move together under the lock: the x id of the group of a spinner or
// of its edit box, with the axis.
struct LockedCount {
    int base;
    int axis;
};

bool lockedCount(int control, LockedCount& out) {
    // The ids of a group have to be consecutive in x, y, z order, since the axis is added to the
    // base: the y spinner of the Voronoi counts gives kVoronoiNumX and axis 1.
    for (int base : {kNumCubesX, kFragmentDensityX, kVoronoiNumX})
        for (int k = 0; k < 3; ++k) {
            auto spinner = static_cast<ParamID>(base + k);
            // editOf gives 0 for a spinner without an edit box, so a control id of 0 must not be
            // compared with it or it would match such a spinner.
            if (control == spinner || (control != 0 && control == editOf(spinner))) {
                out = {base, k};
                return true;
            }
        }
    return false;
}

void setStatus(HWND rollout, int id, int value) {
    if (HWND s = GetDlgItem(rollout, id))
        SetWindowTextW(s, std::to_wstring(value).c_str());
}

}  // namespace

// Switches a go button without setting off an evaluation. The command carries the wanted state in
// lParam and lands in DlgProc, which checks the button and pushes the parameter to the engines.
// SendMessageW returns only after that is done, so notifications stay off for the whole exchange.
// Without a rollout no command is sent.
void ResetGoButton(IParamBlock2* pb, HWND rollout, int buttonId, bool on) {
    if (pb)
        pb->EnableNotifications(FALSE);
    LPARAM code = on ? kGoButtonOn : kGoButtonOff;
    for (int i = 0; i < 2 && rollout; ++i)
        SendMessageW(rollout, WM_COMMAND, static_cast<WPARAM>(buttonId), code);
    if (pb)
        pb->EnableNotifications(TRUE);
}

void KalvexShatter::BeginEditParams(IObjParam* editIp, ULONG flags, Animatable* prev) {
    // Set before anything else, because UpdateStatistics and the dialog procedures do nothing
    // while ip is null.
    ip = editIp;
    MakeTransformModes(this, ip);
    TimeValue t = ip->GetTime();
    notifyEditing(this, t, REFMSG_BEGIN_EDIT);
    notifyEditing(this, t, REFMSG_MOD_DISPLAY_ON);
    SetAFlag(A_MOD_BEING_EDITED);
    GetKalvexShatterDesc()->BeginEditParams(ip, this, flags, prev);
    // The maps get their windows when the descriptor opens the rollouts, so the table can be
    // filled only after that call. A map without a window leaves a null entry, which the users of
    // the table test for.
    for (int i = 0; i < kNumRolloutWindows; ++i) {
        IParamMap2* map = pblock ? pblock->GetMap(i) : nullptr;
        rolloutWnd[i] = map ? map->GetHWnd() : nullptr;
    }
    for (int i = 0; i < kNumMaps; ++i)
        GetShatterBlockDesc()->SetUserDlgProc(i, new ShatterRolloutProc(this, i));
    // The order matters: UpdateStatistics records how each node is displayed now, and
    // ShowClusterColors may then change that display.
    UpdateStatistics(t);
    ShowClusterColors(t, intAt(kClustersPreviewColor, t) != 0);
}

void KalvexShatter::EndEditParams(IObjParam* editIp, ULONG flags, Animatable* next) {
    // Cleared before the rollouts close, so that messages sent while they are torn down no longer
    // reach the parameters. From here on the time has to come from editIp.
    ip = nullptr;
    GetKalvexShatterDesc()->EndEditParams(editIp, this, flags, next);
    TimeValue t = editIp ? editIp->GetTime() : 0;
    ClearAFlag(A_MOD_BEING_EDITED);
    notifyEditing(this, t, REFMSG_END_EDIT);
    notifyEditing(this, t, REFMSG_MOD_DISPLAY_OFF);
    rolloutWnd.fill(nullptr);
    // The nodes get their own display back once; the evaluations of the redraw find the
    // modifier closed and leave it.
    showNodeColors(t, false);
    FreeTransformModes();
}

// Adds up the counts of the nodes the modifier is applied to and shows the totals in the lattice
// rollout: two nodes with 10 and 15 fragments show 25. The fragment and cluster counts are also
// kept per application, keyed by its data.
void KalvexShatter::UpdateStatistics(TimeValue t) {
    if (!ip)
        return;
    ModContextList list;
    INodeTab nodes;
    GetModContexts(this, list, nodes);
    int elements = 0, fragments = 0, clusters = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        KXShatterModData* data = ShatterData(list[i]);
        if (!data)
            continue;
        // The display the node had before any preview, for the preview to give back.
        if (i < nodes.size() && nodes[i])
            data->CaptureDisplay(*nodes[i]);
        int e = 0;
        // The engine writes straight into the two count maps; indexing them creates the entry of
        // an application that is seen for the first time.
        api::GetStatistics(data->engine, t, e, fragmentCounts[data], clusterCounts[data]);
        elements += e;
        fragments += fragmentCounts[data];
        clusters += clusterCounts[data];
    }
    // Applications that are gone no longer count.
    std::erase_if(fragmentCounts, [&](const auto& kv) {
        return std::none_of(list.begin(), list.end(),
                            [&](ModContext* mc) { return ShatterData(mc) == kv.first; });
    });
    // This relies on the fragment counts having just been pruned: a key missing there belongs to
    // an application that is gone.
    std::erase_if(clusterCounts,
                  [&](const auto& kv) { return !fragmentCounts.contains(kv.first); });
    if (HWND w = rolloutWnd[kMapLattice]) {
        setStatus(w, IDC_STAT_ELEMENTS, elements);
        setStatus(w, IDC_STAT_FRAGMENTS, fragments);
        setStatus(w, IDC_STAT_CLUSTERS, clusters);
    }
}

void KalvexShatter::UpdateLatticeRollout(TimeValue) {
    // The procedure is looked up through the block descriptor, where BeginEditParams put it. If
    // another kind of procedure is installed, or none, the cast gives null and the layout is left
    // alone.
    auto* proc =
        dynamic_cast<ShatterRolloutProc*>(GetShatterBlockDesc()->GetUserDlgProc(kMapLattice));
    if (proc && rolloutWnd[kMapLattice])
        proc->UpdateLayout(rolloutWnd[kMapLattice]);
}

ShatterRolloutProc::~ShatterRolloutProc() {
    DestroyImageLists(images_);
}

INT_PTR ShatterRolloutProc::DlgProc(TimeValue t, IParamMap2*, HWND hWnd, UINT msg, WPARAM wParam,
                                    LPARAM lParam) {
    // The images go with the dialog, also when it closes after the editing ended.
    if (msg == WM_DESTROY) {
        DestroyImageLists(images_);
        return FALSE;
    }
    if (!mod_->ip)
        return FALSE;
    int id = LOWORD(wParam);
    switch (msg) {
        case WM_COMMAND: {
            // ResetGoButton puts its on or off code in the low word of lParam. Such a command is
            // dealt with here and goes no further, so it does not count as a click.
            int code = LOWORD(lParam);
            if (code == kGoButtonOff || code == kGoButtonOn) {
                if (ICustButton* b = GetICustButton(GetDlgItem(hWnd, id))) {
                    b->SetCheck(code == kGoButtonOn);
                    ReleaseICustButton(b);
                }
                // The switch changes without a notification: the engines hear of it here, or
                // they would run the failed stage again on the next evaluation.
                UpdateShatterParams push(static_cast<ParamID>(id), t, mod_->pblock);
                IDerivedObject::EnumModContexts(mod_, &push);
                return FALSE;
            }
            if (map_ == kMapExplode && (id == kExplodeSuffix || id == kExplodeGo))
                suffixEdited(hWnd, HIWORD(wParam));
            if (map_ == kMapMesh && (id == kMeshGlue || id == kMeshPreShatter))
                enableMeshControls(t, hWnd);
            if (map_ != kMapLattice)
                break;
            // The picker is shared, so each command in the lattice rollout first points it at this
            // modifier and window; the pick and remove handlers below come after that.
            KXVoronoiNodePicker& picker = VoronoiNodePicker();
            picker.mod = mod_;
            picker.rollout = hWnd;
            picker.addMore = 0;
            // The proportions are taken before the click is handled, while the three counts still
            // have their old values.
            captureLockRatios(t, id);
            // A click that the layout handles itself ends here.
            if (layout_.Clicked(hWnd, id, t))
                break;
            if (id == IDC_PICK_OBJECT)
                PickButtonPressed(mod_);
            else if (id == IDC_REMOVE_OBJECT)
                RemoveButtonPressed(mod_, hWnd, t);
            break;
        }
        case WM_INITDIALOG:
            initDialog(t, hWnd);
            break;
        case WM_CUSTEDIT_ENTER:
            if (map_ == kMapExplode && static_cast<int>(wParam) == kExplodeSuffix)
                takeSuffix(hWnd);
            break;
        case CC_SPINNER_BUTTONDOWN:
            if (map_ == kMapLattice)
                captureLockRatios(t, id);
            spinnerPressed(t, id);
            break;
        case CC_SPINNER_BUTTONUP:
            if (map_ == kMapLattice)
                captureLockRatios(t, id);
            spinnerReleased(t, id);
            break;
        default:
            break;
    }
    return FALSE;
}

// Tells whether letting go of a spinner has to announce the change. That is so while the stage's
// interactive update is off; damage and clusters also announce it with the glue on, even when they
// update interactively. Lattice and mesh share one switch and ignore the glue, and the remaining
// maps never announce.
bool ShatterRolloutProc::releaseNotifies(TimeValue t) const {
    IParamBlock2* pb = mod_->pblock;
    bool glue = pb->GetInt(kMeshGlue, t) != 0;
    switch (map_) {
        case kMapLattice:
        case kMapMesh:
            return pb->GetInt(kFragmentUpdate, t) == 0;
        case kMapDamage:
            return pb->GetInt(kUpdateDamage, t) == 0 || glue;
        case kMapClusters:
            return pb->GetInt(kClustersUpdate, t) == 0 || glue;
        default:
            return false;
    }
}

void ShatterRolloutProc::spinnerPressed(TimeValue, int) {
    // While a spinner is held down, -1 stands for no released spinner, so an earlier id cannot be
    // taken for the current one.
    mod_->releasedSpinnerId = -1;
}

void ShatterRolloutProc::spinnerReleased(TimeValue t, int id) {
    mod_->releasedSpinnerId = id;
    if (!mod_->pblock || !releaseNotifies(t))
        return;
    // A change that names no parameter: the modifier takes it for the released spinner's.
    mod_->releaseNotifying = true;
    mod_->pblock->NotifyDependents(FOREVER, PART_TOPO | PART_GEOM, REFMSG_CHANGE);
    mod_->releaseNotifying = false;
}

void ShatterRolloutProc::captureLockRatios(TimeValue t, int control) {
    IParamBlock2* pb = mod_->pblock;
    LockedCount c;
    // With the lock off, or for a control outside the three groups, the stored ratios stay as they
    // are.
    if (!pb || pb->GetInt(kLockSpin, t) == 0 || !lockedCount(control, c))
        return;
    int v = pb->GetInt(c.base + c.axis, t);
    mod_->lockRatiosGroup = c.base;
    // Ratios are relative to the count being changed: with counts of 10, 20 and 5 and the x
    // spinner in use they become 1, 2 and 0.5, so moving x to 12 would stand for 24 and 6.
    for (int i = 0; i < 3; ++i)
        mod_->lockRatios[i] =
            i == c.axis ? 1.0f
                        : static_cast<float>(pb->GetInt(c.base + i, t)) / static_cast<float>(v);
}

void KalvexShatter::EnableUseDamage(bool on) {
    // With the clusters rollout closed there is nothing to enable, and the call has no effect.
    if (HWND w = rolloutWnd[kMapClusters]) {
        EnableWindow(GetDlgItem(w, IDC_USE_DAMAGE_LABEL), on);
        EnableWindow(GetDlgItem(w, kClustersUseDamage), on);
    }
}

// Frequency, low and high follow every noise but none; roughness only the first three.
void KalvexShatter::EnableNoiseControls(int noiseType) {
    HWND w = rolloutWnd[kMapDamage];
    if (!w)
        return;
    // Type 0 turns all four rows off, type 2 turns them all on, and type 4 leaves just the
    // roughness off.
    constexpr int kNoiseValue = 1, kNoiseSimplex = 3;
    bool any = noiseType >= kNoiseValue;
    bool rough = noiseType >= kNoiseValue && noiseType <= kNoiseSimplex;
    const struct {
        ParamID spin;
        int label;
        bool on;
    } kRows[] = {{kDamageNoiseFrequence, IDC_NOISE_FREQUENCE_LABEL, any},
                 {kDamageNoiseLow, IDC_NOISE_LOW_LABEL, any},
                 {kDamageNoiseHigh, IDC_NOISE_HIGH_LABEL, any},
                 {kDamageNoiseGain, IDC_NOISE_ROUGHNESS_LABEL, rough}};
    // A row is the edit box, the spinner and the label of one setting; the three change together
    // so that no part of it looks usable alone.
    for (const auto& r : kRows)
        for (int id : {editOf(r.spin), static_cast<int>(r.spin), r.label})
            EnableWindow(GetDlgItem(w, id), r.on);
}

void ShatterRolloutProc::initDialog(TimeValue t, HWND hWnd) {
    IParamBlock2* pb = mod_->pblock;
    // A dialog opened again builds its images afresh.
    DestroyImageLists(images_);
    // Styling comes first because it fills images_ afresh; the lattice layout and the object list
    // then receive the same vector, so their images are released together with the buttons'.
    StyleRolloutButtons(map_, hWnd, images_);
    switch (map_) {
        case kMapLattice:
            layout_.Init(hWnd, images_);
            SetUpObjectListView(hWnd, images_);
            ShowObjectList(mod_, hWnd, t);
            break;
        case kMapDamage:
            // EnableNoiseControls finds the dialog through the window table, which BeginEditParams
            // may not have filled yet when this message arrives; without this line it could return
            // without doing anything.
            mod_->rolloutWnd[kMapDamage] = hWnd;
            mod_->EnableNoiseControls(pb->GetInt(kDamageNoiseTypeUi, t));
            break;
        case kMapClusters:
            EnableWindow(GetDlgItem(hWnd, IDC_USE_DAMAGE_LABEL), pb->GetInt(kDamageGo, t) != 0);
            break;
        case kMapMesh:
            enableMeshControls(t, hWnd);
            break;
        case kMapExplode:
            if (HWND edit = GetDlgItem(hWnd, kExplodeSuffix))
                if (const MCHAR* suffix = pb->GetStr(kExplodeSuffix, 0))
                    SetWindowTextW(edit, suffix);
            break;
        case kMapAbout: {
            wchar_t version[16];
            // The 16 is the size of the buffer in characters, the closing null included.
            std::swprintf(version, 16, L"%d.%d", kShatterVersionMajor, kShatterVersionMinor);
            SetWindowTextW(GetDlgItem(hWnd, IDC_VERSION), version);
            break;
        }
        default:
            break;
    }
}

// Relax and tessellate follow the glue; the weld and cap settings follow the clean-up of the
// input, also when the rollout opens.
void ShatterRolloutProc::enableMeshControls(TimeValue t, HWND hWnd) {
    IParamBlock2* pb = mod_->pblock;
    bool glue = pb->GetInt(kMeshGlue, t) != 0;
    bool preShatter = pb->GetInt(kMeshPreShatter, t) != 0;
    EnableWindow(GetDlgItem(hWnd, IDC_RELAX_LABEL), glue);
    EnableWindow(GetDlgItem(hWnd, IDC_TESSELLATE_LABEL), glue);
    EnableWindow(GetDlgItem(hWnd, IDC_TESSELLATE_BUTTON), glue);
    for (int id : {static_cast<int>(kMeshPreWeld), static_cast<int>(kMeshPreCap),
                   static_cast<int>(kMeshPreWeldThreshold)})
        EnableWindow(GetDlgItem(hWnd, id), preShatter);
}

// While the suffix has the keyboard the host's shortcuts are off, so that typed keys reach it.
void ShatterRolloutProc::suffixEdited(HWND hWnd, WORD code) {
    // Turning the shortcuts off on focus and on again when it is lost has to stay paired, or the
    // host would be left without its shortcuts after the edit.
    if (code == EN_SETFOCUS)
        DisableAccelerators();
    else if (code == EN_KILLFOCUS)
        EnableAccelerators();
    else if (code == EN_CHANGE)
        takeSuffix(hWnd);
}

// The name suffix changes with every keystroke, without a notification.
void ShatterRolloutProc::takeSuffix(HWND hWnd) {
    HWND edit = GetDlgItem(hWnd, kExplodeSuffix);
    if (!edit)
        return;
    std::wstring text = edit->Text();
    // Notifications are off only around the write: the new suffix is stored at once, but typing
    // does not make the modifier evaluate for each letter.
    mod_->pblock->EnableNotifications(FALSE);
    mod_->pblock->SetValue(kExplodeSuffix, 0, text.c_str());
    mod_->pblock->EnableNotifications(TRUE);
}
