/*
 * Turns the interior outlines of the last built mesh into a spline shape on a new scene node.
 * createShapeFromInterior traces the border loops of the cached mesh, scales them to the object's
 * size and passes each to addSpline, then copies placement and material from a node that holds
 * this object. The early returns come before animation is suspended and the undo hold is opened,
 * so both are always closed again.
 */
#include "host/scene/Hold.h"
#include "host/scene/HostApp.h"
#include "host/scene/Interface.h"
#include "host/scene/Node.h"
#include "host/shape/SplineShape.h"
#include "host/ui/Animate.h"
#include "host/win32/Win32.h"
#include "plugins/common/ModuleEntry.h"
#include "plugins/trace/KXTraceObj.h"
#include "plugins/trace/build/TraceBorder.h"
#include "resources/trace/TraceIds.h"

namespace {

constexpr float kThird = 0.33333334f;

// Undoing takes the new node out of the scene and redoing puts it back; the node stays alive
// meanwhile, as the host does not delete through undo.
class ShapeNodeRestore : public RestoreObj {
public:
    explicit ShapeNodeRestore(INode* node) : node_(node) {}
    void Restore(int) override {
        if (INode* parent = node_->GetParentNode())
            parent->DetachChild(node_);
    }
    // Redo attaches the node to the scene root, whatever parent Restore took it from.
    void Redo() override { GetCOREInterface()->GetRootNode()->AttachChild(node_); }
    MSTR Description() override { return MSTR(L"Create Shape"); }

private:
    INode* node_;
};

// The first node among the object's dependents.
INode* holderOf(ReferenceTarget* obj) {
    // With several instances only the first node found counts; null means the new shape keeps its
    // default placement.
    for (ReferenceMaker* maker : obj->Dependents())
        if (auto* node = dynamic_cast<INode*>(maker))
            return node;
    return nullptr;
}

// A curved knot's tangent runs parallel to the line between its neighbours, with each handle a
// third of the distance to that side's neighbour. For neighbours (0,0) and (3,3) around (3,0), the
// handles are about (2.29,-0.71) and (3.71,0.71). Adding n before the modulo keeps k = 0 from
// wrapping below zero.
void addSpline(BezierShape& shape, const std::vector<Point3>& points, bool curved) {
    Spline3D* spline = shape.NewSpline(KTYPE_CORNER, LTYPE_LINE, 0);
    spline->SetClosed();
    size_t n = points.size();
    for (size_t k = 0; k < n; ++k) {
        const Point3& p = points[k];
        if (!curved) {
            spline->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, p, p, p));
            continue;
        }
        const Point3& prev = points[(k + n - 1) % n];
        const Point3& next = points[(k + 1) % n];
        Point3 d = (next - prev).Normalize();
        Point3 in = p - d * ((p - prev).Length() * kThird);
        Point3 out = p + d * ((p - next).Length() * kThird);
        spline->AddKnot(SplineKnot(KTYPE_BEZIER, LTYPE_CURVE, p, in, out));
    }
    spline->ComputeBezPoints();
}

}  // namespace

void kxTrace_obj::createShapeFromInterior() {
    bool curved = GetAsyncKeyState(VK_SHIFT) != 0;
    const Mesh* traced = pipeline_.cache.optimized.get();
    if (!traced)
        return;
    trace::BorderLoops loops;
    if (trace::traceBorderLoops(*traced, loops, nullptr) == 0)
        return;
    Interface* ip = GetCOREInterface();
    // With animate mode on, setting the node's transform would create keys.
    SuspendAnimate();
    AnimateOff();
    theHold.Begin();
    TimeValue t = ip->GetTime();
    float length = pblock2->GetFloat(kLength, t), width = pblock2->GetFloat(kWidth, t);
    auto* shape = new SplineShape();
    for (const trace::BorderLoop& loop : loops) {
        // The loop repeats its first vertex at the end; the mesh is at unit size.
        std::vector<Point3> points;
        // Five indices give four knots, and an empty loop gives none, since k + 1 avoids
        // subtracting from an unsigned size.
        for (size_t k = 0; k + 1 < loop.size(); ++k) {
            const Point3& v = traced->verts[loop[k]];
            points.emplace_back(width * v.x, length * v.y, 0.0f);
        }
        addSpline(shape->shape, points, curved);
    }
    shape->shape.UpdateSels();
    shape->shape.InvalidateGeomCache();
    INode* node = ip->CreateObjectNode(shape);
    if (INode* holder = holderOf(this)) {
        node->SetNodeTM(t, holder->GetNodeTM(t));
        node->CopyProperties(holder);
        node->SetMtl(holder->GetMtl());
        node->SetObjOffset(holder->GetObjOffset());
    }
    theHold.Put(new ShapeNodeRestore(node));
    ip->SelectNode(node);
    ResumeAnimate();
    ip->RedrawViews(t);
    theHold.Accept(kx::module::GetString(trace_res::IDS_CREATE_SHAPE));
}
