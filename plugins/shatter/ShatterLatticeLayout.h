#pragma once

#include "host/scene/Interface.h"

class KalvexShatter;

// The Lattice rollout shows the controls of the lattice kind chosen on its three type
// toolbars, and hides the others.
class LatticeLayout {
public:
    explicit LatticeLayout(KalvexShatter* mod) : mod_(mod) {}
    // Builds the toolbars of a new dialog and lays it out.
    void Init(HWND dialog);
    // A click on a type button: true when it was one.
    bool Clicked(HWND dialog, int id, TimeValue t);
    // Lays the dialog out again when a type changed through the toolbars.
    void Update(HWND dialog);

private:
    KalvexShatter* mod_;
    bool current_ = false;
};
