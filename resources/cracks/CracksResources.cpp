/*
 * Lays out the cracks modifier's parameter and about rollouts, lists its texts, and registers both
 * as one table. The two row macros build on the shared narrow row, so labels, check boxes, edit
 * fields and spinners line up in the same columns. Control arrays go into kDialogs, which joins
 * kStrings in kTable, and constructing g_registration passes that table on.
 */
#include "resources/ResourceStyles.h"
#include "resources/cracks/CracksIds.h"

// The cracks modifier's two rollouts and its string table.
namespace {

using namespace cracks_res;
using namespace res::style;

// Taken from the narrow row so that controls written out by hand start in the same column as the
// macro rows.
constexpr int kLabelX = kNarrowRow.labelX, kFieldH = kNarrowRow.fieldH;
// 4 + 100 leaves a margin of 4 on either side of a rollout 108 wide.
constexpr int kGroupX = 4, kGroupW = 100;

// A labelled edit field with its spinner on one row.
#define KX_SPINNER_ROW(label, edit, spin, y) \
    KX_RES_SPINNER_ROW(kNarrowRow, label, -1, edit, spin, y)

// A check box that labels the spinner on its row.
#define KX_CHECK_ROW(label, check, edit, spin, y)                                                \
    res::Control{kButtonClass, label, check, kLabelX, y, kNarrowRow.labelW, kFieldH, kCheckBox}, \
        KX_RES_FIELD(kNarrowRow, edit, spin, y)

// Positions are absolute, so inserting a row means shifting everything below it. Group boxes lie 4
// units apart: Optimize ends at 20 + 38 = 58 and Filter starts at 62. A check row puts its box in
// the label's place, but at the row's own y and with the field's height: Weld sits at 31 and is 10
// high, where a label would sit at 32 and be 8 high. The level buttons form two columns at 9 and
// 55, and Object has to come first because it opens their radio group.
constexpr res::Control kParamsControls[] = {
    KX_SPINNER_ROW(L"Radius :", IDC_RADIUS_EDIT, IDC_RADIUS_SPIN, 6),
    {kButtonClass, L"Optimize", -1, kGroupX, 20, kGroupW, 38, kGroupBox},
    KX_CHECK_ROW(L"Weld", IDC_WELD, IDC_WELD_EDIT, IDC_WELD_SPIN, 31),
    {kButtonClass, L"Hide Edges", IDC_HIDE_EDGES, kLabelX, 43, 90, kFieldH, kCheckBox},
    {kButtonClass, L"Filter", -1, kGroupX, 62, kGroupW, 62, kGroupBox},
    KX_SPINNER_ROW(L"Probability :", IDC_PROBABILITY_EDIT, IDC_PROBABILITY_SPIN, 73),
    KX_SPINNER_ROW(L"Seed :", IDC_SEED_EDIT, IDC_SEED_SPIN, 85),
    KX_SPINNER_ROW(L"Ang. to Center :", IDC_ANGLE_EDIT, IDC_ANGLE_SPIN, 97),
    KX_CHECK_ROW(L"Face Area :", IDC_USE_FACE_AREA, IDC_FACE_AREA_EDIT, IDC_FACE_AREA_SPIN, 109),
    {kButtonClass, L"Overlapping Faces", -1, kGroupX, 128, kGroupW, 38, kGroupBox},
    KX_CHECK_ROW(L"Threshold :", IDC_USE_THRESHOLD, IDC_THRESHOLD_EDIT, IDC_THRESHOLD_SPIN, 139),
    {kButtonClass, L"Opposite Direction", IDC_OPPOSITE, kLabelX, 151, 90, kFieldH, kCheckBox},
    {kButtonClass, L"Stack Selection Level", -1, kGroupX, 170, kGroupW, 38, kGroupBox},
    {kButtonClass, L"Object", IDC_LEVEL_OBJECT, kLabelX, 181, 44, kFieldH, kFirstRadio},
    {kButtonClass, L"Vertex", IDC_LEVEL_VERTEX, 55, 181, 44, kFieldH, kRadio},
    {kButtonClass, L"Edge", IDC_LEVEL_EDGE, kLabelX, 193, 44, kFieldH, kRadio},
    {kButtonClass, L"Polygon", IDC_LEVEL_POLYGON, 55, 193, 44, kFieldH, kRadio},
    {kButtonClass, L"Interactive Demolition", -1, kGroupX, 212, kGroupW, 64, kGroupBox},
    KX_SPINNER_ROW(L"Radius :", IDC_DEMOLITION_EDIT, IDC_DEMOLITION_SPIN, 223),
    KX_SPINNER_ROW(L"Frame :", IDC_FRAME_EDIT, IDC_FRAME_SPIN, 235),
    {kButtonClass, L"Detach by Element", IDC_DETACH_BY_ELEMENT, kLabelX, 249, 90, kFieldH,
     kCheckBox},
};

// The lines are 8 units narrower than the rollout and start at 4, which centres them.
constexpr int kAboutW = 108, kLineH = 8;

constexpr res::Control kAboutControls[] = {
    {kStaticClass, L"Kalvex Cracks", -1, 4, 6, kAboutW - 8, kLineH, kCentredLabel},
    {kStaticClass, L"Version 1.1", -1, 4, 16, kAboutW - 8, kLineH, kCentredLabel},
    {kStaticClass, L"Opens cracks around a centre", -1, 4, 30, kAboutW - 8, kLineH, kCentredLabel},
    {kStaticClass, L"and heals coinciding faces.", -1, 4, 40, kAboutW - 8, kLineH, kCentredLabel},
    {kStaticClass, L"Part of the Kalvex tools", -1, 4, 54, kAboutW - 8, kLineH, kCentredLabel},
    {kStaticClass, L"for destruction work.", -1, 4, 64, kAboutW - 8, kLineH, kCentredLabel},
};

#undef KX_SPINNER_ROW
#undef KX_CHECK_ROW

// Both heights leave 6 units under the last control: 212 + 64 = 276 for the parameters and 64 + 8
// = 72 for the about text.
constexpr res::Dialog kDialogs[] = {
    {IDD_PARAMS, 108, 282, kDialogFont, kDialogPointSize, kParamsControls},
    {IDD_ABOUT, kAboutW, 78, kDialogFont, kDialogPointSize, kAboutControls},
};

// These texts are separate from the captions in the dialog: the row labelled "Ang. to Center :"
// has the string "Icon/Face Angle", so rewording a parameter may need a change in both places.
constexpr res::String kStrings[] = {
    {IDS_LIBDESCRIPTION, L"KalvexTools"},
    {IDS_CATEGORY, L"KalvexTools"},
    {IDS_CLASS_NAME, L"Kalvex Cracks"},
    {IDS_PARAMS, L"Parameters"},
    {IDS_RADIUS, L"Radius"},
    {IDS_PROBABILITY, L"Probability"},
    {IDS_THRESHOLD, L"Threshold"},
    {IDS_SEED, L"Seed"},
    {IDS_CENTER, L"Center"},
    {IDS_DEMOLITION_RADIUS, L"Demolition Radius"},
    {IDS_OBJECT, L"Object"},
    {IDS_VERTEX, L"Vertex"},
    {IDS_EDGE, L"Edge"},
    {IDS_POLYGON, L"Polygon"},
    {IDS_OPPOSITE, L"Opposite direction"},
    {IDS_FILTER_ANGLE, L"Icon/Face Angle"},
    {IDS_WELD, L"Weld Vertices"},
    {IDS_USE_THRESHOLD, L"Use Threshold"},
    {IDS_USE_FACE_AREA, L"Filter by Face Area"},
    {IDS_FACE_AREA, L"Face Area"},
    {IDS_FRAME, L"Frame"},
    {IDS_DETACH_BY_ELEMENT, L"Detach by Element"},
    {IDS_HIDE_EDGES, L"Hide Edges"},
    {IDS_ABOUT, L"About"},
};

constexpr res::Table kTable{kDialogs, kStrings, {}};

// Keeps the address of a constant that exists before any constructor runs, so the order in which
// modules' globals are initialised does not matter to the table's contents.
const res::Registration g_registration(&kTable);

}  // namespace
