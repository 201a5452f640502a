#include "plugins/shatter/ShatterButtons.h"

#include "host/ui/CustomControls.h"
#include "plugins/common/ModuleEntry.h"
#include "plugins/shatter/ShatterParamIds.h"
#include "resources/shatter/ShatterBitmaps.h"
#include "resources/shatter/ShatterIds.h"

using namespace shatter_res;

namespace {

// Every button set up here draws in this colour while checked.
constexpr COLORREF kButtonHighlight = RGB(255, 96, 0);
constexpr UINT kButtonImageFlags = ILC_COLOR24 | ILC_MASK;

// How a button looks: a plain one (its text only), a small check button of the check strip,
// an interactive-update switch or the lock of the switch strip.
enum class Look { kPush, kToggle, kCheck, kSwitch, kLock };

struct Button {
    int map;
    int id;
    Look look;
};

// The controls 1075 is listed although no rollout holds it; missing buttons are skipped.
constexpr Button kButtons[] = {
    {kMapLattice, kFragmentGo, Look::kPush},
    {kMapLattice, 1021, Look::kPush},
    {kMapLattice, kLockSpin, Look::kLock},
    {kMapLattice, 1254, Look::kCheck},
    {kMapLattice, IDC_PICK_OBJECT, Look::kToggle},
    {kMapLattice, IDC_REMOVE_OBJECT, Look::kPush},
    {kMapDamage, kDamageGo, Look::kToggle},
    {kMapDamage, kUpdateDamage, Look::kSwitch},
    {kMapDamage, kDamageOptSnapshot, Look::kPush},
    {kMapDamage, 1078, Look::kCheck},
    {kMapDamage, 1089, Look::kCheck},
    {kMapDamage, 1100, Look::kCheck},
    {kMapDamage, 1114, Look::kCheck},
    {kMapDamage, 1115, Look::kCheck},
    {kMapDamage, 1116, Look::kCheck},
    {kMapClusters, kClustersGo, Look::kToggle},
    {kMapClusters, kClustersUpdate, Look::kSwitch},
    {kMapClusters, 1044, Look::kCheck},
    {kMapClusters, 1051, Look::kCheck},
    {kMapClusters, 1055, Look::kCheck},
    {kMapClusters, 1058, Look::kCheck},
    {kMapClusters, 1176, Look::kCheck},
    {kMapClusters, 1177, Look::kCheck},
    {kMapClusters, 1178, Look::kCheck},
    {kMapMesh, 1198, Look::kCheck},
    {kMapMesh, 1155, Look::kCheck},
    {kMapMesh, 1073, Look::kCheck},
    {kMapMesh, 1074, Look::kCheck},
    {kMapMesh, 1070, Look::kCheck},
    {kMapMesh, 1059, Look::kCheck},
    {kMapMesh, 1065, Look::kCheck},
    {kMapMesh, 1199, Look::kCheck},
    {kMapMesh, 1075, Look::kCheck},
    {kMapExplode, kExplodeGo, Look::kPush},
    {kMapExplode, 1160, Look::kCheck},
    {kMapExplode, 1126, Look::kCheck},
    {kMapExplode, 1125, Look::kCheck},
    {kMapExplode, 1124, Look::kCheck},
};

// Cells of the two strips, and which cell a button shows: out and in while enabled, out and
// in while disabled.
constexpr int kCheckWidth = 54, kCheckHeight = 16;
constexpr int kSwitchCell = 22, kLockSize = 18;
constexpr int kCheckImages[4] = {0, 1, 2, 2};
constexpr int kSwitchImages[4] = {0, 0, 1, 1};
constexpr int kLockImages[4] = {2, 3, 2, 3};

HIMAGELIST makeList(int cx, int cy, int image, int mask, std::vector<HIMAGELIST>& images) {
    HIMAGELIST list = ImageList_Create(cx, cy, kButtonImageFlags, 1, 0);
    ImageList_Add(list, LoadBitmapW(kx::module::Instance(), image),
                  LoadBitmapW(kx::module::Instance(), mask));
    images.push_back(list);
    return list;
}

void setImages(ICustButton* b, HIMAGELIST list, const int (&i)[4], int w, int h) {
    b->SetImage(list, i[0], i[1], i[2], i[3], w, h);
}

}  // namespace

void StyleRolloutButtons(int map, HWND dialog, std::vector<HIMAGELIST>& images) {
    HIMAGELIST check = nullptr, toggles = nullptr;
    for (const Button& button : kButtons) {
        if (button.map != map)
            continue;
        ICustButton* b = GetICustButton(GetDlgItem(dialog, button.id));
        if (!b)
            continue;
        b->SetHighlightColor(kButtonHighlight);
        b->SetCheckHighlight(button.look != Look::kPush);
        switch (button.look) {
            case Look::kCheck:
                if (!check)
                    check = makeList(kCheckWidth, kCheckHeight, IDB_CHECK, IDB_CHECK_MASK, images);
                setImages(b, check, kCheckImages, kCheckWidth, kCheckHeight);
                break;
            case Look::kSwitch:
            case Look::kLock: {
                if (!toggles)
                    toggles =
                        makeList(kSwitchCell, kSwitchCell, IDB_SWITCH, IDB_SWITCH_MASK, images);
                bool lock = button.look == Look::kLock;
                setImages(b, toggles, lock ? kLockImages : kSwitchImages,
                          lock ? kLockSize : kSwitchCell, lock ? kLockSize : kSwitchCell);
                break;
            }
            default:
                break;
        }
        ReleaseICustButton(b);
    }
}

void DestroyImageLists(std::vector<HIMAGELIST>& images) {
    for (HIMAGELIST list : images)
        ImageList_Destroy(list);
    images.clear();
}
