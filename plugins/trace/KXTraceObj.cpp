/*
 * Ties the trace object to the host: its class descriptor, its parameter block, loading of older
 * files, cloning and creation with the mouse. The descriptors are built on first use, and the
 * block's descriptor must exist before an object asks for its blocks, so both the module export
 * and the constructor call for it first. A block of version 0 is described to the host by a table
 * built here and converted after loading. Mouse creation writes just the width and length into the
 * block; the mesh itself is built elsewhere from those values.
 */
#include "plugins/trace/KXTraceObj.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <new>

#include "host/params/ParamBlockConvert.h"
#include "host/scene/Chunks.h"
#include "host/ui/Animate.h"
#include "host/ui/Units.h"
#include "host/viewport/ViewExp.h"
#include "plugins/common/ModuleEntry.h"
#include "resources/trace/TraceIds.h"

using namespace trace_res;

const kx::module::EntryOptions kx::module::kEntryOptions{
    .useLanguagePack = false, .initCommonControls = false, .stringBufferSize = 512};

namespace {

// One callback serves all objects. It works on the object that last asked for it, so two creations
// can't run side by side.
kxTrace_objCreateCallBack g_createCallBack;

// The layout of blocks saved under version 0: 54 parameters, without the bitmap, the texture
// map and the collinear switch, and with an id 48 that no longer exists.
ParamBlockDescID oldParam(int id) {
    // The lists sort the old ids by type and by whether they can be animated: 11 is a plain int,
    // 14 an animated int, 7 an animated bool. An id in no list is the colour or else an animated
    // float. The lists describe saved files and must not follow later changes to the block.
    constexpr int kBools[] = {0,  2,  16, 23, 25, 26, 27, 29, 30, 32, 34,
                              35, 36, 37, 38, 39, 40, 43, 46, 53, 54};
    constexpr int kAnimatedBools[] = {7, 8};
    constexpr int kInts[] = {11, 18, 31, 33};
    constexpr int kAnimatedInts[] = {14, 15, 28, 50, 52};
    auto in = [id](const auto& list) {
        return std::find(std::begin(list), std::end(list), id) != std::end(list);
    };
    if (in(kBools))
        return {TYPE_BOOL, nullptr, FALSE, static_cast<DWORD>(id)};
    if (in(kAnimatedBools))
        return {TYPE_BOOL, nullptr, TRUE, static_cast<DWORD>(id)};
    if (in(kInts))
        return {TYPE_INT, nullptr, FALSE, static_cast<DWORD>(id)};
    if (in(kAnimatedInts))
        return {TYPE_INT, nullptr, TRUE, static_cast<DWORD>(id)};
    if (id == kColor)
        return {TYPE_RGBA, nullptr, TRUE, static_cast<DWORD>(id)};
    return {TYPE_FLOAT, nullptr, TRUE, static_cast<DWORD>(id)};
}

std::vector<ParamBlockDescID> version0Layout() {
    std::vector<ParamBlockDescID> layout;
    // Ids 0 to 55 are 56 entries; leaving out the two later ones gives the 54 of the old block.
    for (int id = 0; id <= 55; ++id)
        if (id != kBitmap && id != kTextureMap)
            layout.push_back(oldParam(id));
    return layout;
}

ParamVersionDesc* oldVersions() {
    // The version entry is built on a pointer into layout, and the entry's own address is handed
    // to the loader. Both are static so that they outlive this call, with layout first because the
    // entry needs its data.
    static std::vector<ParamBlockDescID> layout = version0Layout();
    static ParamVersionDesc versions[] = {
        ParamVersionDesc(layout.data(), static_cast<int>(layout.size()), 0)};
    return versions;
}

// Three metres, as near as the system unit says it, for any other unit a hundred.
float defaultTexmapSize() {
    struct PerUnit {
        int type;
        float size;
    };
    // The imperial rows are one length, 100 inches, which is 8.33333 feet or 0.00157828 miles. The
    // metric rows are another, 3 metres, or 3000 millimetres.
    constexpr PerUnit kSizes[] = {{UNITS_INCHES, 100.0f},      {UNITS_FEET, 8.33333f},
                                  {UNITS_MILES, 0.00157828f},  {UNITS_MILLIMETERS, 3000.0f},
                                  {UNITS_CENTIMETERS, 300.0f}, {UNITS_METERS, 3.0f},
                                  {UNITS_KILOMETERS, 0.003f}};
    int type = UNITS_INCHES;
    float scale = 1.0f;
    GetMasterUnitInfo(&type, &scale);
    for (const PerUnit& u : kSizes)
        if (u.type == type)
            return scale * u.size;
    return 100.0f;
}

}  // namespace

kxTrace_objClassDesc& TraceClassDesc() {
    static kxTrace_objClassDesc desc;
    return desc;
}

ParamBlockDesc2& TraceParamBlockDesc() {
    // The spec takes the address of the class descriptor, so that one is created first, inside
    // this initialisation.
    static ParamBlockDesc2 desc(TraceBlockSpec(&TraceClassDesc()), TraceParamDefs());
    return desc;
}

// Module exports.
extern "C" KX_EXPORT ClassDesc* LibClassDesc(int i) {
    if (i != 0)
        return nullptr;
    TraceParamBlockDesc();  // registers the block with the class
    return &TraceClassDesc();
}

extern "C" KX_EXPORT int LibInitialize() {
    return TRUE;
}

extern "C" KX_EXPORT int LibShutdown() {
    return TRUE;
}

void* kxTrace_objClassDesc::Create(BOOL loading) {
    // When memory runs out the result is null instead of an exception.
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

kxTrace_obj::kxTrace_obj(BOOL loading) {
    // The block's descriptor has to be registered with the class before the next line, which makes
    // the object's blocks from the registered descriptors.
    TraceParamBlockDesc();
    TraceClassDesc().MakeAutoParamBlocks(this);
    // A loaded or cloned object keeps the size it was saved with.
    if (!loading && pblock2) {
        // With animation on, setting the value could leave a key behind. It is switched off for
        // this one write, and ResumeAnimate brings back the state from before.
        SuspendAnimate();
        AnimateOff();
        pblock2->SetValue(kTexmapSize, 0, defaultTexmapSize());
        ResumeAnimate();
    }
    SetAFlag(A_OBJ_CREATING);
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
    // TRUE makes the constructor skip the default size; the values come from the cloned block,
    // which takes the place of the one just made.
    auto* copy = new kxTrace_obj(TRUE);
    copy->ReplaceReference(kParamBlockRef, remap.CloneRef(pblock2));
    // An empty interval makes the copy invalid at every time, so it is built before its first use.
    copy->ivalid.SetEmpty();
    BaseClone(this, copy, remap);
    return copy;
}

IOResult kxTrace_obj::Load(ILoad* iload) {
    // The callback is registered before the base class reads the block, so that it can convert an
    // old layout once loading is done. The 1 is the number of entries in the version table.
    iload->RegisterPostLoadCallback(
        new ParamBlock2PLCB(oldVersions(), 1, &TraceParamBlockDesc(), this, 0));
    return SimpleObject2::Load(iload);
}

CreateMouseCallBack* kxTrace_obj::GetCreateMouseCallBack() {
    g_createCallBack.obj = this;
    return &g_createCallBack;
}

// Creates the rectangle from two opposite corners: point 0 fixes the first, and each later move or
// click sets the second and updates the object.
int kxTrace_objCreateCallBack::proc(ViewExp* vpt, int msg, int point, int, IPoint2 m,
                                    Matrix3& mat) {
    if (msg == MOUSE_ABORT)
        return CREATE_ABORT;
    if (msg != MOUSE_POINT && msg != MOUSE_MOVE)
        return CREATE_CONTINUE;
    if (point == 0) {
        // Snapping to this object is held off during the drag, so that the corner under the cursor
        // doesn't snap to the very shape being drawn.
        obj->suspendSnap = TRUE;
        p0 = vpt->SnapPoint(m, m, nullptr, 0);
        mat.SetTrans(p0);
        return CREATE_CONTINUE;
    }
    p1 = vpt->SnapPoint(m, m, nullptr, 0);
    // The object is centred between the corners. From (10, 0) to (30, -8) the centre is (20, -4),
    // the width 20 and the length 8; fabs lets the drag go in any direction.
    mat.SetTrans((p0 + p1) * 0.5f);
    IParamBlock2* pb = obj->block();
    pb->SetValue(kWidth, 0, std::fabs(p1.x - p0.x));
    pb->SetValue(kLength, 0, std::fabs(p1.y - p0.y));
    // A click after the first one ends the creation; a move only updates the size and goes on.
    if (msg == MOUSE_POINT) {
        obj->suspendSnap = FALSE;
        return CREATE_STOP;
    }
    return CREATE_CONTINUE;
}
