/*
 * Evaluates the modifier for one application at a time: the incoming object becomes a triangle
 * mesh, the application gets its engine on first use, and the engine's final mesh replaces the
 * input. Settings reach the engines through transfer procs, run directly on one ModContext in the
 * first evaluation and over the applications by pushParam and pushGizmo later. sentObjects_ holds
 * the object list last sent, so an evaluation sends it again only when it differs. firstEvaluation
 * has to come before runPipeline, which uses the application's data as already there.
 */
#include "host/scene/Matrix3Control.h"
#include "host/scene/ModContexts.h"
#include "plugins/shatter/KalvexShatter.h"
#include "plugins/shatter/ShatterInvalidate.h"
#include "plugins/shatter/ShatterModData.h"
#include "plugins/shatter/ShatterNodes.h"
#include "plugins/shatter/ShatterRollouts.h"
#include "plugins/shatter/ShatterTransfer.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;
namespace api = Kalvex::IKXShatter;
namespace params = Kalvex::IKXShatter::IKXParams;

namespace {

constexpr const MCHAR* kMsgNotGeometric = L"The object is not geometric!";

// A parameter's value at t; zero while the modifier has no parameter block.
template <class T>
T blockValue(IParamBlock2* pb, ParamID id, TimeValue t) {
    // Without a block v keeps its zero, so a caller that tests a setting for nonzero sees it as
    // off.
    T v{};
    Interval valid = FOREVER;
    if (pb)
        pb->GetValue(id, t, v, valid);
    return v;
}

// The triangle object the engine works on, put in place of the incoming object when it had to
// be converted; null when the object cannot become one.
TriObject* triangleObject(TimeValue t, ObjectState* os) {
    Object* obj = os->obj;
    if (auto* tri = dynamic_cast<TriObject*>(obj))
        return tri;
    if (!obj || !obj->CanConvertToType(TRIOBJ_CLASS_ID))
        return nullptr;
    auto* tri = dynamic_cast<TriObject*>(obj->ConvertToType(t, TRIOBJ_CLASS_ID));
    // The conversion may hand back the same object; os->obj changes only when a different one was
    // made.
    if (tri && tri != obj)
        os->obj = tri;
    return tri;
}

// Both range tests rely on the X, Y and Z ids of a group being consecutive.
bool lockedCountId(ParamID id) {
    return (id >= kNumCubesX && id <= kNumCubesZ) ||
           (id >= kFragmentDensityX && id <= kFragmentDensityZ);
}

// The minor number counts only when the majors are equal. Load gives a scene without a version
// chunk the current major and kUnversionedMinor, so for such a scene the minor decides.
bool olderThanVersionedScenes(int major, int minor) {
    return major < kShatterVersionMajor ||
           (major == kShatterVersionMajor && minor < kShatterVersionMinor);
}

}  // namespace

void KalvexShatter::ModifyObject(TimeValue t, ModContext& mc, ObjectState* os, INode*) {
    TriObject* tri = triangleObject(t, os);
    if (!tri) {
        GetCOREInterface()->ReplacePrompt(kMsgNotGeometric);
        return;
    }
    // Reached only with a usable mesh, so a fit stays pending over a failed conversion. Clones and
    // loaded modifiers keep the gizmo places they came with. justLoaded is left set here because
    // firstEvaluation still reads it. The fit comes before the first evaluation, which sends the
    // gizmos to the engine.
    if (fitPending) {
        if (!createdByClone && !justLoaded)
            ResetGizmos(t);
        fitPending = false;
        createdByClone = false;
    }
    // A fit or a load sets the counts without a notification.
    rememberLockedCounts(t);
    if (!ShatterData(&mc))
        firstEvaluation(t, mc, tri);
    runPipeline(t, mc, tri);
    ShowClusterColors(t, intAt(kClustersPreviewColor, t) != 0);
    UpdateStatistics(t);
    UpdateLatticeRollout(t);
}

void KalvexShatter::firstEvaluation(TimeValue t, ModContext& mc, TriObject* tri) {
    auto* data = new KXShatterModData(api::New(tri->mesh, t, true));
    mc.localData = data;
    ShatterHandle& h = data->engine;
    api::InitAllParams(h, false, false, false);
    params::setExternalHandler(h, ShatterExternalHandler, this);
    Box3 box = mc.box ? *mc.box : tri->mesh.getBoundingBox();
    Point3 centre = box.Center();
    Interval never = NEVER;
    params::setParam<Point3>(h, kParamInputBoxSize, t, box.pmax - box.pmin, never, 0);
    // Shifts the box centre to the origin: a box from (0,0,0) to (10,20,30) has its centre at
    // (5,10,15), and with no mc.tm that point lands on (0,0,0).
    Matrix3 place = (mc.tm ? *mc.tm : Matrix3()) * TransMatrix(-centre);
    params::setParam<Matrix3>(h, kParamInputTM, t, place, never, 0);
    // The gizmos are moved while justLoaded is still set, so NotifyRefChanged ignores the changes
    // this raises, and before the controls are sent below.
    if (justLoaded && olderThanVersionedScenes(versionMajor, versionMinor))
        moveGizmosOfOldScenes(t, centre);
    justLoaded = false;
    UpdateShatterParams all(kSyncAllParams, t, pblock);
    all.proc(&mc);
    // The object list lies above the sweep: a loaded scene needs it sent on its own.
    UpdateShatterParams list(kVoronoiObjectObjList, t, pblock);
    list.proc(&mc);
    sentObjects_ = LiveObjectList(pblock, t);
    UpdateShatterControls controls(kControlObjectTM, t, this);
    controls.proc(&mc);
}

// Scenes saved before the version chunk placed the gizmos about the box centre.
void KalvexShatter::moveGizmosOfOldScenes(TimeValue t, const Point3& centre) {
    SetXFormPacket move(-centre, Matrix3(), Matrix3());
    const int absolute[] = {kRefLatticeGizmo, kRefMappingGizmo, kRefMapGizmo, kRefCenterGizmo,
                            kRefClustersGizmo};
    // These gizmos are set to the shift outright, whatever place they had, while the damage gizmo
    // below is moved by it from where it stands.
    for (int ref : absolute)
        if (Control* c = Gizmo(ref))
            c->SetValue(t, &move, FALSE, CTRL_ABSOLUTE);
    if (Control* c = Gizmo(kRefDamageGizmo))
        c->SetValue(t, &move, FALSE, CTRL_RELATIVE);
}

void KalvexShatter::runPipeline(TimeValue t, ModContext& mc, TriObject* tri) {
    ShatterHandle& h = ShatterData(&mc)->engine;
    // A copied engine still names the modifier it was copied from: it calls this one.
    params::setExternalHandler(h, ShatterExternalHandler, this);
    refreshObjectList(t);
    Interval valid = tri->ObjectValidity(t);
    // When Modify throws, GetFinalMesh is skipped and the mesh is not replaced by a result. The
    // handlers are tried in order, so those that also reset a Go button have to stay ahead of the
    // general one.
    try {
        // The mesh is handed over only when the engine has no valid input; NotifyInputChanged is
        // what makes it invalid after an upstream change.
        if (!api::IKXInput::IsValid(h, t))
            api::IKXInput::SetMesh(h, tri->mesh);
        api::Modify(h, t, valid);
        api::GetFinalMesh(h, tri->mesh);
    } catch (const ElementsRestrictException& e) {
        GetCOREInterface()->ReplacePrompt(e.wideMessage().c_str());
        ResetGoButton(pblock, rolloutWnd[kMapLattice], kFragmentGo, false);
    } catch (const CancelFragmentException& e) {
        GetCOREInterface()->ReplacePrompt(e.wideMessage().c_str());
        ResetGoButton(pblock, rolloutWnd[kMapLattice], kFragmentGo, false);
    } catch (const CancelClusteringException& e) {
        GetCOREInterface()->ReplacePrompt(e.wideMessage().c_str());
        ResetGoButton(pblock, rolloutWnd[kMapClusters], kClustersGo, false);
    } catch (const KalvexException& e) {
        GetCOREInterface()->ReplacePrompt(e.wideMessage().c_str());
    }
}

// Nodes of the object list that left the scene leave the engines too.
void KalvexShatter::refreshObjectList(TimeValue t) {
    // The comparison covers order as well as membership, and only pointers are compared.
    std::vector<INode*> live = LiveObjectList(pblock, t);
    if (live == sentObjects_)
        return;
    sentObjects_ = std::move(live);
    pushParam(kVoronoiObjectObjList, t);
    // The cascade setting outlasts a run, and gizmoChanged may have left it false during a drag,
    // so it is set again before the points are invalidated.
    InvalidateFrVertices().cascade = true;
    RunOverApplications(this, InvalidateFrVertices());
}

void KalvexShatter::ObjectListChanged(TimeValue t) {
    sentObjects_ = LiveObjectList(pblock, t);
    InvalidateFrVertices().cascade = true;
    RunOverApplications(this, InvalidateFrVertices());
    pushParam(kVoronoiObjectObjList, t);
}

void KalvexShatter::pushParam(ParamID id, TimeValue t) {
    UpdateShatterParams p(id, t, pblock);
    RunOverApplications(this, p);
    // Taken after the push, so the new counts become the "before" values of the next locked
    // change.
    if (id == kSyncAllParams || lockedCountId(id))
        rememberLockedCounts(t);
}

void KalvexShatter::pushGizmo(int mode, TimeValue t) {
    UpdateShatterControls c(mode, t, this);
    RunOverApplications(this, c);
}

int KalvexShatter::intAt(ParamID id, TimeValue t) {
    return blockValue<int>(pblock, id, t);
}

float KalvexShatter::floatAt(ParamID id, TimeValue t) {
    return blockValue<float>(pblock, id, t);
}
