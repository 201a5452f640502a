#pragma once

#include "host/params/IParamBlock2.h"
#include "host/params/ParamBlockConvert.h"
#include "host/scene/ClassDesc.h"
#include "host/scene/Control.h"
#include "host/scene/Modifier.h"
#include "host/ui/CommandModes.h"
#include "host/viewport/LineProcs.h"
#include "plugins/cracks/CrackGenerator.h"

// The cracks modifier: removes faces of a poly mesh around a movable centre, welds what opens
// and passes a selection of the worked region up the stack.

inline constexpr Class_ID KXCRACKS_CLASS_ID{0x57AD49FD, 0x01BA25F0};
inline constexpr BlockID kCracksParamsBlock = 0;
inline constexpr MapID kCracksParamsMap = 0;
inline constexpr MapID kCracksAboutMap = 1;
inline constexpr int kCracksBlockVersion = 2;

// The modifier's references.
inline constexpr int kRefParams = 0;
inline constexpr int kRefCenter = 1;
// The one sub-object level of its own.
inline constexpr int kCenterLevel = 1;

enum CracksParam : ParamID {
    kRadius = 0,
    kProbability = 1,
    kThreshold = 2,
    kUseThreshold = 3,
    kOpposite = 4,
    kSeed = 5,
    kDemolitionRadius = 6,
    kStackSelection = 7,
    kFilterAngle = 8,
    kWeld = 9,
    kWeldThreshold = 10,
    kFaceArea = 11,
    kUseFaceArea = 12,
    kFrame = 13,
    kDetachByElement = 14,
    kHideEdges = 15,
};

// Values of stackSelection.
enum StackSelection { kSelObject = 0, kSelVertex = 1, kSelEdge = 2, kSelPolygon = 3 };

// Per application: face data of the input that stay until the input changes.
class kxCracksData : public LocalModData {
public:
    Interval valid;
    cracks::FaceCache cache;
    // A copy keeps the validity only: the count check refills it on first use.
    LocalModData* Clone() override;
};

class kxCracks_mod : public Modifier {
public:
    Control* centerControl = nullptr;
    IParamBlock2* pblock = nullptr;
    HWND hParams = nullptr;

    kxCracks_mod();
    ~kxCracks_mod() override;

    void DeleteThis() override { delete this; }
    Class_ID ClassID() override { return KXCRACKS_CLASS_ID; }
    SClass_ID SuperClassID() override { return OSM_CLASS_ID; }
    void GetClassName(MSTR& s) override;
    const MCHAR* GetObjectName() override;

    int NumRefs() override { return 2; }
    RefTargetHandle GetReference(int i) override;
    int NumSubs() override { return 2; }
    Animatable* SubAnim(int i) override { return GetReference(i); }
    MSTR SubAnimName(int i) override;
    int SubNumToRefNum(int subNum) { return subNum == kRefCenter ? kRefCenter : -1; }
    BOOL AssignController(Animatable* control, int subAnim);
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int) override { return pblock; }
    IParamBlock2* GetParamBlockByID(BlockID id) override;
    ReferenceTarget* Clone(RemapDir& remap) override;

    ChannelMask ChannelsUsed() override;
    ChannelMask ChannelsChanged() override;
    Class_ID InputType() override;
    Interval LocalValidity(TimeValue t) override;
    Interval GetValidity(TimeValue t);
    void NotifyInputChanged(const Interval& changeInt, PartID partID, RefMessage message,
                            ModContext* mc) override;
    void ModifyObject(TimeValue t, ModContext& mc, ObjectState* os, INode* node) override;

    void BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) override;
    void EndEditParams(IObjParam* ip, ULONG flags, Animatable* next) override;
    void UpdateUI();

    // The Center sub-object.
    int NumSubObjTypes() override { return 1; }
    ISubObjType* GetSubObjType(int i) override;
    void ActivateSubobjSel(int level, XFormModes& modes) override;
    void GetSubObjectCenters(SubObjAxisCallback* cb, TimeValue t, INode* node,
                             ModContext* mc) override;
    void GetSubObjectTMs(SubObjAxisCallback* cb, TimeValue t, INode* node, ModContext* mc) override;
    void Move(TimeValue t, Matrix3& partm, Matrix3& tmAxis, Point3& val,
              BOOL localOrigin = FALSE) override;
    int Display(TimeValue t, INode* node, ViewExp* vpt, int flags, ModContext* mc);
    int HitTest(TimeValue t, INode* node, int type, int crossing, int flags, IPoint2* p,
                ViewExp* vpt, ModContext* mc);
    void GetWorldBoundBox(TimeValue t, INode* node, ViewExp* vpt, Box3& box, ModContext* mc);
    // The host draws modifiers without naming the application: these find it on the node.
    int Display(TimeValue t, INode* node, ViewExp* vpt, int flags) override;
    int HitTest(TimeValue t, INode* node, int type, int crossing, int flags, IPoint2* p,
                ViewExp* vpt) override;
    void GetWorldBoundBox(TimeValue t, INode* node, ViewExp* vpt, Box3& box) override;

    IOResult Load(ILoad* iload) override;
    IOResult Save(ISave*) override { return IO_OK; }

    // The centre's placement: its offset, then out of the application's space, then the node's.
    Matrix3 CompMatrix(TimeValue t, INode* node, ModContext* mc);
    // Three circles of radius around the origin, 16 segments each.
    void DrawRadiusCircles(float radius, PolyLineProc& lineProc);

protected:
    void SetReference(int i, RefTargetHandle target) override;
    RefResult NotifyRefChanged(const Interval& changeInt, RefTargetHandle target, PartID& partID,
                               RefMessage message, BOOL propagate) override;

private:
    cracks::CrackSettings readSettings(TimeValue t, ModContext& mc, Interval& valid,
                                       int& stackSelection);
};

class kxCracks_modClassDesc : public ClassDesc2 {
public:
    int IsPublic() override { return 1; }
    void* Create(BOOL loading = FALSE) override;
    const MCHAR* ClassName() override;
    SClass_ID SuperClassID() override { return OSM_CLASS_ID; }
    Class_ID ClassID() override { return KXCRACKS_CLASS_ID; }
    const MCHAR* Category() override;
    const MCHAR* InternalName() override { return L"kxCracksMod"; }
    HINSTANCE HInstance() override;
};

// The parameter block's description and the layouts of versions 0 and 1.
ParamBlockDesc2::BlockInfo CracksBlockInfo(ClassDesc2* classDesc);
std::vector<ParamDef> CracksParamDefs();
ParamVersionDesc* CracksOldVersions(int& count);

kxCracks_modClassDesc& CracksClassDesc();
ParamBlockDesc2& CracksParamBlockDesc();
