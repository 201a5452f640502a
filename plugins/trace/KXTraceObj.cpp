#include "plugins/trace/KXTraceObj.h"

#include <cmath>
#include <new>

#include "host/viewport/ViewExp.h"
#include "plugins/common/ModuleEntry.h"
#include "resources/trace/TraceIds.h"

using namespace trace_res;

const kx::module::EntryOptions kx::module::kEntryOptions{
    .useLanguagePack = false, .initCommonControls = false, .stringBufferSize = 512};

namespace {

kxTrace_objCreateCallBack g_createCallBack;

}  // namespace

kxTrace_objClassDesc& TraceClassDesc() {
    static kxTrace_objClassDesc desc;
    return desc;
}

ParamBlockDesc2& TraceParamBlockDesc() {
    static ParamBlockDesc2 desc(TraceBlockSpec(&TraceClassDesc()), TraceParamDefs());
    return desc;
}

// Module exports.
extern "C" KX_EXPORT const MCHAR* LibDescription() {
    return kx::module::GetString(IDS_LIBDESCRIPTION);
}

extern "C" KX_EXPORT int LibNumberClasses() {
    return 1;
}

extern "C" KX_EXPORT ClassDesc* LibClassDesc(int i) {
    if (i != 0)
        return nullptr;
    TraceParamBlockDesc();  // registers the block with the class
    return &TraceClassDesc();
}

extern "C" KX_EXPORT ULONG LibVersion() {
    return VERSION_3DSMAX;
}

extern "C" KX_EXPORT int LibInitialize() {
    return TRUE;
}

extern "C" KX_EXPORT int LibShutdown() {
    return TRUE;
}

void* kxTrace_objClassDesc::Create(BOOL loading) {
    return new (std::nothrow) kxTrace_obj(loading);
}

const MCHAR* kxTrace_objClassDesc::ClassName() {
    return kx::module::GetString(IDS_CLASS_NAME);
}

const MCHAR* kxTrace_objClassDesc::Category() {
    return kx::module::GetString(IDS_CATEGORY);
}

const MCHAR* kxTrace_objClassDesc::InternalName() {
    return kx::module::GetString(IDS_INTERNAL_NAME);
}

HINSTANCE kxTrace_objClassDesc::HInstance() {
    return kx::module::Instance();
}

kxTrace_obj::kxTrace_obj(BOOL) {
    TraceParamBlockDesc();
    TraceClassDesc().MakeAutoParamBlocks(this);
    SetAFlag(kObjectCreating);
}

kxTrace_obj::~kxTrace_obj() {
    keepSourceBitmap(nullptr);
}

void kxTrace_obj::GetClassName(MSTR& s) {
    s = kx::module::GetString(IDS_CLASS_NAME);
}

const MCHAR* kxTrace_obj::GetObjectName() {
    return kx::module::GetString(IDS_CLASS_NAME);
}

void kxTrace_obj::InitNodeName(MSTR& s) {
    s = kx::module::GetString(IDS_INTERNAL_NAME);
}

IParamBlock2* kxTrace_obj::GetParamBlockByID(BlockID id) {
    return pblock2 && pblock2->ID() == id ? pblock2 : nullptr;
}

// The stage cache is not copied: the clone builds everything again.
ReferenceTarget* kxTrace_obj::Clone(RemapDir& remap) {
    auto* copy = new kxTrace_obj(TRUE);
    copy->ReplaceReference(0, remap.CloneRef(pblock2));
    copy->ivalid.SetEmpty();
    BaseClone(this, copy, remap);
    return copy;
}

IOResult kxTrace_obj::Load(ILoad* iload) {
    return SimpleObject2::Load(iload);
}

CreateMouseCallBack* kxTrace_obj::GetCreateMouseCallBack() {
    g_createCallBack.obj = this;
    return &g_createCallBack;
}

int kxTrace_objCreateCallBack::proc(ViewExp* vpt, int msg, int point, int, IPoint2 m,
                                    Matrix3& mat) {
    if (msg == MOUSE_ABORT)
        return CREATE_ABORT;
    if (msg != MOUSE_POINT && msg != MOUSE_MOVE)
        return CREATE_CONTINUE;
    if (point == 0) {
        obj->suspendSnap = TRUE;
        p0 = vpt->SnapPoint(m, m, nullptr, 0);
        mat.SetTrans(p0);
        return CREATE_CONTINUE;
    }
    p1 = vpt->SnapPoint(m, m, nullptr, 0);
    mat.SetTrans((p0 + p1) * 0.5f);
    IParamBlock2* pb = obj->block();
    pb->SetValue(kWidth, 0, std::fabs(p1.x - p0.x));
    pb->SetValue(kLength, 0, std::fabs(p1.y - p0.y));
    if (msg == MOUSE_POINT) {
        obj->suspendSnap = FALSE;
        return CREATE_STOP;
    }
    return CREATE_CONTINUE;
}
