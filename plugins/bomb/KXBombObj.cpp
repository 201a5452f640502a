/*
 * Connects the object to its host: the module's static descriptors and creation callback, the
 * naming strings, and the object's life from construction through editing to cloning. The host
 * asks LibClassDesc for the descriptor, whose Create makes objects, and each constructor has the
 * descriptor build its parameter block. The statics are shared by all objects of the module, so
 * per-object state must not be kept in them beyond the callback's current target.
 */
#include "plugins/bomb/KXBombObj.h"

#include <new>

#include "plugins/common/ModuleEntry.h"
#include "resources/bomb/BombIds.h"

using namespace bomb_res;

// This module selects the host's language pack and initialises the common controls.
const kx::module::EntryOptions kx::module::kEntryOptions{
    .useLanguagePack = true, .initCommonControls = true, .stringBufferSize = 512};

namespace {

// Constructed in this order when the module loads: the block descriptor registers with the
// class descriptor.
KXBombObjClassDesc g_classDesc;
ParamBlockDesc2 g_paramDesc(BombBlockInfo(&g_classDesc), BombParamDefs());
kxBomb_objCreateCallBack g_createCallBack;

// Notifications of editing reach every dependent at the current time.
void notifyEditing(IObjParam* ip, kxBomb_obj* obj, RefMessage msg) {
    TimeValue t = ip->GetTime();
    obj->NotifyDependents(Interval(t, t), PART_ALL, msg, NOTIFY_ALL, TRUE, nullptr,
                          REFNOTIFY_ALLOW_OPT_OUT);
}

}  // namespace

KXBombObjClassDesc& BombClassDesc() {
    return g_classDesc;
}

ParamBlockDesc2& BombParamBlockDesc() {
    return g_paramDesc;
}

kxBomb_objCreateCallBack& BombCreateCallBack() {
    return g_createCallBack;
}

// Module exports.
// The one descriptor, whatever the index.
extern "C" KX_EXPORT ClassDesc* LibClassDesc(int) {
    return &g_classDesc;
}

void* KXBombObjClassDesc::Create(BOOL) {
    // A failed allocation yields null instead of throwing.
    return new (std::nothrow) kxBomb_obj();
}

const MCHAR* KXBombObjClassDesc::ClassName() {
    return kx::module::GetString(IDS_CLASS_NAME);
}

const MCHAR* KXBombObjClassDesc::Category() {
    return kx::module::GetString(IDS_CATEGORY);
}

const MCHAR* KXBombObjClassDesc::InternalName() {
    return kx::module::GetString(IDS_INTERNAL_NAME);
}

HINSTANCE KXBombObjClassDesc::HInstance() {
    return kx::module::Instance();
}

kxBomb_obj::kxBomb_obj() {
    // Builds the block flagged for automatic construction and stores it as the object's reference,
    // which is how pblock gets its value.
    BombClassDesc().MakeAutoParamBlocks(this);
}

kxBomb_obj::~kxBomb_obj() = default;

BaseInterface* kxBomb_obj::GetInterface(Interface_ID id) {
    if (id == MaxSDK::Graphics::IOBJECT_DISPLAY2_INTERFACE_ID)
        return static_cast<MaxSDK::Graphics::IObjectDisplay2*>(this);
    return SimpleObjectBase::GetInterface(id);
}

void kxBomb_obj::GetClassName(MSTR& s) {
    s = kx::module::GetString(IDS_CLASS_NAME);
}

const MCHAR* kxBomb_obj::GetObjectName() {
    return kx::module::GetString(IDS_CLASS_NAME);
}

void kxBomb_obj::InitNodeName(MSTR& s) {
    s = kx::module::GetString(IDS_INTERNAL_NAME);
}

void kxBomb_obj::BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) {
    BombClassDesc().BeginEditParams(ip, this, flags, prev);
    // Each edit session installs a new handler bound to this object, so the spinner follows the
    // object being edited.
    BombParamBlockDesc().SetUserDlgProc(kBombParamsMap, new KXBombObj_DlgProc(this));
    // The flag changes before the notification goes out, here and in EndEditParams, so dependents
    // that react already see the new state.
    SetAFlag(A_OBJ_BEING_EDITED);
    notifyEditing(ip, this, REFMSG_BEGIN_EDIT);
}

void kxBomb_obj::EndEditParams(IObjParam* ip, ULONG flags, Animatable* next) {
    BombClassDesc().EndEditParams(ip, this, flags, next);
    ClearAFlag(A_OBJ_BEING_EDITED);
    notifyEditing(ip, this, REFMSG_END_EDIT);
}

IParamBlock2* kxBomb_obj::GetParamBlockByID(BlockID id) {
    // Yields null both when there is no block yet and when the id belongs to another block; the
    // dialog handler relies on this.
    return pblock && pblock->ID() == id ? pblock : nullptr;
}

void kxBomb_obj::SetReference(int i, RefTargetHandle target) {
    if (i == kBombRefParams)
        pblock = static_cast<IParamBlock2*>(target);
}

ReferenceTarget* kxBomb_obj::Clone(RemapDir& remap) {
    auto* copy = new kxBomb_obj();
    // The constructor has already given the copy a block of its own; this swaps it for the
    // remapped clone of the source's block. ReplaceReference is used instead of assigning pblock,
    // so the host records the dependency.
    copy->ReplaceReference(kBombRefParams, remap.CloneRef(pblock));
    BaseClone(this, copy, remap);
    return copy;
}

CreateMouseCallBack* kxBomb_obj::GetCreateMouseCallBack() {
    // One callback serves all objects, so it must be pointed at this one before it is handed out.
    BombCreateCallBack().obj = this;
    return &BombCreateCallBack();
}
