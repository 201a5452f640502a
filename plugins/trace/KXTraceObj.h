#pragma once

#include <cstdint>

#include "host/bitmap/Bitmap.h"
#include "host/params/IParamBlock2.h"
#include "host/scene/ClassDesc.h"
#include "host/scene/Object.h"
#include "host/ui/ParamMap2.h"
#include "plugins/trace/build/TraceDirty.h"
#include "plugins/trace/build/TracePipeline.h"

// The trace object: a flat, optionally shelled mesh traced from a bitmap or a texture map.

inline constexpr Class_ID KXTRACE_CLASS_ID{0x74C6104B, 0x2B39DE85};
inline constexpr BlockID kTraceParamsBlock = 0;
inline constexpr int kTraceBlockVersion = 1;
inline constexpr int kTraceMapCount = 8;

// Rollouts (parameter maps).
enum TraceMap : MapID {
    kMapMain = 0,
    kMapSource = 1,
    kMapInterior = 2,
    kMapExterior = 3,
    kMapProcess = 4,
    kMapSelection = 5,
    kMapAdvanced = 6,
    kMapKalvex = 7,
};

class kxTrace_obj : public SimpleObject2, public BitmapNotify {
public:
    explicit kxTrace_obj(BOOL loading);
    ~kxTrace_obj() override;

    void DeleteThis() override { delete this; }
    Class_ID ClassID() override { return KXTRACE_CLASS_ID; }
    SClass_ID SuperClassID() override { return GEOMOBJECT_CLASS_ID; }
    void GetClassName(MSTR& s) override;
    const MCHAR* GetObjectName() override;
    void InitNodeName(MSTR& s) override;
    IParamBlock2* GetParamBlockByID(BlockID id) override;
    ReferenceTarget* Clone(RemapDir& remap) override;
    IOResult Load(ILoad* iload) override;
    CreateMouseCallBack* GetCreateMouseCallBack() override;
    BOOL HasUVW() { return TRUE; }
    void SetGenUVW(BOOL) {}
    void BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) override;
    void EndEditParams(IObjParam* ip, ULONG flags, Animatable* next) override;
    Interval ObjectValidity(TimeValue t) override;
    void BuildMesh(TimeValue t) override;
    void InvalidateUI();

    // Told by the bitmap manager that the source file changed.
    int Changed(ULONG flags) override;

    // The Reload / Update command: every stage again, even with auto update off.
    void forceRebuild();
    // The stages a change of parameter id invalidates, into dirty.
    void dirtyStagesForParam(ParamID id, uint32_t& dirty, TimeValue t);
    void updateDerivedSwitches(TimeValue t);
    void updateRolloutControls(bool init);
    void setSizeFromAspect(ParamID which);
    void showCurrentSource();
    // A spline shape of the interior outlines of the last build; closed curves with SHIFT.
    void createShapeFromInterior();

    // The settings of a build at t.
    trace::TraceSettings readSettings(TimeValue t);

    IParamBlock2* block() { return pblock2; }
    trace::TracePipeline& pipeline() { return pipeline_; }
    const trace::TraceSwitches& switches() const { return switches_; }
    uint32_t dirtyStages() const { return pipeline_.dirty; }
    // The bitmap read from the source file by the last sample; kept so that a change of the
    // file can reach the object. Replacing it frees the one before.
    void keepSourceBitmap(Bitmap* bm);
    Bitmap* sourceBitmap() const { return sourceBitmap_; }

    // Snapping is held off while the creation drag is between its two corners.
    BOOL suspendSnap = FALSE;
    // The windows of the open rollouts, by map; null while closed.
    HWND rolloutWnd[kTraceMapCount] = {};

protected:
    RefResult NotifyRefChanged(const Interval& changeInt, RefTargetHandle hTarget, PartID& partID,
                               RefMessage message, BOOL propagate) override;

private:
    bool paramValidity(ParamID id, TimeValue t, int valueType, Interval& valid);

    trace::TracePipeline pipeline_;
    trace::TraceSwitches switches_;
    bool derivedReady_ = false;
    bool forceBuild_ = false;
    Bitmap* sourceBitmap_ = nullptr;
};

class kxTrace_objClassDesc : public ClassDesc2 {
public:
    int IsPublic() override { return 1; }
    void* Create(BOOL loading = FALSE) override;
    const MCHAR* ClassName() override;
    SClass_ID SuperClassID() override { return GEOMOBJECT_CLASS_ID; }
    Class_ID ClassID() override { return KXTRACE_CLASS_ID; }
    const MCHAR* Category() override;
    const MCHAR* InternalName() override;
    HINSTANCE HInstance() override;
};

// Drags a rectangle: the first point is one corner, the release point the other.
class kxTrace_objCreateCallBack : public CreateMouseCallBack {
public:
    kxTrace_obj* obj = nullptr;
    Point3 p0, p1;
    int proc(ViewExp* vpt, int msg, int point, int flags, IPoint2 m, Matrix3& mat) override;
};

// A rollout's dialog procedure holding the object.
class kxTraceDlgProc : public ParamMap2UserDlgProc {
public:
    kxTrace_obj* obj;
    MapID map;
    kxTraceDlgProc(kxTrace_obj* o, MapID m) : obj(o), map(m) {}
    INT_PTR DlgProc(TimeValue t, IParamMap2* pmap, HWND hWnd, UINT msg, WPARAM wParam,
                    LPARAM lParam) override;
    void DeleteThis() override { delete this; }
};

ParamBlockDesc2::BlockInfo TraceBlockSpec(ClassDesc2* classDesc);
std::vector<ParamDef> TraceParamDefs();

kxTrace_objClassDesc& TraceClassDesc();
ParamBlockDesc2& TraceParamBlockDesc();
