#pragma once

#include <vector>

#include "host/ui/ImageList.h"
#include "host/ui/ParamMap2.h"
#include "plugins/shatter/ShatterLatticeLayout.h"

class KalvexShatter;

// Private codes in the low word of lParam of a WM_COMMAND to a rollout: the go button named by
// wParam is now off, or on.
inline constexpr int kGoButtonOff = 1623;
inline constexpr int kGoButtonOn = 1624;

// Switches a go button of a rollout, and its parameter, without a notification. The map reads
// the button's state on every command; the rollout sets it on the first of the two.
void ResetGoButton(IParamBlock2* pb, HWND rollout, int buttonId, bool on);

// What every rollout of the modifier does: nothing while the modifier is not being edited, the
// spinner press and release that defer a recompute, and the go buttons' reset.
class ShatterRolloutProc : public ParamMap2UserDlgProc {
public:
    ShatterRolloutProc(KalvexShatter* mod, int map) : mod_(mod), map_(map), layout_(mod) {}
    ~ShatterRolloutProc() override;
    INT_PTR DlgProc(TimeValue t, IParamMap2* map, HWND hWnd, UINT msg, WPARAM wParam,
                    LPARAM lParam) override;
    void DeleteThis() override { delete this; }
    // Lays the Lattice rollout out for the types chosen last on its toolbars.
    void UpdateLayout(HWND dialog) { layout_.Update(dialog); }

protected:
    // Whether a released spinner of this rollout has its change sent again.
    bool releaseNotifies(TimeValue t) const;
    void spinnerPressed(TimeValue t, int id);
    void spinnerReleased(TimeValue t, int id);
    void captureLockRatios(TimeValue t, int control);
    void initDialog(TimeValue t, HWND hWnd);
    void enableMeshControls(TimeValue t, HWND hWnd);
    void suffixEdited(HWND hWnd, WORD code);
    void takeSuffix(HWND hWnd);

    KalvexShatter* mod_;
    int map_;
    LatticeLayout layout_;
    // The image lists the rollout's buttons and list view draw from, while its dialog lives.
    std::vector<HIMAGELIST> images_;
};
