/*
 * Turns mouse messages into a placed, coloured and sized object, and keeps the angle spinner in
 * step with the icon type. While the point index is 0, proc stores the snapped start that point 1
 * later measures from. The callback's obj must be set before proc runs.
 */
#include "host/runtime/CRand.h"
#include "host/scene/Interface.h"
#include "host/scene/Node.h"
#include "host/ui/CustomControls.h"
#include "plugins/bomb/KXBombObj.h"
#include "resources/bomb/BombIds.h"

namespace {

constexpr DWORD kSnapInPlane = 1;
constexpr float kBaseRange = 20.0f;
// Wire colour channels are drawn from 55 to 254.
constexpr int kWireSpan = 200;
constexpr int kWireFloor = 55;

int wireChannel() {
    // A draw of 399 gives 399 % 200 + 55 = 254, the top of the span.
    return crt::rand() % kWireSpan + kWireFloor;
}

// m is both input and output, so the call can move the caller's m to the snapped pixel.
Point3 snapped(ViewExp* vpt, IPoint2& m) {
    return vpt->SnapPoint(m, m, nullptr, kSnapInPlane);
}

INode* findNode(kxBomb_obj* obj) {
    // Dependents answer by writing through the pointer passed as the part id; the handle stays 0
    // if none does, and proc tests the resulting node for null.
    uint32_t handle = 0;
    obj->NotifyDependents(FOREVER, reinterpret_cast<PartID>(&handle), REFMSG_GET_NODE_HANDLE,
                          NOTIFY_ALL, TRUE);
    return GetCOREInterface()->GetINodeByHandle(handle);
}

}  // namespace

int kxBomb_objCreateCallBack::proc(ViewExp* vpt, int msg, int point, int, IPoint2 m, Matrix3& mat) {
    if (!vpt || !vpt->IsAlive()) {
        assert1(__LINE__, kBombSourceFile, "kxBomb_objCreateCallBack::proc", L"Invalid viewport!");
        return CREATE_STOP;
    }
    if (msg == MOUSE_ABORT)
        return CREATE_ABORT;
    if (msg != MOUSE_POINT && msg != MOUSE_MOVE)
        return CREATE_CONTINUE;
    if (point == 0) {
        startPoint = snapped(vpt, m);
        INode* node = findNode(obj);
        crt::srand(GetTickCount());
        if (node) {
            int green = wireChannel();
            int blue = wireChannel();
            int red = wireChannel();
            node->SetWireColor(RGB(red, green, blue));
        }
        mat.SetTrans(snapped(vpt, m));
        return CREATE_CONTINUE;
    }
    if (point == 1) {
        float d = Length(snapped(vpt, m) - startPoint);
        // A drag of 15 units stores 35, and no movement stores 20, so creation never sets a range
        // below the base.
        obj->pblock->SetValue(kBombRange, GetCOREInterface()->GetTime(), d + kBaseRange);
        return msg == MOUSE_POINT ? CREATE_STOP : CREATE_CONTINUE;
    }
    return CREATE_CONTINUE;
}

// Runs for every message: the angle applies to the spherical icon only.
INT_PTR KXBombObj_DlgProc::DlgProc(TimeValue t, IParamMap2*, HWND hWnd, UINT, WPARAM, LPARAM) {
    if (!obj)
        return FALSE;
    ISpinnerControl* spin = GetISpinner(GetDlgItem(hWnd, bomb_res::IDC_ANGLE_SPIN));
    if (!spin)
        return FALSE;
    // Stays spherical if the block is not found, which leaves the spinner enabled.
    int iconType = 0;
    Interval valid = FOREVER;
    if (IParamBlock2* pb = obj->GetParamBlockByID(kBombParamsBlock))
        pb->GetValue(kBombIconType, t, iconType, valid, 0);
    // The current state is compared first, so the control is touched only on a change.
    if (iconType != kIconSpherical && spin->IsEnabled())
        spin->Disable();
    else if (iconType == kIconSpherical && !spin->IsEnabled())
        spin->Enable();
    ReleaseISpinner(spin);
    return FALSE;
}
