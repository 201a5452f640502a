/*
 * Presents the cracks to the host as a modifier: class and parameter block descriptors,
 * references, validity, the edit panel and the sub-object levels. The two descriptors are built on
 * first use and shared by the instances, which draw their parameter block from them and hold the
 * centre's controller as a second reference. BeginEditParams and EndEditParams bracket an edit
 * session; g_ip, g_moveMode and hParams are set within it, and UpdateUI depends on them. Change
 * messages from the parameter block lead back to UpdateUI, while those from the input empty the
 * validity of the data kept per application.
 */
#include "plugins/cracks/KXCracksMod.h"

#include <new>

#include "host/scene/Interface.h"
#include "host/ui/ParamMap2.h"
#include "host/win32/Win32.h"
#include "plugins/common/ModuleEntry.h"
#include "resources/cracks/CracksIds.h"

using namespace cracks_res;

const kx::module::EntryOptions kx::module::kEntryOptions{
    .useLanguagePack = false, .initCommonControls = false, .stringBufferSize = 512};

namespace {

// One pointer for the module, not one per modifier; it is set for the length of an edit session,
// and null makes UpdateUI return early.
IObjParam* g_ip = nullptr;
// Owned here: created when editing begins and deleted when it ends. ActivateSubobjSel lends it to
// the host in between.
MoveModBoxCMode* g_moveMode = nullptr;

// The sub-object records of the Center level and of the levels the stack may receive.
enum SubObjRecord { kRecCenter, kRecVertex, kRecEdge, kRecPolygon, kRecordCount };
// The host's strip of sub-object icons, and the images of the four levels in it.
constexpr const MCHAR* kIconStrip = L"SubObjectIcons";
enum SubObjIcon { kIconVertex = 1, kIconEdge = 2, kIconPolygon = 4, kIconCenter = 15 };
// The rows follow the order of SubObjRecord, as do the names in GetSubObjType. Names start as null
// because GetString has nothing to load from until the entry point has kept the instance handle.
GenSubObjType g_subObj[kRecordCount] = {{nullptr, kIconStrip, kIconCenter},
                                        {nullptr, kIconStrip, kIconVertex},
                                        {nullptr, kIconStrip, kIconEdge},
                                        {nullptr, kIconStrip, kIconPolygon}};
bool g_subObjNamed = false;
// GetSubObjType's index of the Center level, and of the level the result is handed up at.
constexpr int kCenterType = 0;
constexpr int kStackedType = -1;

// Parameters whose change enables or disables controls.
bool drivesUI(ParamID id) {
    // UpdateUI reads the same three switches, so a new one has to be added in both places.
    return id == kUseThreshold || id == kWeld || id == kUseFaceArea;
}

void enableControl(HWND dialog, int id, bool on) {
    if (HWND w = GetDlgItem(dialog, id))
        EnableWindow(w, on ? TRUE : FALSE);
}

}  // namespace

// A local static is built on the first call, so other static initialisers can use the descriptor
// whatever their order.
kxCracks_modClassDesc& CracksClassDesc() {
    static kxCracks_modClassDesc desc;
    return desc;
}

ParamBlockDesc2& CracksParamBlockDesc() {
    // The class descriptor is fetched while this one is being built, so it is complete first and,
    // by the reverse order of destruction, outlives the block descriptor.
    static ParamBlockDesc2 desc(CracksBlockInfo(&CracksClassDesc()), CracksParamDefs());
    return desc;
}

// Module exports.
extern "C" KX_EXPORT ClassDesc* LibClassDesc(int i) {
    if (i != 0)
        return nullptr;
    CracksParamBlockDesc();  // registers the block with the descriptor
    return &CracksClassDesc();
}

void* kxCracks_modClassDesc::Create(BOOL) {
    // If memory for the object runs out, the host gets null instead of an exception crossing the
    // module boundary.
    return new (std::nothrow) kxCracks_mod();
}

const MCHAR* kxCracks_modClassDesc::ClassName() {
    return kx::module::GetString(IDS_CLASS_NAME);
}

const MCHAR* kxCracks_modClassDesc::Category() {
    return kx::module::GetString(IDS_CATEGORY);
}

HINSTANCE kxCracks_modClassDesc::HInstance() {
    return kx::module::Instance();
}

LocalModData* kxCracksData::Clone() {
    auto* copy = new kxCracksData();
    copy->valid = valid;
    return copy;
}

kxCracks_mod::kxCracks_mod() {
    // The block descriptor has to be registered before MakeAutoParamBlocks, which creates the
    // blocks that the class descriptor knows about.
    CracksParamBlockDesc();
    CracksClassDesc().MakeAutoParamBlocks(this);
    ReplaceReference(kRefCenter, NewDefaultPositionController());
}

kxCracks_mod::~kxCracks_mod() = default;

void kxCracks_mod::GetClassName(MSTR& s) {
    s = kx::module::GetString(IDS_CLASS_NAME);
}

const MCHAR* kxCracks_mod::GetObjectName() {
    return kx::module::GetString(IDS_CLASS_NAME);
}

RefTargetHandle kxCracks_mod::GetReference(int i) {
    switch (i) {
        case kRefParams:
            return pblock;
        case kRefCenter:
            return centerControl;
        default:
            return nullptr;
    }
}

// The host stores references through here, also for ReplaceReference. A null target, or one of the
// wrong type, leaves the member null, which is why the other methods test both pointers before
// use.
void kxCracks_mod::SetReference(int i, RefTargetHandle target) {
    if (i == kRefParams)
        pblock = dynamic_cast<IParamBlock2*>(target);
    else if (i == kRefCenter)
        centerControl = dynamic_cast<Control*>(target);
}

MSTR kxCracks_mod::SubAnimName(int i) {
    // Sub-animations share their numbers with the references; those other than the centre get an
    // empty name.
    const MCHAR* name = i == kRefCenter ? kx::module::GetString(IDS_CENTER) : nullptr;
    return MSTR(name ? name : L"");
}

BOOL kxCracks_mod::AssignController(Animatable* control, int subAnim) {
    if (subAnim != kRefCenter)
        return FALSE;
    ReplaceReference(kRefCenter, dynamic_cast<Control*>(control));
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    // The second message tells dependents that the tree of animatables itself has changed, not
    // just a value in it.
    NotifyDependents(FOREVER, PART_ALL, REFMSG_SUBANIM_STRUCTURE_CHANGED);
    return TRUE;
}

IParamBlock2* kxCracks_mod::GetParamBlockByID(BlockID id) {
    return pblock && pblock->ID() == id ? pblock : nullptr;
}

ReferenceTarget* kxCracks_mod::Clone(RemapDir& remap) {
    // The constructor has already given the copy a default block and controller; the two
    // ReplaceReference calls put the clones in their place. Cloning goes through remap so that an
    // object shared by several references is copied once.
    auto* copy = new kxCracks_mod();
    copy->ReplaceReference(kRefParams, remap.CloneRef(pblock));
    copy->ReplaceReference(kRefCenter, remap.CloneRef(centerControl));
    BaseClone(this, copy, remap);
    return copy;
}

// Topology, geometry, texture map, selection, sub-object type and vertex colour.
ChannelMask kxCracks_mod::ChannelsUsed() {
    return TOPO_CHANNEL | GEOM_CHANNEL | TEXMAP_CHANNEL | SELECT_CHANNEL | SUBSEL_TYPE_CHANNEL |
           VERTCOLOR_CHANNEL;
}

ChannelMask kxCracks_mod::ChannelsChanged() {
    return ChannelsUsed();
}

Class_ID kxCracks_mod::InputType() {
    constexpr Class_ID kAnyObject{0, 0};
    return kAnyObject;
}

Interval kxCracks_mod::LocalValidity(TimeValue t) {
    // While the modifier is being edited, NEVER makes the host keep a cache of the input just
    // below it, so that changing a parameter does not evaluate the lower stack again.
    return TestAFlag(A_MOD_BEING_EDITED) ? NEVER : GetValidity(t);
}

Interval kxCracks_mod::GetValidity(TimeValue t) {
    // Each GetValue call narrows the interval it is given. Starting from FOREVER, a centre valid
    // for ticks 0 to 1600 and a radius valid for 800 to 3200 leave 800 to 1600.
    Interval valid = FOREVER;
    if (centerControl) {
        Point3 ignore;
        centerControl->GetValue(t, &ignore, valid);
    }
    if (!pblock)
        return valid;
    for (int i = 0; i < pblock->NumParams(); ++i) {
        ParamID id = pblock->IndextoID(i);
        // These two parameters are kept out, so animating them does not shorten the validity of
        // the result.
        if (id == kFrame || id == kDetachByElement)
            continue;
        float v;
        // The value is of no interest; the call is made for its effect on valid.
        pblock->GetValue(id, t, v, valid);
    }
    return valid;
}

void kxCracks_mod::NotifyInputChanged(const Interval&, PartID partID, RefMessage, ModContext* mc) {
    // Selection counts as input because the face cache holds the selected faces along with centres
    // and normals. A change of texture coordinates or vertex colours alone leaves the kept data
    // valid.
    constexpr PartID kInputParts = PART_TOPO | PART_GEOM | PART_SELECT | PART_SUBSEL_TYPE;
    if (!(partID & kInputParts) || !mc)
        return;
    if (auto* data = dynamic_cast<kxCracksData*>(mc->localData))
        data->valid.SetEmpty();
}

RefResult kxCracks_mod::NotifyRefChanged(const Interval&, RefTargetHandle target, PartID&,
                                         RefMessage message, BOOL) {
    if (message == REFMSG_CHANGE && target == pblock && drivesUI(pblock->LastNotifyParamID()))
        UpdateUI();
    return REF_SUCCEED;
}

void kxCracks_mod::BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) {
    g_ip = ip;
    // The mode is made at the start of the session, since ActivateSubobjSel passes this pointer on
    // when the Center level is entered.
    g_moveMode = new MoveModBoxCMode(this, ip);
    TimeValue t = ip->GetTime();
    NotifyDependents(Interval(t, t), PART_ALL, REFMSG_BEGIN_EDIT);
    NotifyDependents(Interval(t, t), PART_ALL, REFMSG_MOD_DISPLAY_ON);
    SetAFlag(A_MOD_BEING_EDITED);
    CracksClassDesc().BeginEditParams(ip, this, flags, prev);
    // The rollout and its window come from the descriptor's BeginEditParams, so the handle can be
    // fetched only after that call, and UpdateUI needs the handle.
    IParamMap2* map = pblock ? pblock->GetMap(kCracksParamsMap) : nullptr;
    hParams = map ? map->GetHWnd() : nullptr;
    UpdateUI();
}

void kxCracks_mod::EndEditParams(IObjParam* ip, ULONG flags, Animatable* next) {
    CracksClassDesc().EndEditParams(ip, this, flags, next);
    hParams = nullptr;
    ClearAFlag(A_MOD_BEING_EDITED);
    TimeValue t = ip->GetTime();
    NotifyDependents(Interval(t, t), PART_ALL, REFMSG_END_EDIT);
    NotifyDependents(Interval(t, t), PART_ALL, REFMSG_MOD_DISPLAY_OFF);
    g_ip = nullptr;
    // The mode has to leave the host's command stack before it is deleted, or the host would keep
    // a pointer to freed memory.
    DeleteMode(g_moveMode);
    delete g_moveMode;
    g_moveMode = nullptr;
}

void kxCracks_mod::UpdateUI() {
    if (!g_ip || !hParams || !pblock)
        return;
    TimeValue t = g_ip->GetTime();
    bool threshold = pblock->GetInt(kUseThreshold, t) != 0;
    bool weld = pblock->GetInt(kWeld, t) != 0;
    bool area = pblock->GetInt(kUseFaceArea, t) != 0;
    // Probability and seed go with the threshold because random draws are made in overlap mode
    // alone; direct removal uses neither.
    for (int id : {IDC_THRESHOLD_SPIN, IDC_PROBABILITY_SPIN, IDC_SEED_SPIN})
        enableControl(hParams, id, threshold);
    enableControl(hParams, IDC_WELD_SPIN, weld);
    // Edges are hidden as the last step of a successful weld, so without welding this switch has
    // no effect.
    enableControl(hParams, IDC_HIDE_EDGES, weld);
    enableControl(hParams, IDC_FACE_AREA_SPIN, area);
}

ISubObjType* kxCracks_mod::GetSubObjType(int i) {
    if (!g_subObjNamed) {
        constexpr int kNames[kRecordCount] = {IDS_CENTER, IDS_VERTEX, IDS_EDGE, IDS_POLYGON};
        for (int k = 0; k < kRecordCount; ++k) {
            const MCHAR* name = kx::module::GetString(kNames[k]);
            // The record is rebuilt with its name but keeps the icon index from the table above.
            g_subObj[k] = GenSubObjType(name, kIconStrip, g_subObj[k].IconIndex());
        }
        g_subObjNamed = true;
    }
    if (i == kCenterType)
        return &g_subObj[kRecCenter];
    if (i != kStackedType || !pblock)
        return nullptr;
    // Read at time 0, so the level handed up does not depend on the current frame. A choice that
    // matches none of the three levels hands up none.
    switch (pblock->GetInt(kStackSelection, 0)) {
        case kSelVertex:
            return &g_subObj[kRecVertex];
        case kSelEdge:
            return &g_subObj[kRecEdge];
        case kSelPolygon:
            return &g_subObj[kRecPolygon];
        default:
            return nullptr;
    }
}

void kxCracks_mod::ActivateSubobjSel(int level, XFormModes& modes) {
    // The Center can only be moved: the modes after the first stay null.
    if (level == kCenterLevel)
        modes = XFormModes{g_moveMode, nullptr, nullptr};
    // Entering or leaving the level changes the gizmo's colour in Display, so a redraw is enough
    // and the mesh need not be evaluated again.
    NotifyDependents(FOREVER, PART_DISPLAY, REFMSG_CHANGE);
}

IOResult kxCracks_mod::Load(ILoad* iload) {
    // The base class reads its own data first, in the order in which it was saved.
    Modifier::Load(iload);
    int count = 0;
    ParamVersionDesc* versions = CracksOldVersions(count);
    // Converting a block of an older layout waits until loading is done, because references are
    // not yet in place at this point. The registered callback belongs to the loading process and
    // is not deleted here.
    iload->RegisterPostLoadCallback(
        new ParamBlock2PLCB(versions, count, &CracksParamBlockDesc(), this, kRefParams));
    return IO_OK;
}
