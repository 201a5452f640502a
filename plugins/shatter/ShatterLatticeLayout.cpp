#include "plugins/shatter/ShatterLatticeLayout.h"

#include <initializer_list>
#include <vector>

#include "host/ui/Toolbar.h"
#include "host/win32/Win32.h"
#include "plugins/common/ModuleEntry.h"
#include "plugins/shatter/KalvexShatter.h"
#include "resources/shatter/ShatterIds.h"

using namespace shatter_res;

namespace {

// A type button: the toolbar that holds it, the parameter it sets and the value.
struct TypeButton {
    int id;
    int toolbar;
    ParamID param;
    int value;
    int size;
};

// The buttons the toolbars are built with; the bricks and uniform kinds have none.
constexpr TypeButton kTypeButtons[] = {
    {1174, IDC_FRAGMENT_TOOLBAR, kFragmentType, kFragmentTetra, 44},
    {1175, IDC_FRAGMENT_TOOLBAR, kFragmentType, kFragmentVoronoi, 44},
    {1202, IDC_VORONOI_TOOLBAR, kVoronoiType, kVoronoiIrregular, 22},
    {1203, IDC_VORONOI_TOOLBAR, kVoronoiType, kVoronoiCustom, 22},
    {1204, IDC_VORONOI_TOOLBAR, kVoronoiType, kVoronoiRadial, 22},
    {1205, IDC_VORONOI_TOOLBAR, kVoronoiType, kVoronoiObjects, 22},
    {1245, IDC_TETRA_TOOLBAR, kTetraType, 0, 22},
    {1246, IDC_TETRA_TOOLBAR, kTetraType, 1, 22},
};

// The controls of one lattice kind, and when the kind is the chosen one.
struct Group {
    int fragment;
    int sub;  // tetra_type or voronoi_type; -1 for a kind without sub-kinds
    std::vector<int> ids;
};

std::vector<int> span(int first, int last) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> ids;
    for (const auto& p : parts)
        ids.insert(ids.end(), p.begin(), p.end());
    return ids;
}

const std::vector<Group>& groups() {
    static const std::vector<int> tetraCommon = {
        IDC_TETRA_TOOLBAR, 1231, 1232, 1233,   kLockSpin, 1234, 1015,
        kNoiseScale,       1237, 1013, kOffset};
    static const std::vector<Group> g = {
        {kFragmentTetra, 0, join({tetraCommon, span(1006, 1011)})},
        {kFragmentTetra, 1, join({tetraCommon, span(1168, 1173)})},
        {kFragmentVoronoi, kVoronoiIrregular,
         join({{IDC_VORONOI_TOOLBAR, 1214, 1215, 1216, 1302, 1304, 1300}, span(1217, 1230)})},
        {kFragmentVoronoi, kVoronoiCustom, {IDC_VORONOI_TOOLBAR, 1303, 1305, 1301}},
        {kFragmentVoronoi, kVoronoiRadial, join({{IDC_VORONOI_TOOLBAR}, span(1247, 1278)})},
        {kFragmentVoronoi, kVoronoiObjects, join({{IDC_VORONOI_TOOLBAR}, span(1281, 1299)})},
        {kFragmentVoronoi, kVoronoiUniform, {IDC_VORONOI_TOOLBAR, 1208, 1209, 1210}},
        {kFragmentBricks, -1, {}},
    };
    return g;
}

void buildToolbars(HWND dialog) {
    for (const TypeButton& b : kTypeButtons) {
        ICustToolbar* bar = GetICustToolbar(GetDlgItem(dialog, b.toolbar));
        if (!bar)
            continue;
        bar->SetNumRows(1);
        bar->SetTopBorder(FALSE);
        bar->SetBottomBorder(FALSE);
        ToolButtonItem item;
        item.type = CTB_CHECKBUTTON;
        item.w = item.h = item.wd = item.ht = b.size;
        item.id = b.id;
        bar->AddTool(item);
        ReleaseICustToolbar(bar);
    }
}

}  // namespace

void LatticeLayout::Init(HWND dialog) {
    buildToolbars(dialog);
    current_ = false;
    Update(dialog);
}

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
        current_ = before[0] == after[0] && before[1] == after[1] && before[2] == after[2];
        return true;
    }
    return false;
}

void LatticeLayout::Update(HWND dialog) {
    if (current_ || !dialog)
        return;
    current_ = true;
    IParamBlock2* pb = mod_->pblock;
    int fragment = pb->GetInt(kFragmentType, 0);
    int tetra = pb->GetInt(kTetraType, 0);
    int voronoi = pb->GetInt(kVoronoiType, 0);
    SetWindowTextW(GetDlgItem(dialog, IDC_LATTICE_GROUP),
                   fragment != kFragmentTetra ? L"Point Cloud" : L"Lattice");
    for (const TypeButton& b : kTypeButtons) {
        ICustButton* button = GetICustButton(GetDlgItem(dialog, b.id));
        if (!button)
            continue;
        int now = b.param == kFragmentType ? fragment : b.param == kTetraType ? tetra : voronoi;
        button->SetCheck(now == b.value);
        button->Enable(now != b.value);
        ReleaseICustButton(button);
    }
    // Hidden groups first, so that a control several groups list ends shown when any shown
    // group lists it.
    auto shown = [&](const Group& g) {
        if (g.fragment != fragment)
            return false;
        return g.sub < 0 || g.sub == (fragment == kFragmentTetra ? tetra : voronoi);
    };
    for (bool pass : {false, true})
        for (const Group& g : groups())
            if (shown(g) == pass)
                for (int id : g.ids)
                    ShowWindow(GetDlgItem(dialog, id), pass ? SW_SHOW : SW_HIDE);
}
