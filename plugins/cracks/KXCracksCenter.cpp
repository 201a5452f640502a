/*
 * Places the radius gizmo in the world and uses that one placement and one set of circles for
 * drawing, picking and bounding, so that the shape on screen is also the shape that can be
 * clicked. CompMatrix builds the placement from the position controller, the modifier context and
 * the node. The overloads without a context look it up on the node and forward to the full
 * versions. Move writes the drag back to the same controller, where the next CompMatrix reads it.
 */
#include <cmath>

#include "host/scene/Interface.h"
#include "host/scene/Node.h"
#include "host/viewport/HitLog.h"
#include "host/viewport/ViewExp.h"
#include "plugins/common/Colors.h"
#include "plugins/cracks/KXCracksMod.h"

// The Center sub-object: where it sits, how it is drawn, hit, bounded and moved.
namespace {

// Segment count and step belong together: 16 steps of pi / 8 make the full turn that closes the
// circle.
constexpr int kCircleSegments = 16;
constexpr float kCircleStep = 0.3926991f;  // pi / 8
constexpr int kHitMargin = 4;

// The application of mod on node, for the host's calls that do not name it.
ModContext* contextOn(INode* node, Modifier* mod) {
    // Only the derived object that the node references directly is searched. A null result is
    // allowed: CompMatrix then leaves the context's matrix out.
    auto* derived = node ? dynamic_cast<IDerivedObject*>(node->GetObjectRef()) : nullptr;
    if (!derived)
        return nullptr;
    for (int i = 0; i < derived->NumModifiers(); ++i)
        if (derived->GetModifier(i) == mod)
            return derived->GetModContext(i);
    return nullptr;
}

// Draws with the z-buffer off and extra limits on, restoring the old limits afterwards.
class LimitsScope {
public:
    LimitsScope(GraphicsWindow* gw, DWORD add) : gw_(gw), saved_(gw->getRndLimits()) {
        // The z-buffer bit is masked off after the addition, so that the extra limits cannot bring
        // it back.
        gw_->setRndLimits((saved_ | add) & ~GW_Z_BUFFER);
    }
    ~LimitsScope() { gw_->setRndLimits(saved_); }

private:
    GraphicsWindow* gw_;
    DWORD saved_;
};

}  // namespace

Matrix3 kxCracks_mod::CompMatrix(TimeValue t, INode* node, ModContext* mc) {
    // The centre's offset as a translation: the host's position controller gives it as a point.
    Point3 offset;
    // The interval is thrown away here; GetValidity collects the controller's validity separately.
    Interval ignore = FOREVER;
    if (centerControl)
        centerControl->GetValue(t, &offset, ignore);
    Matrix3 tm = TransMatrix(offset);
    // Products apply from left to right: first the offset, then out of the context's space by the
    // inverse, then the node's object transform. Swapping them would move the centre on a rotated
    // or scaled node.
    if (mc && mc->tm)
        tm = tm * Inverse(*mc->tm);
    if (node)
        tm = tm * node->GetObjectTM(t);
    return tm;
}

void kxCracks_mod::DrawRadiusCircles(float radius, PolyLineProc& lineProc) {
    // Each circle lies in one axis plane and starts on one axis.
    auto circle = [&](auto pointAt) {
        Point3 seg[2] = {pointAt(0.0f), Point3()};
        for (int k = 1; k <= kCircleSegments; ++k) {
            // Each angle comes from k rather than from a running sum, so rounding errors do not
            // add up around the circle.
            seg[1] = pointAt(static_cast<float>(k) * kCircleStep);
            lineProc.proc(seg, 2);
            seg[0] = seg[1];
        }
    };
    circle([&](float a) { return Point3(radius * std::cos(a), radius * std::sin(a), 0.0f); });
    circle([&](float a) { return Point3(0.0f, radius * std::cos(a), radius * std::sin(a)); });
    circle([&](float a) { return Point3(radius * std::sin(a), 0.0f, radius * std::cos(a)); });
}

int kxCracks_mod::Display(TimeValue t, INode* node, ViewExp* vpt, int, ModContext* mc) {
    if (!vpt || !pblock)
        return 0;
    GraphicsWindow* gw = vpt->getGW();
    Matrix3 tm = CompMatrix(t, node, mc);
    float radius = pblock->GetFloat(kRadius, t);
    LimitsScope limits(gw, 0);
    gw->setTransform(tm);
    bool active = GetSubObjectLevel() == kCenterLevel;
    Point3 color = kx::module::ColorOf(GetUIColor(active ? COLOR_SEL_GIZMOS : COLOR_GIZMOS));
    DrawLineProc lp(gw);
    lp.SetLineColor(color.x, color.y, color.z);
    DrawRadiusCircles(radius, lp);
    // The mark spans half the radius each way: a radius of 10 gives a box from -5 to 5.
    float half = radius * 0.5f;
    Box3 box(Point3(-half, -half, -half), Point3(half, half, half));
    DrawCenterMark(lp, box);
    return 0;
}

int kxCracks_mod::HitTest(TimeValue t, INode* node, int type, int crossing, int, IPoint2* p,
                          ViewExp* vpt, ModContext* mc) {
    if (!vpt || !pblock)
        return FALSE;
    GraphicsWindow* gw = vpt->getGW();
    HitRegion hr;
    MakeHitRegion(hr, type, crossing, kHitMargin, p);
    gw->setHitRegion(&hr);
    bool hit = false;
    {
        // The inner scope ends before the hit is logged, so the window's own limits are back by
        // then.
        LimitsScope limits(gw, GW_PICK);
        gw->setTransform(CompMatrix(t, node, mc));
        // Clearing has to come before the drawing, or a hit left by an earlier test would count
        // for this gizmo.
        gw->clearHitCode();
        DrawLineProc lp(gw);
        DrawRadiusCircles(pblock->GetFloat(kRadius, t), lp);
        hit = gw->checkHitCode() != FALSE;
    }
    if (!hit)
        return FALSE;
    LogHit(vpt, node, mc, static_cast<DWORD>(gw->getHitDistance()), 0);
    return TRUE;
}

void kxCracks_mod::GetWorldBoundBox(TimeValue t, INode* node, ViewExp*, Box3& box, ModContext* mc) {
    Matrix3 tm = CompMatrix(t, node, mc);
    BoxLineProc bp(&tm);
    // Without a parameter block the radius is 0, so the circles shrink to a point and the box
    // still holds the centre's position.
    DrawRadiusCircles(pblock ? pblock->GetFloat(kRadius, t) : 0.0f, bp);
    box = bp.Box();
}

int kxCracks_mod::Display(TimeValue t, INode* node, ViewExp* vpt, int flags) {
    return Display(t, node, vpt, flags, contextOn(node, this));
}

int kxCracks_mod::HitTest(TimeValue t, INode* node, int type, int crossing, int flags, IPoint2* p,
                          ViewExp* vpt) {
    return HitTest(t, node, type, crossing, flags, p, vpt, contextOn(node, this));
}

void kxCracks_mod::GetWorldBoundBox(TimeValue t, INode* node, ViewExp* vpt, Box3& box) {
    GetWorldBoundBox(t, node, vpt, box, contextOn(node, this));
}

void kxCracks_mod::GetSubObjectCenters(SubObjAxisCallback* cb, TimeValue t, INode* node,
                                       ModContext* mc) {
    // The centre is the one sub-object of its level, hence index 0 here, in GetSubObjectTMs and in
    // the logged hit.
    cb->Center(CompMatrix(t, node, mc).GetTrans(), 0);
}

void kxCracks_mod::GetSubObjectTMs(SubObjAxisCallback* cb, TimeValue t, INode* node,
                                   ModContext* mc) {
    cb->TM(CompMatrix(t, node, mc), 0);
}

void kxCracks_mod::Move(TimeValue t, Matrix3& partm, Matrix3& tmAxis, Point3& val, BOOL) {
    if (!centerControl)
        return;
    // The drag arrives along the axes of tmAxis and is turned into the parent's space.
    // VectorTransform leaves out the translation, since val is a displacement and not a position.
    Point3 offset = (tmAxis * Inverse(partm)).VectorTransform(val);
    centerControl->SetValue(t, &offset, 1, CTRL_RELATIVE);
}
