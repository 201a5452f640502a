/*
 * Draws, picks, snaps and measures the object from one mesh that is rebuilt out of the parameter
 * block. BuildDisplayMesh replaces displayMesh, and the drawing, picking, snapping and box methods
 * call it before they read the mesh. PrepareDisplay is the exception and hands on the mesh as it
 * stands.
 */
#include "host/scene/Interface.h"
#include "host/scene/Node.h"
#include "host/viewport/MeshDisplay.h"
#include "plugins/bomb/BombIcon.h"
#include "plugins/bomb/BombRange.h"
#include "plugins/bomb/KXBombObj.h"
#include "plugins/common/Colors.h"

namespace {

// An icon size of 20 gives a scale of 0.5.
constexpr float kIconScalePerSize = 0.025f;
constexpr float kRangeScalePerSize = 0.05f;  // the range parts' radius of 20 becomes the size
constexpr DWORD kWireLimits = GW_WIREFRAME | GW_EDGES_ONLY;
constexpr int kPickDistance = 4;
constexpr const MCHAR* kInvalidViewport = L"Invalid viewport!";

bool viewportOk(ViewExp* vpt, const char* function) {
    if (vpt && vpt->IsAlive())
        return true;
    assert1(__LINE__, kBombSourceFile, function, kInvalidViewport);
    return false;
}

}  // namespace

void kxBomb_obj::BuildDisplayMesh() {
    // The parameters are read at the host's current time, not at the time passed to the calling
    // method, which affects only the node transform.
    TimeValue t = GetCOREInterface()->GetTime();
    Interval valid = FOREVER;
    float iconSize = 0.0f, range = 0.0f, angle = 0.0f;
    int rangeType = 0, iconType = 0;
    pblock->GetValue(kBombIconSize, t, iconSize, valid);
    pblock->GetValue(kBombRange, t, range, valid);
    pblock->GetValue(kBombRangeType, t, rangeType, valid);
    pblock->GetValue(kBombIconType, t, iconType, valid);
    pblock->GetValue(kBombAngle, t, angle, valid);

    float iconScale = iconSize * kIconScalePerSize;
    // Unlimited range draws at the icon's size; Linear and Exponential draw alike.
    float s =
        rangeType != kRangeUnlimited ? range * kRangeScalePerSize : iconSize * kRangeScalePerSize;
    // AttachPart appends, so without this reset each rebuild would pile another copy onto the last
    // one.
    displayMesh = Mesh();

    Mesh icon;
    bomb::BuildIcon(icon, iconScale);
    // Stays empty for the planar icon, which then shows no range.
    Mesh rangePart;
    if (iconType == kIconSpherical)
        bomb::BuildSphereOrCone(rangePart, angle);
    else if (iconType == kIconCylindrical)
        bomb::BuildCylinder(rangePart);

    // The icon already carries its scale and goes in under the identity. The range parts are built
    // at radius 20 and scaled here: a range of 50 gives s = 2.5 and a radius of 50.
    bomb::AttachPart(displayMesh, icon, Matrix3());
    bomb::AttachPart(displayMesh, rangePart, ScaleMatrix(Point3(s, s, s)));
}

int kxBomb_obj::Display(TimeValue t, INode* inode, ViewExp* vpt, int) {
    if (!viewportOk(vpt, "kxBomb_obj::Display"))
        return 0;
    Point3 wire = kx::module::ColorOf(inode->GetWireColor());
    GraphicsWindow* gw = vpt->getGW();
    Material* mtl = gw->getMaterial();
    gw->setTransform(inode->GetObjectTM(t));
    // The window's limits are kept and put back after drawing, so the wireframe setting does not
    // leak into whatever is drawn next.
    DWORD limits = gw->getRndLimits();
    gw->setRndLimits(kWireLimits);
    // Selection takes precedence over the wire colour. An unselected node that is frozen or
    // dependent keeps the line colour the window already has.
    if (inode->Selected())
        gw->setColor(LINE_COLOR, kx::module::ColorOf(GetUIColor(COLOR_SELECTION)));
    else if (!inode->IsFrozen() && !inode->Dependent())
        gw->setColor(LINE_COLOR, wire);
    BuildDisplayMesh();
    RenderMesh(displayMesh, gw, mtl, nullptr, COMP_ALL, 1);
    gw->setRndLimits(limits);
    return 0;
}

int kxBomb_obj::HitTest(TimeValue t, INode* inode, int type, int crossing, int flags, IPoint2* p,
                        ViewExp* vpt) {
    if (!viewportOk(vpt, "kxBomb_obj::HitTest"))
        return 0;
    GraphicsWindow* gw = vpt->getGW();
    DWORD limits = gw->getRndLimits();
    gw->setRndLimits(kWireLimits);
    Material* mtl = gw->getMaterial();
    HitRegion region;
    // The region is built from the caller's screen points, with a tolerance of 4 for point picks.
    MakeHitRegion(region, type, crossing, kPickDistance, p);
    gw->setTransform(inode->GetObjectTM(t));
    BuildDisplayMesh();
    // Only the abort-on-hit bit is passed on; the other flags are masked out.
    int result = SelectMesh(displayMesh, gw, mtl, &region, flags & HIT_ABORTONHIT, 1);
    gw->setRndLimits(limits);
    return result;
}

void kxBomb_obj::Snap(TimeValue t, INode* inode, SnapInfo* snap, IPoint2* p, ViewExp* vpt) {
    if (!viewportOk(vpt, "kxBomb_obj::Snap"))
        return;
    Matrix3 tm = inode->GetObjectTM(t);
    GraphicsWindow* gw = vpt->getGW();
    // The window and SnapMesh must get the same matrix, so that snap points match what is on
    // screen.
    gw->setTransform(tm);
    BuildDisplayMesh();
    SnapMesh(displayMesh, gw, snap, p, tm);
}

void kxBomb_obj::GetWorldBoundBox(TimeValue t, INode* inode, ViewExp*, Box3& box) {
    if (!inode)
        return;
    // Rebuilding first keeps the box in line with the parameters even if nothing was drawn since
    // they changed.
    BuildDisplayMesh();
    Matrix3 tm = inode->GetNodeTM(t);
    box = displayMesh.getBoundingBox(&tm);
}

void kxBomb_obj::GetLocalBoundBox(TimeValue, INode* inode, ViewExp*, Box3& box) {
    if (!inode)
        return;
    BuildDisplayMesh();
    Matrix3 identity;
    box = displayMesh.getBoundingBox(&identity);
}

void kxBomb_obj::GetDeformBBox(TimeValue, Box3& box, Matrix3* tm, BOOL) {
    BuildDisplayMesh();
    // The caller's matrix goes straight through and may be null, its default; the selection
    // argument is ignored.
    box = displayMesh.getBoundingBox(tm);
}

unsigned long kxBomb_obj::GetObjectDisplayRequirement() const {
    // Asks the host for its legacy path, which draws through Display.
    return MaxSDK::Graphics::ObjectDisplayRequireLegacyDisplayMode;
}

// Uses what the last build left; the display mesh is not rebuilt here.
bool kxBomb_obj::PrepareDisplay(const MaxSDK::Graphics::UpdateDisplayContext& ctx) {
    MaxSDK::Graphics::GenerateMeshRenderItemsContext items;
    items.GenerateDefaultContext(ctx);
    // With no display interface on the mesh nothing is prepared, and the method still reports
    // success.
    if (auto* meshDisplay = MaxSDK::Graphics::GetMeshDisplayInterface(displayMesh))
        meshDisplay->PrepareDisplay(items);
    return true;
}
