/*
 * Declares the scene object with its class descriptor, creation callback and dialog handler, and
 * the ids that bind them to a single parameter block. The block holds the settings, while
 * displayMesh is derived from them and can be rebuilt at will. The callback writes the range into
 * the block, the dialog handler reads the icon type from it, and both reach the object through a
 * plain pointer they do not own.
 */
#pragma once

#include "host/params/IParamBlock2.h"
#include "host/scene/ClassDesc.h"
#include "host/scene/Object.h"
#include "host/ui/ParamMap2.h"
#include "host/viewport/ObjectDisplay.h"
#include "host/viewport/ViewExp.h"

// The bomb helper: a viewport icon with its range drawn around it, holding settings for a
// consumer outside this module. Its evaluated mesh stays empty.

inline constexpr Class_ID KXBOMB_CLASS_ID{0x21665A78, 0x56A44A2B};
// Used both to describe the block and to find it again in GetParamBlockByID, so the two must
// agree.
inline constexpr BlockID kBombParamsBlock = 0;
// Ties the rollout, its controls and the dialog handler together.
inline constexpr MapID kBombParamsMap = 0;
// The object's one reference: its parameter block.
inline constexpr int kBombRefParams = 0;

// Scene files store parameters under these ids, so renumbering or reusing one would misread saved
// scenes.
enum BombParam : ParamID {
    kBombIconType = 0,
    kBombIconSize = 1,
    kBombRange = 2,
    kBombAngle = 3,
    kBombShowIcon = 4,
    kBombShowRange = 5,
    kBombConstantScreenSize = 6,
    kBombFrame = 7,
    kBombStrength = 8,
    kBombChaos = 9,
    kBombSpin = 10,
    kBombShockwave = 11,
    kBombRangeType = 12,
};

// Values of iconType and rangeType.
enum BombIconType { kIconSpherical = 0, kIconPlanar = 1, kIconCylindrical = 2 };
// The values follow the order of the radio buttons in BombParamDefs: the first button stores 0,
// the second 1, the third 2.
enum BombRangeType { kRangeUnlimited = 0, kRangeLinear = 1, kRangeExponential = 2 };

// Has two bases that matter to callers: the scene object and the display interface, which
// GetInterface hands out on request.
class kxBomb_obj : public SimpleObject2, public MaxSDK::Graphics::IObjectDisplay2 {
public:
    // Working copy for the viewport, overwritten by BuildDisplayMesh; changes made to it elsewhere
    // are lost at the next rebuild.
    Mesh displayMesh;
    // Set through SetReference, and null until the block has been built.
    IParamBlock2* pblock = nullptr;

    kxBomb_obj();
    ~kxBomb_obj() override;

    BaseInterface* GetInterface(Interface_ID id) override;
    // Overriding one GetInterface overload hides the other, so this one is restated and forwards
    // to the base.
    void* GetInterface(ULONG id) override { return SimpleObject2::GetInterface(id); }
    // Matches the plain new used in Create and Clone.
    void DeleteThis() override { delete this; }
    void GetClassName(MSTR& s) override;
    Class_ID ClassID() override { return KXBOMB_CLASS_ID; }
    SClass_ID SuperClassID() override { return GEOMOBJECT_CLASS_ID; }
    void BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) override;
    void EndEditParams(IObjParam* ip, ULONG flags, Animatable* next) override;

    // The index is ignored, here and in the two methods below, because there is just one block.
    Animatable* SubAnim(int) override { return pblock; }
    MSTR SubAnimName(int) override { return MSTR(L"Parameters"); }
    IParamBlock2* GetParamBlock(int) override { return pblock; }
    IParamBlock2* GetParamBlockByID(BlockID id) override;
    RefTargetHandle GetReference(int i) override { return i == kBombRefParams ? pblock : nullptr; }
    // Nothing is written or read here: the settings live in the parameter block, which the host
    // stores as a reference of its own.
    IOResult Save(ISave*) override { return IO_OK; }
    IOResult Load(ILoad*) override { return IO_OK; }
    ReferenceTarget* Clone(RemapDir& remap) override;

    // Viewport.
    unsigned long GetObjectDisplayRequirement() const override;
    bool PrepareDisplay(const MaxSDK::Graphics::UpdateDisplayContext& ctx) override;
    bool UpdatePerNodeItems(const MaxSDK::Graphics::UpdateDisplayContext&,
                            MaxSDK::Graphics::UpdateNodeContext&,
                            MaxSDK::Graphics::IRenderItemContainer&) override {
        // Reports success without adding render items for the node.
        return true;
    }
    int HitTest(TimeValue t, INode* inode, int type, int crossing, int flags, IPoint2* p,
                ViewExp* vpt) override;
    int Display(TimeValue t, INode* inode, ViewExp* vpt, int flags) override;
    void Snap(TimeValue t, INode* inode, SnapInfo* snap, IPoint2* p, ViewExp* vpt) override;
    void GetWorldBoundBox(TimeValue t, INode* inode, ViewExp* vpt, Box3& box) override;
    void GetLocalBoundBox(TimeValue t, INode* inode, ViewExp* vpt, Box3& box) override;
    CreateMouseCallBack* GetCreateMouseCallBack() override;
    const MCHAR* GetObjectName() override;
    void InitNodeName(MSTR& s) override;
    void GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm = nullptr, BOOL useSel = FALSE) override;
    void BuildMesh(TimeValue) override {}

    // Rebuilds displayMesh from the parameters at the host's current time.
    void BuildDisplayMesh();

protected:
    // Only stores the pointer, after an unchecked cast; an index other than the block's is
    // ignored. Change the block through ReplaceReference instead.
    void SetReference(int i, RefTargetHandle target) override;
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage,
                               BOOL) override {
        // No cache needs to be invalidated, since drawing, picking, snapping and the box methods
        // rebuild the mesh themselves.
        return REF_SUCCEED;
    }
};

class KXBombObjClassDesc : public ClassDesc2 {
public:
    int IsPublic() override { return 1; }
    void* Create(BOOL loading = FALSE) override;
    const MCHAR* ClassName() override;
    SClass_ID SuperClassID() override { return GEOMOBJECT_CLASS_ID; }
    // Must equal the id the object reports, as the host uses it to match saved objects to this
    // descriptor.
    Class_ID ClassID() override { return KXBOMB_CLASS_ID; }
    const MCHAR* Category() override;
    const MCHAR* InternalName() override;
    HINSTANCE HInstance() override;
};

// Places the helper with a click; a drag to the release point sets its range.
class kxBomb_objCreateCallBack : public CreateMouseCallBack {
public:
    // Borrowed, and reset whenever an object hands out the callback.
    kxBomb_obj* obj = nullptr;
    // Kept between calls of proc: written at point 0 and read at point 1.
    Point3 startPoint;
    int proc(ViewExp* vpt, int msg, int point, int flags, IPoint2 m, Matrix3& mat) override;
};

// Keeps the angle spinner usable only for the spherical icon.
class KXBombObj_DlgProc : public ParamMap2UserDlgProc {
public:
    kxBomb_obj* obj = nullptr;
    explicit KXBombObj_DlgProc(kxBomb_obj* o) : obj(o) {}
    INT_PTR DlgProc(TimeValue t, IParamMap2* map, HWND hWnd, UINT msg, WPARAM wParam,
                    LPARAM lParam) override;
    // BeginEditParams allocates the handler with new, so it frees itself here.
    void DeleteThis() override { delete this; }
};

// The parameter block's description.
ParamBlockDesc2::BlockInfo BombBlockInfo(ClassDesc2* classDesc);
std::vector<ParamDef> BombParamDefs();

// The module's statics.
KXBombObjClassDesc& BombClassDesc();
ParamBlockDesc2& BombParamBlockDesc();
kxBomb_objCreateCallBack& BombCreateCallBack();

// The source named in the module's debug assertions.
inline constexpr const char* kBombSourceFile = "KXBombObj";
