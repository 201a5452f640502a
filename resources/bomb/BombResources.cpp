/*
 * Describes the bomb helper's rollout and texts as constant tables and hands them over through one
 * registration object. Controls feed the dialog list, dialogs and strings feed kTable, and
 * g_registration receives its address. No function here has to be called: the object's
 * construction does the work.
 */
#include "resources/ResourceStyles.h"
#include "resources/bomb/BombIds.h"

// The bomb helper's rollout and string table.
namespace {

using namespace bomb_res;
using namespace res::style;

// A labelled edit field with its spinner on one row.
#define KX_SPINNER_ROW(label, edit, spin, y) \
    KX_RES_SPINNER_ROW(kNarrowRow, label, -1, edit, spin, y)

// Each entry gives class, text, id, x, y, width, height and style, in dialog units. A spinner row
// expands to three controls: the Frame row at 16 puts its label at 17 and its edit field and
// spinner at 16. Order matters for the radio buttons: kFirstRadio carries WS_GROUP, so the buttons
// after it exclude one another until the next control with that style. Id -1 marks controls that
// are not addressed singly.
constexpr res::Control kParamsControls[] = {
    {kButtonClass, L" Options ", -1, 4, 4, 100, 74, kGroupBox},
    KX_SPINNER_ROW(L"Frame :", IDC_FRAME_EDIT, IDC_FRAME_SPIN, 16),
    KX_SPINNER_ROW(L"Strength :", IDC_STRENGTH_EDIT, IDC_STRENGTH_SPIN, 28),
    KX_SPINNER_ROW(L"Chaos :", IDC_CHAOS_EDIT, IDC_CHAOS_SPIN, 40),
    KX_SPINNER_ROW(L"Spin :", IDC_SPIN_EDIT, IDC_SPIN_SPIN, 52),
    KX_SPINNER_ROW(L"Shockwave :", IDC_SHOCKWAVE_EDIT, IDC_SHOCKWAVE_SPIN, 64),
    {kButtonClass, L" Type", -1, 4, 82, 100, 47, kGroupBox},
    {kButtonClass, L"Spherical", IDC_TYPE_SPHERICAL, 8, 94, 60, 10, kFirstRadio},
    {kButtonClass, L"Planar", IDC_TYPE_PLANAR, 8, 104, 60, 10, kRadio},
    {kButtonClass, L"Cylindrical", IDC_TYPE_CYLINDRICAL, 8, 114, 60, 10, kRadio},
    {kButtonClass, L" Range  ", -1, 4, 133, 100, 76, kGroupBox},
    {kButtonClass, L"Unlimited Range", IDC_RANGE_UNLIMITED, 8, 146, 67, 10, kFirstRadio},
    {kButtonClass, L"Linear", IDC_RANGE_LINEAR, 8, 156, 67, 10, kRadio},
    {kButtonClass, L"Exponential", IDC_RANGE_EXPONENTIAL, 8, 166, 67, 10, kRadio},
    KX_SPINNER_ROW(L"Size :", IDC_RANGE_EDIT, IDC_RANGE_SPIN, 182),
    KX_SPINNER_ROW(L"Angle :", IDC_ANGLE_EDIT, IDC_ANGLE_SPIN, 194),
    {kButtonClass, L" Icon ", -1, 4, 214, 100, 27, kGroupBox},
    KX_SPINNER_ROW(L"Size :", IDC_ICONSIZE_EDIT, IDC_ICONSIZE_SPIN, 226),
    // The display switches have no visible control.
    {kButtonClass, L"Display", IDC_SHOW_RANGE, 8, 207, 92, 11, kHiddenCheckBox},
    {kButtonClass, L"Display", IDC_SHOW_ICON, 8, 207, 92, 11, kHiddenCheckBox},
    {kButtonClass, L"Constant Screen Size", IDC_CONSTANT_SCREEN_SIZE, 8, 207, 92, 11,
     kHiddenCheckBox},
};

#undef KX_SPINNER_ROW

// The height follows from the last group box, which ends at 214 + 27 = 241 and leaves 5 units
// below it. A row added above means moving what follows and raising 246.
constexpr res::Dialog kDialogs[] = {
    {IDD_PARAMS, 108, 246, kDialogFont, kDialogPointSize, kParamsControls},
};

// Every string id of the header has an entry here, so a new id needs a new line as well.
constexpr res::String kStrings[] = {
    {IDS_LIBDESCRIPTION, L"Kalvex"},
    {IDS_CATEGORY, L"Kalvex"},
    {IDS_CLASS_NAME, L"KX_Bmb"},
    {IDS_INTERNAL_NAME, L"KX_Bmb"},
    {IDS_PARAMS, L"Parameters"},
    {IDS_ICON_SIZE, L"Icon Size"},
    {IDS_RANGE, L"Range"},
    {IDS_TYPE, L"Type"},
    {IDS_SPHERICAL, L"Spherical"},
    {IDS_PLANAR, L"Planar"},
    {IDS_CYLINDRICAL, L"Cylindrical"},
    {IDS_ANGLE, L"Angle"},
    {IDS_SHOW_ICON, L"Display Icon"},
    {IDS_SHOW_RANGE, L"Display Range"},
    {IDS_CONSTANT_SCREEN_SIZE, L"Constant Screen Size"},
    {IDS_FRAME, L"Frame"},
    {IDS_STRENGTH, L"Strength"},
    {IDS_CHAOS, L"Chaos"},
    {IDS_SPIN, L"Spin"},
    {IDS_SHOCKWAVE, L"Shockwave"},
    {IDS_RANGE_TYPE, L"Range Type"},
};

constexpr res::Table kTable{kDialogs, kStrings, {}};

// kTable is a compile-time constant with static storage, so it is complete before this constructor
// runs and its address stays valid as long as the module is loaded.
const res::Registration g_registration(&kTable);

}  // namespace
