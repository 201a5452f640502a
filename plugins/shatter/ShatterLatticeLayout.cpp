/*
 * Lays out the lattice rollout for the chosen lattice kind, showing that kind's controls and
 * resizing the group box and dialog to fit. Init fills the toolbars, records the control
 * rectangles in a tree of kinds and sub-kinds, and runs the first Update. Clicked only writes the
 * parameter and marks the layout stale through current_; a later Update reads the types back, sets
 * the buttons, marks the tree nodes shown or hidden and applies them to the dialog.
 */
#include "plugins/shatter/ShatterLatticeLayout.h"

#include <initializer_list>

#include "host/ui/ParamMap2.h"
#include "host/ui/Rollup.h"
#include "host/ui/Toolbar.h"
#include "host/win32/Win32.h"
#include "plugins/common/ModuleEntry.h"
#include "plugins/shatter/KalvexShatter.h"
#include "resources/shatter/ShatterBitmaps.h"
#include "resources/shatter/ShatterIds.h"

using namespace shatter_res;

namespace {

// The type toolbars draw their buttons in this colour while checked.
constexpr COLORREF kTypeHighlight = RGB(45, 45, 45);
// The mask flag is needed because ImageList_Add is given a mask bitmap beside each image bitmap.
constexpr UINT kToolbarImageFlags = ILC_COLOR24 | ILC_MASK;

// cell is the side of a square button image in pixels; image and mask are bitmap resource ids.
struct Toolbar {
    int id;
    int cell;
    int image, mask;
};
constexpr Toolbar kToolbars[] = {
    {IDC_FRAGMENT_TOOLBAR, 44, IDB_FRAGMENT, IDB_FRAGMENT_MASK},
    {IDC_VORONOI_TOOLBAR, 22, IDB_VORONOI, IDB_VORONOI_MASK},
    {IDC_TETRA_TOOLBAR, 22, IDB_TETRA, IDB_TETRA_MASK},
};

// A type button: the toolbar that holds it, the parameter it sets and the value, its images
// (out and in, enabled and disabled) and its tooltip (0: none).
struct TypeButton {
    int id;
    int toolbar;
    ParamID param;
    int value;
    // Indices into the toolbar's image list in the order iOutEn, iInEn, iOutDis, iInDis: {1, 0, 1,
    // 0} draws image 1 while out and image 0 while in, enabled or not.
    int images[4];
    int tooltip;
    // False keeps the entry out of the toolbar, though Clicked still answers to its id.
    bool built;
};

// The bricks and uniform kinds have a button id but no button.
constexpr TypeButton kTypeButtons[] = {
    {1174, IDC_FRAGMENT_TOOLBAR, kFragmentType, kFragmentTetra, {1, 0, 1, 0}, 358, true},
    {1175, IDC_FRAGMENT_TOOLBAR, kFragmentType, kFragmentVoronoi, {3, 2, 3, 2}, 359, true},
    {1191, IDC_FRAGMENT_TOOLBAR, kFragmentType, kFragmentBricks, {}, 360, false},
    {1202, IDC_VORONOI_TOOLBAR, kVoronoiType, kVoronoiIrregular, {0, 0, 0, 0}, 361, true},
    {1203, IDC_VORONOI_TOOLBAR, kVoronoiType, kVoronoiCustom, {1, 1, 1, 1}, 362, true},
    {1204, IDC_VORONOI_TOOLBAR, kVoronoiType, kVoronoiRadial, {2, 2, 2, 2}, 363, true},
    {1205, IDC_VORONOI_TOOLBAR, kVoronoiType, kVoronoiObjects, {3, 3, 3, 3}, 364, true},
    {1206, IDC_VORONOI_TOOLBAR, kVoronoiType, kVoronoiUniform, {}, 365, false},
    {1245, IDC_TETRA_TOOLBAR, kTetraType, 0, {1, 0, 1, 0}, 0, true},
    {1246, IDC_TETRA_TOOLBAR, kTetraType, 1, {3, 2, 3, 2}, 0, true},
};

// The bricks have no button on the rollout: it stays disabled.
bool isBricks(const TypeButton& b) {
    return b.param == kFragmentType && b.value == kFragmentBricks;
}

// The controls of one lattice kind with the change of the group box's and the dialog's height
// it brings, and when the kind is the chosen one.
struct Group {
    // Used directly as an index into the root's children, so it has to stay below the three that
    // build creates.
    int fragment;
    int sub;  // tetra_type or voronoi_type; -1 for a kind without sub-kinds
    // Added to the captured height, in the dialog's units: with 20, a dialog 300 high is shown 320
    // high.
    int grow;
    std::vector<int> ids;
};

// Both ends of a run are included, so {1006, 1011} yields six ids.
std::vector<int> ids(std::initializer_list<std::pair<int, int>> runs) {
    std::vector<int> out;
    for (auto [first, last] : runs)
        for (int id = first; id <= last; ++id)
            out.push_back(id);
    return out;
}

// Built once on first use. Within a kind, entries have to follow the order of the sub-kind values,
// because recomputeShown matches a node by its position and not by sub.
const std::vector<Group>& groups() {
    static const std::vector<Group> g = [] {
        const std::initializer_list<std::pair<int, int>> tetraCommon = {
            {IDC_TETRA_TOOLBAR, IDC_TETRA_TOOLBAR},
            {1231, 1233},
            {kLockSpin, kLockSpin},
            {1234, 1234},
            {1015, kNoiseScale},
            {1237, 1237},
            {1013, kOffset}};
        // Both tetra kinds start from the shared controls and differ only in the run of ids added
        // below.
        std::vector<int> t0 = ids(tetraCommon), t1 = ids(tetraCommon);
        for (int id : ids({{1006, 1011}}))
            t0.push_back(id);
        for (int id : ids({{1168, 1173}}))
            t1.push_back(id);
        return std::vector<Group>{
            {kFragmentTetra, 0, -22, t0},
            {kFragmentTetra, 1, -22, t1},
            {kFragmentVoronoi, kVoronoiIrregular, 20,
             ids({{IDC_VORONOI_TOOLBAR, IDC_VORONOI_TOOLBAR},
                  {1214, 1216},
                  {1302, 1302},
                  {1304, 1304},
                  {1300, 1300},
                  {1217, 1230}})},
            {kFragmentVoronoi, kVoronoiCustom, -100,
             ids({{IDC_VORONOI_TOOLBAR, IDC_VORONOI_TOOLBAR},
                  {1303, 1303},
                  {1305, 1305},
                  {1301, 1301}})},
            {kFragmentVoronoi, kVoronoiRadial, 140,
             ids({{IDC_VORONOI_TOOLBAR, IDC_VORONOI_TOOLBAR}, {1247, 1278}})},
            {kFragmentVoronoi, kVoronoiObjects, 223,
             ids({{IDC_VORONOI_TOOLBAR, IDC_VORONOI_TOOLBAR}, {1281, 1299}})},
            // The uniform source's noise field (1211 to 1213) goes with its count, or it would
            // stand in every kind's rollout.
            {kFragmentVoronoi, kVoronoiUniform, -98,
             ids({{IDC_VORONOI_TOOLBAR, IDC_VORONOI_TOOLBAR}, {1208, 1210}, {1211, 1213}})},
            {kFragmentBricks, -1, 0, {}},
        };
    }();
    return g;
}

// The place of a control as the dialog holds it, its height changed by dh.
LatticeLayout::Rect captured(HWND dialog, int id, int dh) {
    HWND w = id == IDD_LATTICE ? dialog : GetDlgItem(dialog, id);
    // An id the dialog lacks gives an empty rectangle. The dialog's own rectangle is moved to the
    // origin, as only its size is used later.
    RECT r = w ? w->Rect() : RECT{};
    if (w == dialog)
        r = RECT{0, 0, r.right - r.left, r.bottom - r.top};
    return {id, r.left, r.top, r.right - r.left, r.bottom - r.top + dh};
}

// Pairs the get with its release, and skips f when there is no such button, so callers can pass
// every table entry.
void withButton(HWND dialog, int id, auto&& f) {
    if (ICustButton* b = GetICustButton(GetDlgItem(dialog, id))) {
        f(b);
        ReleaseICustButton(b);
    }
}

// The image lists go to the caller through images, because the toolbars keep drawing from them
// after this returns. Nothing here destroys them.
void buildToolbars(HWND dialog, std::vector<HIMAGELIST>& images) {
    for (const Toolbar& t : kToolbars) {
        ICustToolbar* bar = GetICustToolbar(GetDlgItem(dialog, t.id));
        if (!bar)
            continue;
        HIMAGELIST list = ImageList_Create(t.cell, t.cell, kToolbarImageFlags, 1, 0);
        // The number of images follows from the bitmap's width: a strip 88 wide in a list with
        // cells of 22 gives images 0 to 3.
        ImageList_Add(list, LoadBitmapW(kx::module::Instance(), t.image),
                      LoadBitmapW(kx::module::Instance(), t.mask));
        images.push_back(list);
        bar->SetNumRows(1);
        bar->SetTopBorder(FALSE);
        bar->SetBottomBorder(FALSE);
        bar->SetImage(list);
        for (const TypeButton& b : kTypeButtons) {
            if (b.toolbar != t.id || !b.built)
                continue;
            ToolButtonItem item;
            item.type = CTB_CHECKBUTTON;
            item.iOutEn = b.images[0];
            item.iInEn = b.images[1];
            item.iOutDis = b.images[2];
            item.iInDis = b.images[3];
            item.w = item.h = item.wd = item.ht = t.cell;
            item.id = b.id;
            bar->AddTool(item);
        }
        ReleaseICustToolbar(bar);
    }
}

void styleButtons(HWND dialog, ParamID param) {
    for (const TypeButton& b : kTypeButtons) {
        if (b.param != param)
            continue;
        withButton(dialog, b.id, [&](ICustButton* button) {
            button->SetHighlightColor(kTypeHighlight);
            if (b.tooltip)
                button->SetTooltip(true, kx::module::GetString(b.tooltip));
            if (isBricks(b))
                button->Disable();
        });
    }
}

}  // namespace

// The order matters: the buttons have to exist before they are styled, and build has to capture
// the rectangles before Update resizes anything, or the height changes would be added to heights
// already changed.
void LatticeLayout::Init(HWND dialog, std::vector<HIMAGELIST>& images) {
    buildToolbars(dialog, images);
    build(dialog);
    styleButtons(dialog, kTetraType);
    styleButtons(dialog, kVoronoiType);
    styleButtons(dialog, kFragmentType);
    // Makes the Update that follows run in full, even if the layout was current for an earlier
    // dialog.
    current_ = false;
    Update(dialog);
}

void LatticeLayout::build(HWND dialog) {
    // Starting from an empty tree keeps a second Init from adding the same groups again. The three
    // kinds are created up front, so parent pointers stay valid while sub-kinds are added.
    root_ = Node{};
    root_.children.resize(3);
    for (const Group& g : groups()) {
        Node* parent = &root_.children[static_cast<size_t>(g.fragment)];
        Node* node = parent;
        // A kind with sub-kinds keeps its rectangles in the children, while bricks, without any,
        // keep them in the kind's own node.
        if (g.sub >= 0) {
            parent->children.emplace_back();
            node = &parent->children.back();
        }
        node->rects.push_back(captured(dialog, IDC_LATTICE_GROUP, g.grow));
        node->rects.push_back(captured(dialog, IDD_LATTICE, g.grow));
        for (int id : g.ids)
            node->rects.push_back(captured(dialog, id, 0));
    }
}

void LatticeLayout::recomputeShown(int fragment, int tetra, int voronoi) {
    for (size_t f = 0; f < root_.children.size(); ++f) {
        Node& kind = root_.children[f];
        bool on = static_cast<int>(f) == fragment;
        kind.show = on ? SW_SHOW : SW_HIDE;
        // For a kind that is not chosen this value is irrelevant, since on already hides all its
        // children.
        int sub = fragment == kFragmentTetra ? tetra : voronoi;
        for (size_t k = 0; k < kind.children.size(); ++k)
            kind.children[k].show = on && static_cast<int>(k) == sub ? SW_SHOW : SW_HIDE;
    }
    root_.show = SW_SHOW;
}

// Hidden groups first, so that a control several groups list ends shown when any shown group
// lists it.
void LatticeLayout::apply(HWND dialog, const Node& node) {
    // The Voronoi toolbar is listed by every Voronoi group: going from irregular to custom, the
    // irregular node hides it here and the custom node shows it again in the second loop.
    for (const Node& child : node.children)
        if (child.show == SW_HIDE)
            apply(dialog, child);
    for (const Node& child : node.children)
        if (child.show != SW_HIDE)
            apply(dialog, child);
    bool shown = node.show != SW_HIDE;
    for (const Rect& r : node.rects) {
        if (r.id == IDD_LATTICE) {
            // Every group carries a rectangle for the one dialog, so a hidden group must not apply
            // its size.
            if (!shown)
                continue;
            // The position is kept and only the size changes. The rollup page is then given the
            // same height, so that it matches the dialog.
            SetWindowPos(dialog, nullptr, 0, 0, r.width, r.height, SWP_NOMOVE);
            if (IParamMap2* map = mod_->pblock ? mod_->pblock->GetMap(kMapLattice) : nullptr)
                map->GetIRollup()->SetPageDlgHeight(0, r.height);
        } else if (r.id == IDC_LATTICE_GROUP) {
            if (shown)
                SetWindowPos(GetDlgItem(dialog, r.id), nullptr, r.x, r.y, r.width, r.height, 0);
        } else {
            // node.show holds SW_SHOW or SW_HIDE, so it serves directly as the command.
            ShowWindow(GetDlgItem(dialog, r.id), node.show);
        }
    }
}

// Returns true when id belongs to a type button, whether or not the value changed, and false to
// leave the command to the caller.
bool LatticeLayout::Clicked(HWND, int id, TimeValue t) {
    for (const TypeButton& b : kTypeButtons) {
        if (b.id != id)
            continue;
        IParamBlock2* pb = mod_->pblock;
        int before[3] = {pb->GetInt(kFragmentType, 0), pb->GetInt(kTetraType, 0),
                         pb->GetInt(kVoronoiType, 0)};
        pb->SetValue(b.param, t, b.value);
        int after[3] = {pb->GetInt(kFragmentType, 0), pb->GetInt(kTetraType, 0),
                        pb->GetInt(kVoronoiType, 0)};
        // The types are read back after the write, so choosing the value already set leaves the
        // layout current and the next Update returns at once.
        current_ = before[0] == after[0] && before[1] == after[1] && before[2] == after[2];
        return true;
    }
    return false;
}

void LatticeLayout::Update(HWND dialog) {
    if (current_ || !dialog)
        return;
    // Set before the controls are touched, so an Update arriving during this one returns at once.
    current_ = true;
    IParamBlock2* pb = mod_->pblock;
    int fragment = pb->GetInt(kFragmentType, 0);
    int tetra = pb->GetInt(kTetraType, 0);
    int voronoi = pb->GetInt(kVoronoiType, 0);
    // Every kind but tetra gets the point cloud title, bricks included.
    SetWindowTextW(GetDlgItem(dialog, IDC_LATTICE_GROUP),
                   fragment != kFragmentTetra ? L"Point Cloud" : L"Lattice");
    for (const TypeButton& b : kTypeButtons) {
        int now = b.param == kFragmentType ? fragment : b.param == kTetraType ? tetra : voronoi;
        withButton(dialog, b.id, [&](ICustButton* button) {
            // The chosen button is checked and disabled, so it cannot be clicked again; the others
            // of its parameter are unchecked and enabled, except bricks.
            button->SetCheck(now == b.value);
            button->Enable(now != b.value && !isBricks(b));
        });
    }
    // The nodes have to be marked first, as apply works only from their show values.
    recomputeShown(fragment, tetra, voronoi);
    apply(dialog, root_);
}
