/*
 * Serves script calls: it writes the custom point cloud, reads cloud points back in world space,
 * and splits a node's mesh into one node per element. Two descriptors declare the functions and
 * their parameter types; the matching _dispatch_fn unpacks the arguments by position, calls the
 * worker method and stores what it returns. The parameter order in a descriptor and the indices in
 * its dispatch must therefore agree. The workers reject unusable input by throwing MAXException
 * with one of the messages below.
 */
#include "plugins/shatter/ShatterScript.h"

#include "host/geom/Decompose.h"
#include "host/mesh/MeshDelta.h"
#include "host/mesh/MeshElements.h"
#include "host/scene/ModContexts.h"
#include "plugins/shatter/KalvexShatter.h"
#include "plugins/shatter/ShatterExplode.h"
#include "plugins/shatter/ShatterModData.h"
#include "resources/shatter/ShatterIds.h"

using namespace Kalvex::Shatter;
namespace lattice = Kalvex::IKXShatter::IKXLattice;
namespace params = Kalvex::IKXShatter::IKXParams;

namespace {

constexpr const MCHAR* kMsgNotPointCloud =
    L"The appropriate fragment type is not selected. Select PointCloud type.";
constexpr const MCHAR* kMsgNotCustom =
    L"The appropriate point cloud type is not selected. Select Custom type.";
constexpr const MCHAR* kMsgNoPoints = L"Number of points less than 1 or pointsArray is undefined.";
constexpr const MCHAR* kMsgNotEditing =
    L"There is no interface pointer. Reason: shatter is not being edited at this moment.";
constexpr const MCHAR* kMsgNullNode = L"The specified node value cannot be null or undefined.";
constexpr const MCHAR* kMsgNotTriObject =
    L"The specified node value cannot be converted to TriObject.";

// As a mixin this interface belongs to a modifier instance, so its functions act on that
// modifier's own parameter block and applications.
FPInterfaceDesc g_mixinDesc{KALVEX_SHATTER_INTERFACE_ID,
                            L"IKXShatter",
                            nullptr,
                            FP_MIXIN,
                            {{FPKalvexShatter::kSetPC,
                              L"SetPC",
                              L"Set point cloud points of custom type in world space",
                              TYPE_bool,
                              {{L"points", TYPE_POINT3_TAB_BR}, {L"keep", TYPE_FP_BOOL}}},
                             {FPKalvexShatter::kGetPC,
                              L"GetPC",
                              L"Get point cloud points in world space",
                              TYPE_VALUE,
                              {{L"node", TYPE_FP_INODE}}}}};

FPInterfaceDesc g_externalDesc{
    KXEXTERNAL_INTERFACE_ID,
    L"KXExternal",
    nullptr,
    0,
    {{KXExternalFuncImp::kExplodeToElements,
      L"explodeToElements",
      L"Creates a node for each element of object mesh",
      TYPE_VALUE,
      {{L"node", TYPE_FP_INODE}, {L"delete_orig", TYPE_FP_BOOL}, {L"suffix", TYPE_FP_STRING}}}}};

// The constructor registers the interface, so this must stay below g_externalDesc: objects of one
// source file are constructed in order, and the descriptor then exists before registration and
// outlives it.
KXExternalFuncImp g_external;

// The lattice gizmo without its rotation: its place and its scale.
Matrix3 placeAndScale(const Matrix3& b) {
    // Only the scale factors and the translation survive. A matrix that doubles x, turns 90
    // degrees about z and moves to (5,0,0) takes (1,0,0) to (5,2,0); the result here takes it to
    // (7,0,0).
    AffineParts parts;
    decomp_affine(b, &parts);
    Matrix3 out = ScaleMatrix(parts.k);
    out.SetTrans(b.GetTrans());
    return out;
}

}  // namespace

FPInterfaceDesc* FPKalvexShatter::GetDesc() {
    g_mixinDesc.cd = GetKalvexShatterDesc();
    return &g_mixinDesc;
}

FPStatus FPKalvexShatter::_dispatch_fn(FunctionID fid, TimeValue t, FPValue& result, FPParams* p) {
    switch (fid) {
        case kSetPC: {
            // An undefined array becomes null, which SetPC turns into its own message.
            FPValue& points = p->params[0];
            result.type = TYPE_bool;
            result.b = SetPC(points.undefined ? nullptr : points.points, p->params[1].b, t);
            return FPS_OK;
        }
        case kGetPC:
            result.type = TYPE_VALUE;
            result.v = GetPC(p->params[0].undefined ? nullptr : p->params[0].n, t);
            return FPS_OK;
        default:
            return FPS_NO_SUCH_FUNCTION;
    }
}

// The checks all come before the first write, so a rejected call leaves the block as it was. With
// keep, new points follow the stored ones: 3 stored and 2 new give base 3 and n 5, with index 3
// written in the loop and index 4 last. Without keep, base is 0 and the tables shrink or grow to
// the new count.
bool KalvexShatter::SetPC(std::vector<Point3>* points, BOOL keep, TimeValue t) {
    if (pblock->GetInt(kFragmentType, 0) != kFragmentVoronoi)
        throw MAXException(kMsgNotPointCloud, 0);
    if (pblock->GetInt(kVoronoiType, 0) != kVoronoiCustom)
        throw MAXException(kMsgNotCustom, 0);
    int base = keep ? pblock->Count(kVoronoiCustomPoints) : 0;
    if (!points || points->empty())
        throw MAXException(kMsgNoPoints, 0);
    int count = static_cast<int>(points->size());
    int n = base + count;
    // Nothing may return between here and the matching TRUE, or the block would stay silent. The
    // point and selection tables are resized together, so each point has its selection flag.
    pblock->EnableNotifications(FALSE);
    pblock->SetCount(kVoronoiCustomPoints, n);
    pblock->SetCount(kVoronoiCustomSelection, n);
    for (int i = 0; i < count - 1; ++i) {
        pblock->SetValue(kVoronoiCustomPoints, t, (*points)[i], base + i);
        pblock->SetValue(kVoronoiCustomSelection, t, FALSE, base + i);
    }
    // The last flag is written while notifications are still off, leaving the last point as the
    // one write that announces the change.
    pblock->SetValue(kVoronoiCustomSelection, t, FALSE, n - 1);
    pblock->EnableNotifications(TRUE);
    // The last point goes with notifications on: one change for the whole table.
    return pblock->SetValue(kVoronoiCustomPoints, t, points->back(), n - 1) != FALSE;
}

// A null node gathers the points of every application; a given node stops at its first match. A
// node that does not carry the modifier yields an empty array, not an error.
ValuePtr KalvexShatter::GetPC(INode* node, TimeValue t) {
    if (!ip)
        throw MAXException(kMsgNotEditing, 0);
    if (pblock->GetInt(kFragmentType, 0) != kFragmentVoronoi)
        throw MAXException(kMsgNotPointCloud, 0);
    ModContextList list;
    INodeTab nodes;
    GetModContexts(this, list, nodes);
    std::vector<KXShatterModData*> used;
    for (size_t i = 0; i < list.size(); ++i) {
        if (node && nodes[i] != node)
            continue;
        if (KXShatterModData* data = ShatterData(list[i]))
            used.push_back(data);
        if (node)
            break;
    }
    size_t total = 0;
    for (KXShatterModData* d : used)
        total += static_cast<size_t>(lattice::GetNumVoroPoints(d->engine));
    auto result = std::make_shared<Array>(total);
    for (KXShatterModData* d : used) {
        std::vector<Point3> points;
        lattice::GetVoroPoints(d->engine, points);
        Matrix3 a, b;
        Interval none = NEVER;
        params::getParam<Matrix3>(d->engine, kParamObjectTM, t, a, none, 0);
        params::getParam<Matrix3>(d->engine, kParamLatticeGizmoTM, t, b, none, 0);
        // Points are row vectors, so the left factor acts first. If a moves by (1,0,0) and b
        // doubles and moves by (5,0,0), the origin goes to (1,0,0) and then (7,0,0); swapped
        // factors would give (6,0,0).
        Matrix3 w = a * placeAndScale(b);
        for (const Point3& p : points)
            result->append(std::make_shared<Point3Value>(w.PointTransform(p)));
    }
    return result;
}

KXExternalFuncImp::KXExternalFuncImp() {
    RegisterStaticInterface(this);
}

KXExternalFuncImp::~KXExternalFuncImp() {
    UnregisterStaticInterface(this);
}

FPInterfaceDesc* KXExternalFuncImp::GetDesc() {
    g_externalDesc.cd = GetKalvexShatterDesc();
    return &g_externalDesc;
}

FPStatus KXExternalFuncImp::_dispatch_fn(FunctionID fid, TimeValue t, FPValue& result,
                                         FPParams* p) {
    if (fid != kExplodeToElements)
        return FPS_NO_SUCH_FUNCTION;
    INode* node = p->params[0].undefined ? nullptr : p->params[0].n;
    MSTR suffix(p->params[2].s);
    result.type = TYPE_VALUE;
    result.v = explodeToElements(node, p->params[1].b ? TRUE : FALSE, suffix, t);
    return FPS_OK;
}

ValuePtr KXExternalFuncImp::explodeToElements(INode* node, BOOL deleteOrig, const MSTR& suffix,
                                              TimeValue t) {
    if (!node)
        throw MAXException(kMsgNullNode, 0);
    auto result = std::make_shared<Array>();
    ObjectState os = node->EvalWorldState(t);
    // Conversion may hand back os.obj itself or a new object. Only a new one belongs to this
    // method, which is why the two pointers are compared at the end.
    Object* converted = os.obj && os.obj->CanConvertToType(TRIOBJ_CLASS_ID)
                            ? os.obj->ConvertToType(t, TRIOBJ_CLASS_ID)
                            : nullptr;
    auto* tri = dynamic_cast<TriObject*>(converted);
    if (!tri)
        throw MAXException(kMsgNotTriObject, 0);
    Mesh& mesh = tri->mesh;
    Matrix3 objTM = node->GetObjectTM(t);
    BitArray done(mesh.getNumFaces());
    INodeTab made;
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        if (done[f])
            continue;
        // The faces newly marked in done form the element. With two boxes of 12 faces, f = 0 marks
        // 0 to 11, and f = 12 then yields 12 to 23 alone.
        BitArray before = done;
        ElementFromFace(mesh, f, done);
        BitArray elem(mesh.getNumFaces());
        for (int k = 0; k < mesh.getNumFaces(); ++k)
            if (done[k] && !before[k])
                elem.Set(k);
        TriObject* obj = CreateNewTriObject();
        if (!obj)
            continue;
        // The delta is a temporary that is never applied to mesh, so the source keeps its faces
        // and the indices in done stay valid.
        MeshDelta().Detach(mesh, &obj->mesh, elem, TRUE, FALSE, FALSE);
        // Until a node is created for it, obj is owned here, so both early exits must delete it.
        if (obj->mesh.getNumFaces() < 1 || obj->mesh.getNumVerts() < 3) {
            obj->DeleteThis();
            continue;
        }
        INode* piece = GetCOREInterface()->CreateObjectNode(obj);
        if (!piece) {
            obj->DeleteThis();
            continue;
        }
        made.push_back(piece);
        PlacePiece(obj, piece, objTM, t);
    }
    // Needs the source node alive, so it comes before the deletion below.
    TakeOverSource(made, node, suffix);
    for (INode* n : made)
        result->append(MAXNode::intern(n));
    // Waits until the loop is over, because mesh refers into the converted object.
    if (converted != os.obj)
        converted->DeleteThis();
    // The source is deleted only when pieces stand in for it: a mesh without faces keeps it.
    if (deleteOrig && !made.empty()) {
        // Deletes without a redraw; selecting the pieces redraws once for both steps.
        GetCOREInterface()->DeleteNode(node, FALSE);
        SelectNodeTab(made, TRUE, TRUE);
    }
    return result;
}
