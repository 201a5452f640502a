/*
 * Evaluates, drives and resets the transform gizmos behind the modifier's sub-object levels.
 * ActivateSubobjSel records the level, and Move, Rotate and Scale then write to the controller
 * Gizmo returns for it, so the level has to be set before a drag. GizmoWorldTM turns controller
 * values into the world matrix that the centre and axis queries report. TransformStart and
 * TransformFinish bracket a drag through gizmoDragging, while ResetGizmos refits parameters and
 * gizmos to the joint bounds of the applications.
 */
#include <algorithm>

#include "host/geom/Decompose.h"
#include "host/scene/Matrix3Control.h"
#include "host/scene/ModContexts.h"
#include "host/ui/CommandModes.h"
#include "plugins/shatter/KalvexShatter.h"
#include "plugins/shatter/ShatterControls.h"
#include "plugins/shatter/ShatterModData.h"
#include "plugins/shatter/ShatterModes.h"
#include "plugins/shatter/ShatterParamTable.h"

using namespace Kalvex::Shatter;
namespace params = Kalvex::IKXShatter::IKXParams;

namespace {

// The sub-object levels: a gizmo each, named and iconed in level order.
GenSubObjType g_levels[kNumGizmos] = {
    {L"Lattice", L"SubObjectIcons", 1}, {L"Mapping", L"SubObjectIcons", 2},
    {L"Damage", L"SubObjectIcons", 3},  {L"Clusters", L"SubObjectIcons", 4},
    {L"Center", L"SubObjectIcons", 5},  {L"Map", L"SubObjectIcons", 6},
};

// Per-axis constants of the brick lattice's default density along each side.
constexpr float kDensityPerAxis[3] = {175.0f, 375.0f, 245.0f};
// On the largest side the axis constants cancel, so a cell there is a seventh of that side.
constexpr float kDensityAlongLargest = 7.0f;
// A shorter side gets its proportional share of these, and ResetGizmos then adds one.
constexpr float kCubesAlongLargest = 10.0f;
// The damage and cluster boxes pad the input by this share of its largest side.
constexpr float kGizmoPadding = 0.05f;

// The row's type picks the SetValue overload, since the table keeps its defaults in one numeric
// field. An id without a row leaves the block untouched.
void setToDefault(IParamBlock2* pb, ParamID id, TimeValue t) {
    const ParamRow* row = FindShatterParamRow(id);
    if (!row)
        return;
    if (IsFloatType(row->type))
        pb->SetValue(id, t, static_cast<float>(row->def));
    else
        pb->SetValue(id, t, static_cast<int>(row->def));
}

// Ties go to the lower axis: (5, 5, 2) gives 0 and (1, 4, 4) gives 1.
int largestAxis(const Point3& p) {
    return p.x >= p.y ? (p.x >= p.z ? 0 : 2) : (p.y >= p.z ? 1 : 2);
}

}  // namespace

// i counts from 0 while ActivateSubobjSel counts levels from 1, so level 1 is entry 0.
ISubObjType* KalvexShatter::GetSubObjType(int i) {
    return i >= 0 && i < kNumGizmos ? &g_levels[i] : nullptr;
}

// A given gizmo supplies the whole frame, and the three separate sources are read only without
// one. The result maps gizmo space to world space.
Matrix3 KalvexShatter::GizmoWorldTM(TimeValue t, INode* node, ModContext* mc, Control* gizmo,
                                    Control* posFrom, Control* rotFrom, Control* scaleFrom) {
    Matrix3 nodePart = node ? node->GetObjectTM(t) : Matrix3();
    if (mc && mc->tm) {
        Matrix3 placement;
        if (KXShatterModData* data = ShatterData(mc)) {
            Interval none = NEVER;
            params::getParam<Matrix3>(data->engine, kParamInputTM, t, placement, none, 0);
        }
        // The left factor applies first, so a point leaves the input placement before it enters
        // the node's object space. Without shatter data the placement is still the identity.
        nodePart = Inverse(placement) * nodePart;
    }
    Matrix3 frame;
    if (gizmo) {
        frame = MatrixValue(gizmo, t, CTRL_RELATIVE);
    } else {
        // Rotation goes first because it replaces the whole matrix. The position then sets the
        // translation, which the false passed to Scale leaves alone.
        AffineParts parts;
        if (rotFrom) {
            decomp_affine(MatrixValue(rotFrom, t, CTRL_RELATIVE), &parts);
            frame = parts.q.ToMatrix();
        }
        if (posFrom)
            frame.SetTrans(MatrixValue(posFrom, t, CTRL_RELATIVE).GetTrans());
        if (scaleFrom) {
            decomp_affine(MatrixValue(scaleFrom, t, CTRL_RELATIVE), &parts);
            frame.Scale(parts.k, false);
        }
    }
    return frame * nodePart;
}

// The lattice level offers what the lattice kind can use: tetra all three modes, radial Voronoi
// scale only, the other Voronoi kinds move and scale, bricks none. The centre moves and rotates,
// and the remaining levels take everything. Dependents are notified for any level value.
void KalvexShatter::ActivateSubobjSel(int level, XFormModes& modes) {
    subObjectLevel = level;
    int fragmentType = pblock ? pblock->GetInt(kFragmentType, 0) : 0;
    int voronoiType = pblock ? pblock->GetInt(kVoronoiType, 0) : 0;
    if (level >= 1 && level <= kNumGizmos) {
        bool move = true, rotate = true, scale = true;
        if (level == kRefLatticeGizmo) {
            bool voronoi = fragmentType == kFragmentVoronoi && voronoiType >= kVoronoiIrregular &&
                           voronoiType <= kVoronoiUniform;
            bool radial = voronoi && voronoiType == kVoronoiRadial;
            move = fragmentType == kFragmentTetra || (voronoi && !radial);
            rotate = fragmentType == kFragmentTetra;
            scale = fragmentType == kFragmentTetra || voronoi;
        } else if (level == kRefCenterGizmo) {
            scale = false;
        }
        OfferTransformModes({.move = move, .rotate = rotate, .scale = scale}, modes);
    } else if (level == 0) {
        // The object level puts the viewports back into the host's own object selection.
        SetCommandMode(nullptr);
    }
    NotifyDependents(FOREVER, PART_SUBSEL_TYPE | PART_DISPLAY, REFMSG_CHANGE);
}

void KalvexShatter::Move(TimeValue t, Matrix3& partm, Matrix3& tmAxis, Point3& val, BOOL) {
    if (Control* c = Gizmo(subObjectLevel)) {
        SetXFormPacket packet(val, partm, tmAxis);
        c->SetValue(t, &packet, 1, CTRL_RELATIVE);
    }
}

// Rotation and scale always pivot about the gizmo's own origin.
void KalvexShatter::Rotate(TimeValue t, Matrix3& partm, Matrix3& tmAxis, Quat& val, BOOL) {
    if (Control* c = Gizmo(subObjectLevel)) {
        SetXFormPacket packet(val, true, partm, tmAxis);
        c->SetValue(t, &packet, 1, CTRL_RELATIVE);
    }
}

void KalvexShatter::Scale(TimeValue t, Matrix3& partm, Matrix3& tmAxis, Point3& val, BOOL) {
    if (Control* c = Gizmo(subObjectLevel)) {
        SetXFormPacket packet(val, true, partm, tmAxis);
        c->SetValue(t, &packet, 1, CTRL_RELATIVE);
    }
}

void KalvexShatter::TransformStart(TimeValue) {
    gizmoDragging = true;
}

// What was held back during the drag is done once now.
void KalvexShatter::TransformFinish(TimeValue) {
    // Cleared before the notification, so that whatever reacts to it already finds the drag over.
    gizmoDragging = false;
    if (Control* c = Gizmo(subObjectLevel))
        c->NotifyDependents(FOREVER, PART_TOPO | PART_GEOM, REFMSG_CHANGE);
}

// A radial point cloud cannot be moved by its lattice gizmo, so its centre is taken from the
// centre gizmo. SubObjectTM makes no such switch and keeps the lattice gizmo's axes.
Point3 KalvexShatter::SubObjectCenter(TimeValue t, INode* node, ModContext* mc) {
    int ref = subObjectLevel;
    if (ref == kRefLatticeGizmo && pblock && pblock->GetInt(kFragmentType, 0) == kFragmentVoronoi &&
        pblock->GetInt(kVoronoiType, 0) == kVoronoiRadial)
        ref = kRefCenterGizmo;
    return GizmoWorldTM(t, node, mc, Gizmo(ref)).GetTrans();
}

Matrix3 KalvexShatter::SubObjectTM(TimeValue t, INode* node, ModContext* mc) {
    return GizmoWorldTM(t, node, mc, Gizmo(subObjectLevel));
}

// Each level has one sub-object, its gizmo, with id 0.
void KalvexShatter::GetSubObjectCenters(SubObjAxisCallback* cb, TimeValue t, INode* node,
                                        ModContext* mc) {
    if (cb)
        cb->Center(SubObjectCenter(t, node, mc), 0);
}

void KalvexShatter::GetSubObjectTMs(SubObjAxisCallback* cb, TimeValue t, INode* node,
                                    ModContext* mc) {
    if (cb)
        cb->TM(SubObjectTM(t, node, mc), 0);
}

// The early returns all come before notifications are turned off, so none of them can leave the
// block silent.
void KalvexShatter::ResetGizmos(TimeValue t) {
    if (!pblock)
        return;
    ModContextList list;
    INodeTab nodes;
    GetModContexts(this, list, nodes);
    Box3 box;
    // One modifier can sit on several nodes but has one set of parameters, so the fit uses the
    // union of their boxes.
    for (ModContext* mc : list)
        if (mc && mc->box)
            box += *mc->box;
    if (box.IsEmpty())
        return;
    Point3 size = box.pmax - box.pmin;
    int m = largestAxis(size);
    // A box without size has no proportions to fit: the values stay as they are.
    if (!(size[m] > 0.0f))
        return;
    pblock->EnableNotifications(FALSE);
    for (int k = 0; k < 3; ++k) {
        // Adding one before truncating keeps a flat side at one cube. A box of 100 x 50 x 20 gives
        // 11, 6 and 3 cubes.
        auto cubes = static_cast<int>(size[k] * kCubesAlongLargest / size[m] + 1.0f);
        pblock->SetValue(kNumCubesX + k, t, cubes);
        // For the same box the y cell is 375 * 100 / (175 * 7), about 30.6, and 50 / 30.6 + 1
        // truncates to a density of 2.
        float cell = kDensityPerAxis[k] * size[m] / (kDensityPerAxis[m] * kDensityAlongLargest);
        pblock->SetValue(kFragmentDensityX + k, t, static_cast<int>(size[k] / cell + 1.0f));
    }
    // The point sources start again from the block's defaults, the radius from the input.
    for (ParamID id : {kVoronoiIrrNum, kVoronoiIrrBias, kVoronoiCustomBias, kVoronoiRadRingsCount,
                       kVoronoiRadRaysCount})
        setToDefault(pblock, id, t);
    pblock->SetCount(kVoronoiCustomPoints, 0);
    pblock->SetValue(kVoronoiRadRadius, t, size[m] * 0.5f);
    pblock->SetCount(kVoronoiObjectObjList, 0);
    SetXFormPacket identity{Matrix3()};
    for (int ref : {kRefLatticeGizmo, kRefMappingGizmo, kRefMapGizmo, kRefCenterGizmo})
        if (Control* c = Gizmo(ref))
            c->SetValue(t, &identity, 1, CTRL_ABSOLUTE);
    Matrix3 padded;
    // The padding comes from the largest side on every axis, so 100 x 50 x 20 becomes 105 x 55 x
    // 25 and a flat side still gets a scale above zero.
    padded.SetScale(size + Point3(1.0f, 1.0f, 1.0f) * (size[m] * kGizmoPadding));
    SetXFormPacket box3{padded};
    for (int ref : {kRefClustersGizmo, kRefDamageGizmo})
        if (Control* c = Gizmo(ref))
            c->SetValue(t, &box3, 1, CTRL_ABSOLUTE);
    pblock->EnableNotifications(TRUE);
}
