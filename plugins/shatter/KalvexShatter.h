#pragma once

#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

#include "host/params/IParamBlock2.h"
#include "host/scene/ClassDesc.h"
#include "host/scene/Control.h"
#include "host/scene/Interface.h"
#include "host/scene/Modifier.h"
#include "plugins/common/ModuleEntry.h"
#include "plugins/shatter/ShatterParamIds.h"
#include "plugins/shatter/ShatterScript.h"

class KXShatterModData;
class GraphicsWindow;

inline constexpr Class_ID KALVEX_SHATTER_CLASS_ID{0x3012699E, 0x1542316C};
// The modifier's script interface differs from its class id in the last digit only.
inline constexpr Interface_ID KALVEX_SHATTER_INTERFACE_ID{0x3012699E, 0x1542316E};

// References: the parameter block, then the six gizmo controllers. A gizmo's reference number is
// also its sub-object level and its index for UpdateShatterControls.
enum ShatterRef : int {
    kRefParams = 0,
    kRefLatticeGizmo = 1,
    kRefMappingGizmo = 2,
    kRefDamageGizmo = 3,
    kRefClustersGizmo = 4,
    kRefCenterGizmo = 5,
    kRefMapGizmo = 6,
};
inline constexpr int kNumGizmos = 6;
inline constexpr int kNumShatterRefs = 7;

// The data version the modifier saves; scenes without the version chunk are 1.2.
inline constexpr int kShatterVersionMajor = 1;
inline constexpr int kShatterVersionMinor = 3;
inline constexpr int kUnversionedMinor = 2;
inline constexpr USHORT kVersionChunk = 1000;

// The shatter modifier: fractures its input with one engine per application and keeps every
// setting in one parameter block and six gizmo controllers.
// Exported so that the module's tests, which link it, share its type information.
class KX_EXPORT KalvexShatter : public Modifier, public FPKalvexShatter {
public:
    explicit KalvexShatter(bool createdByClone);
    ~KalvexShatter() override;

    // Skeleton.
    BaseInterface* GetInterface(Interface_ID id) override;
    void* GetInterface(ULONG id) override { return Modifier::GetInterface(id); }
    void GetClassName(MSTR& s) override;
    SClass_ID SuperClassID() override { return OSM_CLASS_ID; }
    Class_ID ClassID() override { return KALVEX_SHATTER_CLASS_ID; }
    virtual int SubNumToRefNum(int i);
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int) override { return pblock; }
    IParamBlock2* GetParamBlockByID(BlockID id) override;
    int NumRefs() override { return kNumShatterRefs; }
    RefTargetHandle GetReference(int i) override;
    IOResult Save(ISave* isave) override;
    IOResult Load(ILoad* iload) override;
    RefTargetHandle Clone(RemapDir& remap) override;
    const MCHAR* GetObjectName() override;
    Interval LocalValidity(TimeValue) override { return NEVER; }
    ChannelMask ChannelsUsed() override { return kAllObjectChannels; }
    ChannelMask ChannelsChanged() override { return kAllObjectChannels; }
    Class_ID InputType() override { return TRIOBJ_CLASS_ID; }
    void NotifyInputChanged(const Interval& changeInt, PartID partID, RefMessage message,
                            ModContext* mc) override;

    // Evaluation.
    void ModifyObject(TimeValue t, ModContext& mc, ObjectState* os, INode* node) override;

    // Editing.
    void BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) override;
    void EndEditParams(IObjParam* ip, ULONG flags, Animatable* next) override;

    // Gizmo sub-objects.
    int NumSubObjTypes() override { return kNumGizmos; }
    ISubObjType* GetSubObjType(int i) override;
    void ActivateSubobjSel(int level, XFormModes& modes) override;
    void Move(TimeValue t, Matrix3& partm, Matrix3& tmAxis, Point3& val,
              BOOL localOrigin = FALSE) override;
    void Rotate(TimeValue t, Matrix3& partm, Matrix3& tmAxis, Quat& val,
                BOOL localOrigin = FALSE) override;
    void Scale(TimeValue t, Matrix3& partm, Matrix3& tmAxis, Point3& val,
               BOOL localOrigin = FALSE) override;
    virtual void TransformStart(TimeValue t);
    virtual void TransformFinish(TimeValue t);
    // The centre and frame where the host draws the transform axis of the current level.
    Point3 SubObjectCenter(TimeValue t, INode* node, ModContext* mc);
    Matrix3 SubObjectTM(TimeValue t, INode* node, ModContext* mc);
    void GetSubObjectCenters(SubObjAxisCallback* cb, TimeValue t, INode* node,
                             ModContext* mc) override;
    void GetSubObjectTMs(SubObjAxisCallback* cb, TimeValue t, INode* node, ModContext* mc) override;
    int NumSubs() override { return kNumShatterRefs; }
    Animatable* SubAnim(int i) override { return GetReference(i); }
    MSTR SubAnimName(int i) override;
    void DeleteThis() override { delete this; }
    Interface_ID GetID() override { return FPKalvexShatter::GetID(); }
    // Fits the gizmos to the input of every application and sets the defaults that depend on
    // its size.
    virtual void ResetGizmos(TimeValue t);
    // The world frame of a gizmo: the whole of gizmo when given, else composed from the
    // position, rotation and scale of three others.
    Matrix3 GizmoWorldTM(TimeValue t, INode* node, ModContext* mc, Control* gizmo,
                         Control* posFrom = nullptr, Control* rotFrom = nullptr,
                         Control* scaleFrom = nullptr);
    Control* Gizmo(int ref) const;

    // Viewport display of the current level, for the application on inode.
    int Display(TimeValue t, INode* inode, ViewExp* vpt, int flags) override;
    virtual int Display(TimeValue t, INode* inode, ViewExp* vpt, int flags, ModContext* mc);
    // Hit testing and the box of the current level's gizmo, for the application on inode.
    int HitTest(TimeValue t, INode* inode, int type, int crossing, int flags, IPoint2* p,
                ViewExp* vpt) override;
    virtual int HitTest(TimeValue t, INode* inode, int type, int crossing, int flags, IPoint2* p,
                        ViewExp* vpt, ModContext* mc);
    void GetWorldBoundBox(TimeValue t, INode* inode, ViewExp* vpt, Box3& box) override;
    virtual void GetWorldBoundBox(TimeValue t, INode* inode, ViewExp* vpt, Box3& box,
                                  ModContext* mc);

    // The vertex colours of the cluster preview on the nodes of the applications, or the
    // nodes' own settings back.
    void ShowClusterColors(TimeValue t, bool on);
    void NotifyPostCollapse(INode* node, Object* obj, IDerivedObject* derObj, int index) override;
    // The element, fragment and cluster totals of all applications, in the Lattice rollout.
    void UpdateStatistics(TimeValue t);
    // Lays the Lattice rollout out for the lattice kind chosen.
    void UpdateLatticeRollout(TimeValue t);

    // Rollout enabling that the parameter maps cannot express.
    void EnableUseDamage(bool on);
    void EnableNoiseControls(int noiseType);

    // The script interface.
    bool SetPC(std::vector<Point3>* points, BOOL keep, TimeValue t) override;
    ValuePtr GetPC(INode* node, TimeValue t) override;

    // The object list changed without a notification: the engines take it and rebuild their
    // points from it.
    void ObjectListChanged(TimeValue t);

    // Explode and snapshot.
    void ExplodeToObjects(TimeValue t);
    void TakeSnapshot(TimeValue t);

    // The references' targets, and the engine's notifications.
    RefResult NotifyRefChanged(const Interval& changeInt, RefTargetHandle target, PartID& partID,
                               RefMessage message, BOOL propagate) override;

    IObjParam* ip = nullptr;
    IParamBlock2* pblock = nullptr;
    std::array<HWND, kNumRolloutWindows> rolloutWnd{};
    std::unordered_map<KXShatterModData*, int> fragmentCounts;
    std::unordered_map<KXShatterModData*, int> clusterCounts;
    int subObjectLevel = 0;
    int releasedSpinnerId = 0;
    float lockRatios[3] = {1.0f, 1.0f, 1.0f};
    // The first count of the group whose ratios the rollout took, 0 when it took none. They
    // serve every change while a count spinner is held, else the next change only; any other
    // change keeps the counts' proportions as they stood before it.
    int lockRatiosGroup = 0;
    bool gizmoDragging = false;
    // Set while a released spinner's rollout re-sends its change without a parameter id.
    bool releaseNotifying = false;
    // An undo record of the object list is in the current hold.
    bool objectListHeld = false;
    bool fitPending = true;
    bool createdByClone;
    bool justLoaded = false;
    int versionMajor = kShatterVersionMajor;
    int versionMinor = kShatterVersionMinor;

    static constexpr ChannelMask kAllObjectChannels = 0x23FF;

protected:
    void SetReference(int i, RefTargetHandle target) override;

private:
    // Reactions to a change, by what changed.
    struct Switches;
    RefResult gizmoChanged(int ref, TimeValue t);
    RefResult paramChanged(ParamID id, TimeValue t);
    void keepPairedValues(ParamID id, TimeValue t);
    std::optional<RefResult> actionChanged(ParamID id, TimeValue t, const Switches& s);
    RefResult debrisSwitched(TimeValue t, const Switches& s);
    void scaleLockedCounts(ParamID id, TimeValue t);
    void rememberLockedCounts(TimeValue t);
    void holdLowBelowHigh(ParamID id, ParamID low, ParamID high, TimeValue t);
    void keepCrumbsOrdered(ParamID id, TimeValue t);
    // Parameter values at t.
    int intAt(ParamID id, TimeValue t);
    float floatAt(ParamID id, TimeValue t);
    // The engines after an evaluation: failure messages and the switches they turn off.
    void runPipeline(TimeValue t, ModContext& mc, TriObject* tri);
    void firstEvaluation(TimeValue t, ModContext& mc, TriObject* tri);
    void moveGizmosOfOldScenes(TimeValue t, const Point3& centre);
    // Tells every application of the modifier about a parameter or a gizmo.
    void pushParam(ParamID id, TimeValue t);
    void pushGizmo(int mode, TimeValue t);
    // Switches the nodes of every application to the preview's display, or back to their own.
    void showNodeColors(TimeValue t, bool preview);
    void refreshObjectList(TimeValue t);
    Matrix3 latticeFrame(TimeValue t, INode* inode, ModContext* mc);
    // Draws the current level's gizmo for the application mc into gw; false when the level
    // draws nothing.
    bool drawLevel(TimeValue t, INode* inode, GraphicsWindow* gw, ModContext* mc);
    ModContext* contextOf(INode* inode);

    // The object list as the engines last got it.
    std::vector<INode*> sentObjects_;
    // The two locked count groups as the modifier last saw them settled: the proportions a
    // change made outside the rollout keeps.
    std::array<int, 6> seenCounts_{};

    std::array<Control*, kNumGizmos> gizmos_{};
};

ClassDesc2* GetKalvexShatterDesc();
// The block descriptor of the modifier, with its 131 parameters.
ParamBlockDesc2* GetShatterBlockDesc();
