#include <cmath>

#include "host/poly/PolyObject.h"
#include "plugins/cracks/KXCracksMod.h"

// The evaluation: the input as a poly mesh, the cracks opened in it, a triangle object out.
namespace {

// The sub-object level, and its display flags, that each stack selection hands up.
struct LevelOut {
    DWORD selLevel, dispFlags;
};

LevelOut levelFor(int stackSelection) {
    switch (stackSelection) {
        case kSelVertex:
            return {MESH_VERTEX, DISP_VERTTICKS | DISP_SELVERTS};
        case kSelEdge:
            return {MESH_EDGE, DISP_SELEDGES};
        case kSelPolygon:
            return {MESH_FACE, DISP_SELFACES};
        default:
            return {MESH_OBJECT, 0};
    }
}

// Probability is given in percent.
constexpr float kPerPercent = 0.01f;

template <class T>
T read(IParamBlock2* pb, ParamID id, TimeValue t, Interval& valid) {
    T v{};
    pb->GetValue(id, t, v, valid);
    return v;
}

// The input as a poly object to work on and a triangle object to hand up, each the input itself
// when it is of that class already. A poly object made here is deleted with the work.
struct WorkObjects {
    Object* in = nullptr;
    PolyObject* poly = nullptr;
    TriObject* tri = nullptr;

    WorkObjects(TimeValue t, Object* input) : in(input) {
        poly = in->ClassID() == POLYOBJ_CLASS_ID
                   ? static_cast<PolyObject*>(in)
                   : dynamic_cast<PolyObject*>(in->ConvertToType(t, POLYOBJ_CLASS_ID));
        // Made from the input as it came, before any change.
        if (poly)
            tri = in->ClassID() == TRIOBJ_CLASS_ID
                      ? static_cast<TriObject*>(in)
                      : dynamic_cast<TriObject*>(poly->ConvertToType(t, TRIOBJ_CLASS_ID));
    }
    ~WorkObjects() {
        if (poly && poly != in)
            poly->DeleteThis();
    }
    WorkObjects(const WorkObjects&) = delete;
    WorkObjects& operator=(const WorkObjects&) = delete;
};

kxCracksData& dataOf(ModContext& mc) {
    auto* data = dynamic_cast<kxCracksData*>(mc.localData);
    if (!data) {
        delete mc.localData;
        mc.localData = data = new kxCracksData();
    }
    return *data;
}

// The face data are kept while the input's validity holds and its counts stay the same.
void refreshCache(kxCracksData& data, const MNMesh& mesh, TimeValue t, const Interval& inputValid) {
    if (data.valid.InInterval(t) && !data.cache.Matches(mesh))
        data.valid.SetEmpty();
    if (!data.valid.InInterval(t)) {
        data.cache.Fill(mesh);
        data.valid = inputValid;
    }
}

// The level travels with the mesh, so the modifiers above see the selection it stands for.
void handUp(const MNMesh& mesh, int stackSelection, TriObject& tri) {
    Mesh& out = tri.GetMesh();
    mesh.OutToTri(out);
    LevelOut level = levelFor(stackSelection);
    out.selLevel = level.selLevel;
    out.dispFlags = level.dispFlags;
}

}  // namespace

cracks::CrackSettings kxCracks_mod::readSettings(TimeValue t, ModContext& mc, Interval& valid,
                                                 int& stackSelection) {
    cracks::CrackSettings s;
    if (centerControl) {
        Point3 ignore;
        centerControl->GetValue(t, &ignore, valid);
    }
    s.radius = read<float>(pblock, kRadius, t, valid);
    s.seed = read<int>(pblock, kSeed, t, valid);
    s.keep = 1.0f - read<float>(pblock, kProbability, t, valid) * kPerPercent;
    float threshold = read<float>(pblock, kThreshold, t, valid);
    s.thresholdSq = threshold * threshold;
    s.useThreshold = read<int>(pblock, kUseThreshold, t, valid) != 0;
    s.opposite = read<int>(pblock, kOpposite, t, valid) != 0;
    s.weld = read<int>(pblock, kWeld, t, valid) != 0;
    s.hideEdges = read<int>(pblock, kHideEdges, t, valid) != 0;
    s.weldThreshold = read<float>(pblock, kWeldThreshold, t, valid);
    stackSelection = read<int>(pblock, kStackSelection, t, valid);
    s.angleLimit = 1.0f - std::cos(read<float>(pblock, kFilterAngle, t, valid));
    s.useFaceArea = read<int>(pblock, kUseFaceArea, t, valid) != 0;
    s.areaLimit = 2.0f * read<float>(pblock, kFaceArea, t, valid);
    s.centre = CompMatrix(t, nullptr, &mc);
    s.centreInverse = Inverse(s.centre);
    return s;
}

void kxCracks_mod::ModifyObject(TimeValue t, ModContext& mc, ObjectState* os, INode*) {
    Object* in = os ? os->obj : nullptr;
    if (!in || !pblock || !in->CanConvertToType(POLYOBJ_CLASS_ID))
        return;
    // The stack narrows the result's validity by LocalValidity, which reads the same values, and
    // by the input's own.
    Interval valid = FOREVER;
    int stackSelection = kSelPolygon;
    cracks::CrackSettings settings = readSettings(t, mc, valid, stackSelection);
    // The host keeps one validity for all of an object's channels.
    Interval inputValid = in->ObjectValidity(t);

    WorkObjects work(t, in);
    if (!work.tri)
        return;
    kxCracksData& data = dataOf(mc);
    MNMesh& mesh = work.poly->GetMesh();
    refreshCache(data, mesh, t, inputValid);
    cracks::GenerateCracks(mesh, settings, data.cache);
    handUp(mesh, stackSelection, *work.tri);
    if (work.tri != in)
        os->obj = work.tri;
}
