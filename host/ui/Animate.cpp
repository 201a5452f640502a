#include "host/ui/Animate.h"

#include <vector>

#include "host/scene/Interface.h"

namespace {

std::vector<BOOL>& savedModes() {
    static std::vector<BOOL> modes;
    return modes;
}

}  // namespace

void SuspendAnimate() {
    Interface* ip = GetCOREInterface();
    savedModes().push_back(ip->GetAnimateMode());
    ip->SetAnimateMode(FALSE);
}

void ResumeAnimate() {
    if (savedModes().empty())
        return;
    GetCOREInterface()->SetAnimateMode(savedModes().back());
    savedModes().pop_back();
}

void AnimateOff() {
    GetCOREInterface()->SetAnimateMode(FALSE);
}
