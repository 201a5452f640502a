/*
 * Gives a rollout's custom buttons their highlight colour and, where their look calls for it,
 * pictures from one of two image strips. A table ties each button to its map and its look;
 * StyleRolloutButtons walks it for one map and builds a strip's image list when the first button
 * needs it. The lists go into the caller's vector, which DestroyImageLists empties, so a dialog
 * that is styled again has to go through that call first.
 */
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
// The mask flag makes a list keep a mask beside the 24-bit colours, which is why makeList adds its
// bitmaps in pairs.
constexpr UINT kButtonImageFlags = ILC_COLOR24 | ILC_MASK;

// How a button looks: a plain one (its text only), a small check button of the check strip,
// an interactive-update switch or the lock of the switch strip.
enum class Look { kPush, kToggle, kCheck, kSwitch, kLock };

struct Button {
    int map;
    int id;
    Look look;
};

// A check button's control is its parameter's id. The optimize button is listed although no
// rollout holds it; missing buttons are skipped.
constexpr Button kButtons[] = {
    {kMapLattice, kFragmentGo, Look::kPush},
    {kMapLattice, kButtonReset, Look::kPush},
    {kMapLattice, kLockSpin, Look::kLock},
    {kMapLattice, kVoronoiRadRestrictToPlane, Look::kCheck},
    {kMapLattice, IDC_PICK_OBJECT, Look::kToggle},
    {kMapLattice, IDC_REMOVE_OBJECT, Look::kPush},
    {kMapDamage, kDamageGo, Look::kToggle},
    {kMapDamage, kUpdateDamage, Look::kSwitch},
    {kMapDamage, kDamageOptSnapshot, Look::kPush},
    {kMapDamage, kDamageAllInner, Look::kCheck},
    {kMapDamage, kDamageChnkOnlySurf, Look::kCheck},
    {kMapDamage, kDamageScrOnlySurf, Look::kCheck},
    {kMapDamage, kDamageNoiseOnlySurf, Look::kCheck},
    {kMapDamage, kDamageOptInvertGizmo, Look::kCheck},
    {kMapDamage, kDamageOptInv, Look::kCheck},
    {kMapClusters, kClustersGo, Look::kToggle},
    {kMapClusters, kClustersUpdate, Look::kSwitch},
    {kMapClusters, kClustersUseDamage, Look::kCheck},
    {kMapClusters, kClustersSingleTessellate, Look::kCheck},
    {kMapClusters, kClustersSingleRemove, Look::kCheck},
    {kMapClusters, kClustersPreviewColor, Look::kCheck},
    {kMapClusters, kClustersByTextureMapEnable, Look::kCheck},
    {kMapClusters, kClustersByTextureMapBlackAsDebris, Look::kCheck},
    {kMapClusters, kClustersByTextureMapTile, Look::kCheck},
    {kMapMesh, kMeshDeleteCollinear, Look::kCheck},
    {kMapMesh, kMeshPreShatter, Look::kCheck},
    {kMapMesh, kMeshPreCap, Look::kCheck},
    {kMapMesh, kPreserveNormals, Look::kCheck},
    {kMapMesh, kMeshPreWeld, Look::kCheck},
    {kMapMesh, kMeshGlue, Look::kCheck},
    {kMapMesh, IDC_TESSELLATE_BUTTON, Look::kCheck},
    {kMapMesh, kMeshMaxPrecision, Look::kCheck},
    {kMapMesh, kMeshOptimize, Look::kCheck},
    {kMapExplode, kExplodeGo, Look::kPush},
    {kMapExplode, kExplodeByElements, Look::kCheck},
    {kMapExplode, kExplodeAssignRndColor, Look::kCheck},
    {kMapExplode, kExplodeDelete, Look::kCheck},
    {kMapExplode, kExplodeGlue, Look::kCheck},
};

// Cells of the two strips, and which cell a button shows: out and in while enabled, out and
// in while disabled.
constexpr int kCheckWidth = 54, kCheckHeight = 16;
// The lock shares the 22-pixel cells of the switches but is drawn at 18 by 18.
constexpr int kSwitchCell = 22, kLockSize = 18;
// An enabled button shows cell 0 when out and cell 1 when in; once disabled it shows cell 2 either
// way.
constexpr int kCheckImages[4] = {0, 1, 2, 2};
// Out and in share a cell, so while a switch is enabled its picture stays the same and the
// highlight marks it as checked.
constexpr int kSwitchImages[4] = {0, 0, 1, 1};
// The lock's cells follow the two of the switch in the strip, and it looks the same disabled as
// enabled.
constexpr int kLockImages[4] = {2, 3, 2, 3};

// ImageList_Add finds the number of cells from the bitmap's width, so the cell numbers above count
// from the left of the strip. The list is recorded in images before it is returned, which leaves
// its destruction to the owner of that vector.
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
        // A push button keeps no checked state to show, so it goes without the highlight.
        b->SetCheckHighlight(button.look != Look::kPush);
        switch (button.look) {
            case Look::kCheck:
                if (!check)
                    check = makeList(kCheckWidth, kCheckHeight, IDB_CHECK, IDB_CHECK_MASK, images);
                setImages(b, check, kCheckImages, kCheckWidth, kCheckHeight);
                break;
            case Look::kSwitch:
            case Look::kLock: {
                // Switches and locks draw from the same strip: whichever comes first in the table
                // builds the list for both.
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
        // Pairs with GetICustButton above; the early continue for a missing button has nothing to
        // release.
        ReleaseICustButton(b);
    }
}

// Emptying the vector makes a second call do nothing, so a rollout can come here from its destroy
// message and again from its destructor.
void DestroyImageLists(std::vector<HIMAGELIST>& images) {
    for (HIMAGELIST list : images)
        ImageList_Destroy(list);
    images.clear();
}
