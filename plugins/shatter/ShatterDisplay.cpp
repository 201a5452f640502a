/*
 * Draws the modifier's gizmos in the viewports, tests them against the mouse and measures their
 * extent. Display, HitTest and GetWorldBoundBox share drawLevel, which picks the shapes by the
 * sub-object level: the first sends them to the viewport, the second draws them in pick mode, and
 * the third draws into a scratch window and adds up the recorded lines and markers. A shape added
 * to drawLevel is thereby drawn, picked and bounded alike. Nothing is drawn unless the modifier is
 * being edited and the node's context has shatter data.
 */
#include <vector>

#include "host/scene/ModContexts.h"
#include "host/viewport/Graphics.h"
#include "host/viewport/HitLog.h"
#include "host/viewport/ViewExp.h"
#include "plugins/shatter/KalvexShatter.h"
#include "plugins/shatter/ShatterControls.h"
#include "plugins/shatter/ShatterModData.h"
#include "plugins/shatter/ShatterTransfer.h"

namespace api = Kalvex::IKXShatter;
namespace lattice = Kalvex::IKXShatter::IKXLattice;

namespace {

// The host's colour of gizmos among its user-interface colours.
constexpr int kColorGizmos = 24;
const Point3 kSeedColor(0.0f, 1.0f, 0.0f);
// The centre frame: three axes of this half length and an arrow head along z.
constexpr float kAxisHalf = 25.0f;
constexpr float kArrowWidth = 5.0f;
constexpr float kArrowBase = 17.5f;
// Pixels around the pick point within which a gizmo's line counts as hit.
constexpr int kHitMargin = 4;

// Red sits in the lowest byte: 0x0080FF gives red 1, green about 0.5 and blue 0.
Point3 colorOf(DWORD rgb) {
    return Point3(static_cast<float>(rgb & 0xFF) / 255.0f,
                  static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                  static_cast<float>((rgb >> 16) & 0xFF) / 255.0f);
}

void line(GraphicsWindow* gw, Point3 a, Point3 b, const Matrix3& m = Matrix3()) {
    Point3 pts[2] = {m.PointTransform(a), m.PointTransform(b)};
    gw->polyline(2, pts, nullptr, FALSE, nullptr);
}

// The 12 edges of the box from lo to hi, each point through m.
void boxEdges(GraphicsWindow* gw, const Point3& lo, const Point3& hi,
              const Matrix3& m = Matrix3()) {
    // The bits of k choose hi over lo for x, y and z, so corner 5 is (hi.x, lo.y, hi.z).
    auto corner = [&](int k) {
        return Point3(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z);
    };
    // Joining a corner only to those with one more bit set draws each edge once: corner 0 starts
    // three edges, corner 7 none.
    for (int k = 0; k < 8; ++k)
        for (int bit : {1, 2, 4})
            if (!(k & bit))
                line(gw, corner(k), corner(k | bit), m);
}

// The cube has sides of length 1 around the origin, so its size and place on screen come from m
// and the window's transform.
void unitCube(GraphicsWindow* gw, const Matrix3& m = Matrix3()) {
    boxEdges(gw, Point3(-0.5f, -0.5f, -0.5f), Point3(0.5f, 0.5f, 0.5f), m);
}

// Each axis runs from -25 to 25. The arrow head is two strokes in the xz plane, from x = -5 and x
// = 5 at z = 17.5 up to the tip at z = 25.
void centreFrame(GraphicsWindow* gw, const Matrix3& m = Matrix3()) {
    for (int axis = 0; axis < 3; ++axis) {
        Point3 a, b;
        a[axis] = -kAxisHalf;
        b[axis] = kAxisHalf;
        line(gw, a, b, m);
    }
    Point3 tip(0.0f, 0.0f, kAxisHalf);
    line(gw, Point3(-kArrowWidth, 0.0f, kArrowBase), tip, m);
    line(gw, Point3(kArrowWidth, 0.0f, kArrowBase), tip, m);
}

Point3 times(const Point3& a, const Point3& b) {
    return Point3(a.x * b.x, a.y * b.y, a.z * b.z);
}

// The stretched box of the lattice.
void latticeBox(GraphicsWindow* gw, ShatterHandle& h) {
    Box3 box = lattice::GetVertBox(h);
    Point3 s = lattice::GetStretch(h);
    boxEdges(gw, times(box.pmin, s), times(box.pmax, s));
}

// The cells of the lattice: the tetrahedral grid's sides, or the Voronoi seeds and cell sides.
void latticeCells(GraphicsWindow* gw, ShatterHandle& h, const Point3& gizmoColor) {
    std::vector<Point3> pts;
    if (lattice::GetType(h) == kFragmentTetra) {
        for (int i = 0; i < lattice::GetNumTetraCells(h); ++i)
            if (lattice::GetTetracellPoints(h, i, pts) && !pts.empty())
                gw->polyline(static_cast<int>(pts.size()), pts.data(), nullptr, FALSE, nullptr);
        return;
    }
    if (lattice::GetType(h) != kFragmentVoronoi)
        return;
    gw->setColor(LINE_COLOR, kSeedColor);
    for (int i = 0; i < lattice::GetNumVoroPoints(h); ++i) {
        Point3 p = lattice::GetVoroPoint(h, i);
        gw->marker(&p, DOT_MRKR);
    }
    // The seeds changed the line colour; it is put back for the cell sides and for whatever the
    // caller draws afterwards, such as the clusters cube at the centre level.
    gw->setColor(LINE_COLOR, gizmoColor);
    Point3 s = lattice::GetStretch(h);
    for (int c = 0; c < lattice::GetNumVoroCells(h); ++c)
        for (int side = 0; side < lattice::GetNumVorocellSides(h, c); ++side) {
            pts.clear();
            if (!lattice::GetVorocellPoints(h, c, side, pts) || pts.empty())
                continue;
            // Repeating the first point closes the outline, so a side with four corners is drawn
            // through five points. This comes before the stretch so that the copy is scaled with
            // the rest.
            pts.push_back(pts.front());
            for (Point3& p : pts)
                p = times(p, s);
            gw->polyline(static_cast<int>(pts.size()), pts.data(), nullptr, FALSE, nullptr);
        }
}

// The points pass through m and then the window's transform. They are in the space of the clusters
// gizmo, so a caller that has set another gizmo's transform passes the matrix that leads from one
// to the other.
void pointCloud(GraphicsWindow* gw, ShatterHandle& h, const Matrix3& m = Matrix3()) {
    std::vector<Point3> pts;
    if (!api::IKXCluster::GetPCloud(h, pts))
        return;
    for (Point3 p : pts) {
        p = m.PointTransform(p);
        gw->marker(&p, DIAMOND_MRKR);
    }
}

}  // namespace

int KalvexShatter::Display(TimeValue t, INode* inode, ViewExp* vpt, int flags) {
    ModContext* mc = contextOf(inode);
    return mc ? Display(t, inode, vpt, flags, mc) : 0;
}

// The level-1 frame: the lattice gizmo's place and scale, turned like the centre for the radial
// source.
Matrix3 KalvexShatter::latticeFrame(TimeValue t, INode* inode, ModContext* mc) {
    int fragmentType = pblock->GetInt(kFragmentType, 0);
    int voronoiType = pblock->GetInt(kVoronoiType, 0);
    Control* lat = Gizmo(kRefLatticeGizmo);
    // The tetrahedral grid and the Voronoi types from irregular to uniform, radial excepted, take
    // the lattice gizmo alone. For the radial type the centre fills the two places before the
    // last, while the lattice gizmo stays last in both calls.
    if (fragmentType == kFragmentTetra ||
        (fragmentType == kFragmentVoronoi && voronoiType != kVoronoiRadial &&
         voronoiType >= kVoronoiIrregular && voronoiType <= kVoronoiUniform))
        return GizmoWorldTM(t, inode, mc, nullptr, lat, nullptr, lat);
    if (fragmentType == kFragmentVoronoi && voronoiType == kVoronoiRadial) {
        Control* centre = Gizmo(kRefCenterGizmo);
        return GizmoWorldTM(t, inode, mc, nullptr, centre, centre, lat);
    }
    // Whatever is left gets a frame that no gizmo moves.
    return GizmoWorldTM(t, inode, mc, nullptr);
}

int KalvexShatter::Display(TimeValue t, INode* inode, ViewExp* vpt, int, ModContext* mc) {
    GraphicsWindow* gw = vpt ? vpt->getGW() : nullptr;
    if (!ip || !ShatterData(mc) || !gw || !pblock)
        return 0;
    int fragmentType = pblock->GetInt(kFragmentType, 0);
    int voronoiType = pblock->GetInt(kVoronoiType, 0);
    // Points placed in the world follow the node: a moved node is fractured again.
    if (subObjectLevel == 0 && fragmentType == kFragmentVoronoi &&
        (voronoiType == kVoronoiCustom || voronoiType == kVoronoiObjects)) {
        // The check covers just the context being drawn. When it reports a moved node, the
        // notification tells the dependents that the result is out of date, and this call still
        // goes on to draw.
        UpdateShatterControls c(kControlObjectTM, t, this, inode);
        c.proc(mc);
        if (c.objectTMChanged)
            NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    }
    return drawLevel(t, inode, gw, mc) ? 1 : 0;
}

int KalvexShatter::HitTest(TimeValue t, INode* inode, int type, int crossing, int flags, IPoint2* p,
                           ViewExp* vpt) {
    return HitTest(t, inode, type, crossing, flags, p, vpt, contextOf(inode));
}

// A gizmo is hit where the lines and markers of its level pass under the pick region.
int KalvexShatter::HitTest(TimeValue t, INode* inode, int type, int crossing, int, IPoint2* p,
                           ViewExp* vpt, ModContext* mc) {
    GraphicsWindow* gw = vpt ? vpt->getGW() : nullptr;
    if (!ip || !ShatterData(mc) || !gw || !pblock || !p)
        return FALSE;
    HitRegion hr;
    MakeHitRegion(hr, type, crossing, kHitMargin, p);
    gw->setHitRegion(&hr);
    DWORD limits = gw->getRndLimits();
    // In pick mode drawing is tested against the hit region instead of being shown. The region,
    // the mode and the cleared hit code have to be in place before drawLevel, and the old limits
    // come back before either return, or later drawing in this window would still be picking.
    gw->setRndLimits(limits | GW_PICK);
    gw->clearHitCode();
    bool drawn = drawLevel(t, inode, gw, mc);
    bool hit = drawn && gw->checkHitCode();
    gw->setRndLimits(limits);
    if (!hit)
        return FALSE;
    LogHit(vpt, inode, mc, static_cast<DWORD>(gw->getHitDistance()), 0);
    return TRUE;
}

void KalvexShatter::GetWorldBoundBox(TimeValue t, INode* inode, ViewExp* vpt, Box3& box) {
    GetWorldBoundBox(t, inode, vpt, box, contextOf(inode));
}

// The box of what the current level draws, in world space.
void KalvexShatter::GetWorldBoundBox(TimeValue t, INode* inode, ViewExp*, Box3& box,
                                     ModContext* mc) {
    // The box starts empty and stays so when the modifier is not being edited or the level draws
    // nothing.
    box.Init();
    if (!ip || !ShatterData(mc) || !pblock)
        return;
    GraphicsWindow scratch;
    if (!drawLevel(t, inode, &scratch, mc))
        return;
    for (const DrawnLine& l : scratch.lines()) {
        box += l.a;
        box += l.b;
    }
    for (const DrawnMarker& m : scratch.markers())
        box += m.p;
}

ModContext* KalvexShatter::contextOf(INode* inode) {
    // One modifier can sit on several nodes, each with its own context. The two lists run in
    // parallel, so the index of the node is also that of its context; a node the modifier is not
    // applied to gives null.
    ModContextList list;
    INodeTab nodes;
    GetModContexts(this, list, nodes);
    for (size_t i = 0; i < list.size(); ++i)
        if (nodes[i] == inode)
            return list[i];
    return nullptr;
}

bool KalvexShatter::drawLevel(TimeValue t, INode* inode, GraphicsWindow* gw, ModContext* mc) {
    // The callers have already checked that the context has shatter data and that the parameter
    // block exists; neither is tested again here.
    ShatterHandle& h = ShatterData(mc)->engine;
    Point3 gizmoColor = colorOf(GetUIColor(kColorGizmos));
    gw->setColor(LINE_COLOR, gizmoColor);
    int fragmentType = pblock->GetInt(kFragmentType, 0);
    int voronoiType = pblock->GetInt(kVoronoiType, 0);
    // Level 0 is the modifier itself, and the other levels are the reference numbers of the
    // gizmos. Each case sets the window's transform before drawing, because its shapes are given
    // in that frame's coordinates.
    switch (subObjectLevel) {
        case 0: {
            gw->setTransform(GizmoWorldTM(t, inode, mc, Gizmo(kRefLatticeGizmo)));
            latticeBox(gw, h);
            break;
        }
        case kRefLatticeGizmo:
            gw->setTransform(latticeFrame(t, inode, mc));
            latticeCells(gw, h, gizmoColor);
            break;
        case kRefMappingGizmo: {
            gw->setTransform(GizmoWorldTM(t, inode, mc, Gizmo(kRefMappingGizmo)));
            Point3 w = lattice::GetWidth(h);
            // Picks the widest axis, the earlier one on a tie, and draws a cube with that side:
            // widths of 4, 10 and 6 give axis 1 and a cube from -5 to 5.
            int m = w.x >= w.y ? (w.x >= w.z ? 0 : 2) : (w.y >= w.z ? 1 : 2);
            float half = w[m] * 0.5f;
            boxEdges(gw, Point3(-half, -half, -half), Point3(half, half, half));
            break;
        }
        case kRefDamageGizmo:
            gw->setTransform(GizmoWorldTM(t, inode, mc, Gizmo(kRefDamageGizmo)));
            unitCube(gw);
            break;
        case kRefClustersGizmo: {
            gw->setTransform(GizmoWorldTM(t, inode, mc, Gizmo(kRefClustersGizmo)));
            unitCube(gw);
            // The window already applies the clusters gizmo, so the centre's matrix is taken
            // relative to it. With the centre at x = 30 and the clusters gizmo at x = 10, both
            // unturned, the frame is drawn at x = 20 within the gizmo's space.
            Matrix3 m = MatrixValue(Gizmo(kRefCenterGizmo), t, CTRL_ABSOLUTE) *
                        Inverse(MatrixValue(Gizmo(kRefClustersGizmo), t, CTRL_ABSOLUTE));
            centreFrame(gw, m);
            pointCloud(gw, h);
            break;
        }
        case kRefCenterGizmo: {
            Matrix3 centreTM = GizmoWorldTM(t, inode, mc, Gizmo(kRefCenterGizmo));
            gw->setTransform(centreTM);
            centreFrame(gw);
            bool clustersOn = pblock->GetInt(kClustersGo, 0) != 0;
            bool latticeOn = fragmentType == kFragmentVoronoi && voronoiType >= kVoronoiIrregular &&
                             voronoiType <= kVoronoiRadial;
            if (latticeOn) {
                gw->setTransform(latticeFrame(t, inode, mc));
                latticeCells(gw, h, gizmoColor);
            }
            if (clustersOn) {
                // Drawing the lattice has moved the window to another frame, so the centre's
                // transform is set again before the clusters are drawn relative to it.
                gw->setTransform(centreTM);
                // The reverse of the matrix at the clusters level: it takes the cube and the point
                // cloud from the space of the clusters gizmo into that of the centre.
                Matrix3 n = MatrixValue(Gizmo(kRefClustersGizmo), t, CTRL_ABSOLUTE) *
                            Inverse(MatrixValue(Gizmo(kRefCenterGizmo), t, CTRL_ABSOLUTE));
                unitCube(gw, n);
                pointCloud(gw, h, n);
            }
            break;
        }
        case kRefMapGizmo: {
            gw->setTransform(GizmoWorldTM(t, inode, mc, Gizmo(kRefMapGizmo)));
            Box3 box = lattice::GetVertBox(h);
            // The map gizmo is a flat rectangle halfway up the lattice box: a box from z = 2 to z
            // = 10 puts it at 6.
            float z = box.pmin.z + (box.pmax.z - box.pmin.z) * 0.5f;
            // Read with ys, these points form a single stroke: the first five close the rectangle,
            // the sixth crosses to the opposite corner, the seventh goes back along the upper
            // edge, and the eighth draws the other diagonal.
            const float xs[] = {box.pmin.x, box.pmin.x, box.pmax.x, box.pmax.x,
                                box.pmin.x, box.pmax.x, box.pmin.x, box.pmax.x};
            const float ys[] = {box.pmin.y, box.pmax.y, box.pmax.y, box.pmin.y,
                                box.pmin.y, box.pmax.y, box.pmax.y, box.pmin.y};
            Point3 pts[8];
            for (int k = 0; k < 8; ++k)
                pts[k] = Point3(xs[k], ys[k], z);
            gw->polyline(8, pts, nullptr, FALSE, nullptr);
            break;
        }
        default:
            // A level without a gizmo draws nothing; HitTest then reports no hit and the bounding
            // box stays empty.
            return false;
    }
    return true;
}
