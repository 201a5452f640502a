#include "resources/ResourceStyles.h"
#include "resources/trace/TraceIds.h"

// The trace object's eight rollouts and its string table.
namespace {

using namespace trace_res;
using namespace res::style;

constexpr int kLabelX = 9, kLabelW = 48, kLabelH = 8;
constexpr int kEditX = 58, kEditW = 32, kFieldH = 10;
constexpr int kSpinX = 91, kSpinW = 7;

#define KX_SPINNER_ROW(label, labelId, edit, spin, y)                                          \
    res::Control{kStaticClass, label, labelId, kLabelX, (y) + 1, kLabelW, kLabelH, kLabel},    \
        res::Control{kEditClass, L"", edit, kEditX, y, kEditW, kFieldH, kEdit}, res::Control { \
        kSpinnerClass, L"", spin, kSpinX, y, kSpinW, kFieldH, kSpinner                         \
    }

constexpr res::Control kMainControls[] = {
    {kButtonClass, L"Size", -1, 4, 4, 100, 42, kGroupBox},
    KX_SPINNER_ROW(L"Width :", IDC_WIDTH_LABEL, IDC_WIDTH_EDIT, IDC_WIDTH_SPIN, 16),
    {kCustButtonClass, L"<", IDC_WIDTH_ASPECT, 99, 16, 4, 10, kPushButton},
    KX_SPINNER_ROW(L"Length :", IDC_LENGTH_LABEL, IDC_LENGTH_EDIT, IDC_LENGTH_SPIN, 30),
    {kCustButtonClass, L"<", IDC_LENGTH_ASPECT, 99, 30, 4, 10, kPushButton},
    {kCustButtonClass, L"Enabled", IDC_ENABLED, 8, 51, 92, 12, kPushButton},
};

constexpr res::Control kSourceControls[] = {
    {kButtonClass, L"Source", -1, 4, 4, 100, 38, kGroupBox},
    {kButtonClass, L"Bitmap", IDC_MODE_BITMAP, 8, 14, 44, 10, kFirstRadio},
    {kButtonClass, L"TextureMap", IDC_MODE_TEXMAP, 54, 14, 48, 10, kRadio},
    {kCustButtonClass, L"Show Current", IDC_SHOW_CURRENT, 8, 27, 92, 11, kPushButton},
    {kButtonClass, L"Bitmap", IDC_BITMAP_GROUP, 4, 46, 100, 38, kGroupBox},
    {kCustButtonClass, L"None", IDC_BITMAP, 8, 57, 92, 11, kPushButton},
    {kButtonClass, L"Reload automatically", IDC_AUTO_RELOAD, 8, 71, 92, 10, kCheckBox},
    {kButtonClass, L"TextureMap", IDC_TEXMAP_GROUP, 4, 88, 100, 62, kGroupBox},
    {kCustButtonClass, L"None", IDC_TEXMAP, 8, 99, 92, 11, kPushButton},
    KX_SPINNER_ROW(L"Width :", IDC_TEXMAP_W_LABEL, IDC_TEXMAP_W_EDIT, IDC_TEXMAP_W_SPIN, 112),
    KX_SPINNER_ROW(L"Height :", IDC_TEXMAP_H_LABEL, IDC_TEXMAP_H_EDIT, IDC_TEXMAP_H_SPIN, 124),
    KX_SPINNER_ROW(L"XYZ Size :", IDC_TEXMAP_SIZE_LABEL, IDC_TEXMAP_SIZE_EDIT, IDC_TEXMAP_SIZE_SPIN,
                   136),
    {kButtonClass, L"Interior Color", -1, 4, 154, 100, 108, kGroupBox},
    {L"ColorSwatch", L"", IDC_COLOR, 8, 166, 92, 12, kLabel},
    {kButtonClass, L"Thresholds", -1, 6, 182, 96, 76, kGroupBox},
    KX_SPINNER_ROW(L"Val :", -1, IDC_THRESH_V_EDIT, IDC_THRESH_V_SPIN, 194),
    {kButtonClass, L"", IDC_USE_H, 8, 210, 10, 10, kCheckBox},
    KX_SPINNER_ROW(L"Hue :", IDC_HUE_LABEL, IDC_THRESH_H_EDIT, IDC_THRESH_H_SPIN, 210),
    {kButtonClass, L"", IDC_USE_S, 8, 226, 10, 10, kCheckBox},
    KX_SPINNER_ROW(L"Sat :", IDC_SAT_LABEL, IDC_THRESH_S_EDIT, IDC_THRESH_S_SPIN, 226),
};

constexpr res::Control kInteriorControls[] = {
    {kButtonClass, L"Relax Edges", IDC_RELAX, 8, 6, 92, 10, kCheckBox},
    KX_SPINNER_ROW(L"Iterations :", IDC_ITER_LABEL, IDC_ITER_EDIT, IDC_ITER_SPIN, 18),
    {kButtonClass, L"Remove", IDC_REMOVE_INTERIOR, 8, 32, 92, 10, kCheckBox},
    {kButtonClass, L"Optimize", IDC_OPT_INTERIOR, 8, 43, 92, 10, kCheckBox},
    {kButtonClass, L"Fracture", IDC_FRACTURE, 8, 54, 92, 10, kCheckBox},
    {kButtonClass, L"Fracture Options", IDC_FRACTURE_GROUP, 4, 66, 100, 40, kGroupBox},
    KX_SPINNER_ROW(L"Fragment Size :", IDC_FRAG_SIZE_LABEL, IDC_FRAG_SIZE_EDIT, IDC_FRAG_SIZE_SPIN,
                   78),
    KX_SPINNER_ROW(L"Variation (%) :", IDC_FRAG_VAR_LABEL, IDC_FRAG_VAR_EDIT, IDC_FRAG_VAR_SPIN,
                   90),
    {kCustButtonClass, L"Create Shape", IDC_CREATE_SHAPE, 8, 112, 92, 12, kPushButton},
};

constexpr res::Control kExteriorControls[] = {
    {kButtonClass, L"Remove", IDC_REMOVE_EXTERIOR, 8, 6, 92, 10, kCheckBox},
    {kButtonClass, L"Optimize", IDC_OPT_EXTERIOR, 8, 18, 92, 10, kCheckBox},
};

constexpr res::Control kProcessControls[] = {
    {kButtonClass, L"Extend Sides", -1, 4, 4, 100, 90, kGroupBox},
    {kButtonClass, L"Enabled", IDC_EXTEND, 8, 14, 92, 10, kCheckBox},
    KX_SPINNER_ROW(L"Top :", IDC_EXT_TOP_LABEL, IDC_EXT_TOP_EDIT, IDC_EXT_TOP_SPIN, 26),
    KX_SPINNER_ROW(L"Right :", IDC_EXT_RIGHT_LABEL, IDC_EXT_RIGHT_EDIT, IDC_EXT_RIGHT_SPIN, 38),
    KX_SPINNER_ROW(L"Bottom :", IDC_EXT_BOTTOM_LABEL, IDC_EXT_BOTTOM_EDIT, IDC_EXT_BOTTOM_SPIN, 50),
    KX_SPINNER_ROW(L"Left :", IDC_EXT_LEFT_LABEL, IDC_EXT_LEFT_EDIT, IDC_EXT_LEFT_SPIN, 62),
    {kStaticClass, L"Create :", IDC_EXT_CREATE_LABEL, 9, 75, 30, 8, kLabel},
    {kButtonClass, L"Separate Element", IDC_EXT_SEPARATE, 40, 74, 62, 9, kFirstRadio},
    {kButtonClass, L"Attach to Exterior", IDC_EXT_ATTACH, 40, 83, 62, 9, kRadio},
    {kButtonClass, L"Shell", -1, 4, 98, 100, 90, kGroupBox},
    {kButtonClass, L"Exterior :", IDC_SHELL_EXTERIOR, 8, 110, 48, 10, kCheckBox},
    {kEditClass, L"", IDC_SHELL_EXT_EDIT, kEditX, 110, kEditW, kFieldH, kEdit},
    {kSpinnerClass, L"", IDC_SHELL_EXT_SPIN, kSpinX, 110, kSpinW, kFieldH, kSpinner},
    KX_SPINNER_ROW(L"Variation :", IDC_SHELL_EXT_VAR_LABEL, IDC_SHELL_EXT_VAR_EDIT,
                   IDC_SHELL_EXT_VAR_SPIN, 122),
    {kButtonClass, L"Interior :", IDC_SHELL_INTERIOR, 8, 136, 48, 10, kCheckBox},
    {kEditClass, L"", IDC_SHELL_INT_EDIT, kEditX, 136, kEditW, kFieldH, kEdit},
    {kSpinnerClass, L"", IDC_SHELL_INT_SPIN, kSpinX, 136, kSpinW, kFieldH, kSpinner},
    KX_SPINNER_ROW(L"Variation :", IDC_SHELL_INT_VAR_LABEL, IDC_SHELL_INT_VAR_EDIT,
                   IDC_SHELL_INT_VAR_SPIN, 148),
    {kButtonClass, L"Lock", IDC_SHELL_LOCK, 8, 162, 92, 10, kCheckBox},
    KX_SPINNER_ROW(L"Mapsize :", IDC_MAPSIZE_LABEL, IDC_MAPSIZE_EDIT, IDC_MAPSIZE_SPIN, 174),
    {kButtonClass, L"Shell Offsets", -1, 4, 192, 100, 80, kGroupBox},
    KX_SPINNER_ROW(L"Exterior :", IDC_OFS_EXT_LABEL, IDC_OFS_EXT_EDIT, IDC_OFS_EXT_SPIN, 204),
    KX_SPINNER_ROW(L"Variation :", IDC_OFS_EXT_VAR_LABEL, IDC_OFS_EXT_VAR_EDIT,
                   IDC_OFS_EXT_VAR_SPIN, 216),
    KX_SPINNER_ROW(L"Interior :", IDC_OFS_INT_LABEL, IDC_OFS_INT_EDIT, IDC_OFS_INT_SPIN, 230),
    KX_SPINNER_ROW(L"Variation :", IDC_OFS_INT_VAR_LABEL, IDC_OFS_INT_VAR_EDIT,
                   IDC_OFS_INT_VAR_SPIN, 242),
};

constexpr res::Control kAdvancedControls[] = {
    KX_SPINNER_ROW(L"Random Seed :", -1, IDC_SEED_EDIT, IDC_SEED_SPIN, 6),
    {kButtonClass, L"Optimize Settings", -1, 4, 20, 100, 50, kGroupBox},
    KX_SPINNER_ROW(L"Bias :", IDC_BIAS_LABEL, IDC_BIAS_EDIT, IDC_BIAS_SPIN, 32),
    {kButtonClass, L"Auto Edge", IDC_AUTO_EDGE, 8, 45, 92, 10, kCheckBox},
    {kButtonClass, L"Remove Collinear Verts", IDC_REMOVE_COLLINEAR, 8, 56, 92, 10, kCheckBox},
    {kButtonClass, L"Parameters", -1, 4, 74, 100, 46, kGroupBox},
    {kButtonClass, L"Auto Update", IDC_AUTO_UPDATE, 8, 86, 92, 10, kCheckBox},
    {kCustButtonClass, L"Reload / Update", IDC_RELOAD, 8, 100, 92, 12, kPushButton},
};

constexpr res::Control kSelectionControls[] = {
    {kStaticClass, L"Exterior :", IDC_SEL_EXT_LABEL, 8, 6, 92, 8, kLabel},
    {kButtonClass, L"Top", IDC_SEL_EXT_FRONT, 12, 16, 88, 10, kCheckBox},
    {kButtonClass, L"Side", IDC_SEL_EXT_SIDE, 12, 26, 88, 10, kCheckBox},
    {kButtonClass, L"Bottom", IDC_SEL_EXT_BACK, 12, 36, 88, 10, kCheckBox},
    {kStaticClass, L"Interior :", IDC_SEL_INT_LABEL, 8, 42, 92, 8, kLabel},
    {kButtonClass, L"Top", IDC_SEL_INT_FRONT, 12, 52, 88, 10, kCheckBox},
    {kButtonClass, L"Side", IDC_SEL_INT_SIDE, 12, 60, 88, 10, kCheckBox},
    {kButtonClass, L"Bottom", IDC_SEL_INT_BACK, 12, 68, 88, 10, kCheckBox},
};

constexpr res::Control kKalvexControls[] = {
    KX_SPINNER_ROW(L"Demolition Frame :", -1, IDC_DEMOLITION_EDIT, IDC_DEMOLITION_SPIN, 6),
    {kButtonClass, L"Enable at Demolition", IDC_ENABLE_AT_DEMOLITION, 8, 20, 92, 10, kCheckBox},
};

#undef KX_SPINNER_ROW

constexpr res::Dialog kDialogs[] = {
    {IDD_MAIN, 108, 67, kDialogFont, kDialogPointSize, kMainControls},
    {IDD_SOURCE, 108, 267, kDialogFont, kDialogPointSize, kSourceControls},
    {IDD_INTERIOR, 108, 128, kDialogFont, kDialogPointSize, kInteriorControls},
    {IDD_EXTERIOR, 108, 31, kDialogFont, kDialogPointSize, kExteriorControls},
    {IDD_PROCESS, 108, 276, kDialogFont, kDialogPointSize, kProcessControls},
    {IDD_ADVANCED, 108, 125, kDialogFont, kDialogPointSize, kAdvancedControls},
    {IDD_SELECTION, 108, 78, kDialogFont, kDialogPointSize, kSelectionControls},
    {IDD_KALVEX, 108, 35, kDialogFont, kDialogPointSize, kKalvexControls},
};

constexpr res::String kStrings[] = {
    {IDS_LIBDESCRIPTION, L"Kalvex"},      {IDS_CATEGORY, L"Kalvex"},
    {IDS_CLASS_NAME, L"KX Trace"},        {IDS_PARAMETERS, L"Parameters"},
    {IDS_INTERNAL_NAME, L"KX_Trace"},     {IDS_INTERIOR, L"Interior"},
    {IDS_SOURCE, L"Bitmap / TextureMap"}, {IDS_EXTERIOR, L"Exterior"},
    {IDS_PROCESS, L"Extension / Shell"},  {IDS_ADVANCED, L"Advanced Parameters"},
    {IDS_SELECTION, L"Output Selection"}, {IDS_KALVEX, L"Kalvex Parameters"},
    {IDS_CREATE_SHAPE, L"Create Shape"},  {IDS_PARAMETER_CHANGE, L"Parameter Change"},
};

constexpr res::Table kTable{kDialogs, kStrings, {}};

const res::Registration g_registration(&kTable);

}  // namespace
