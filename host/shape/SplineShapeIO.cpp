#include <vector>

#include "host/scene/Chunks.h"
#include "host/scene/ClassDirectory.h"
#include "host/shape/SplineShape.h"

// A shape is saved as one chunk per spline: its kinds, whether it closes and its knots.
namespace {

constexpr USHORT kSplineChunk = 0x0500;

struct SavedSplineHeader {
    int32_t knotType, lineType, closed, knots;
};

struct SavedKnot {
    int32_t type, lineType;
    Point3 p, in, out;
};

// Lets a saved scene make editable splines again.
class SplineShapeClassDesc : public ClassDesc {
public:
    SplineShapeClassDesc() { ClassDirectory::Get().Add(this); }
    int IsPublic() override { return 0; }
    void* Create(BOOL) override { return new SplineShape(); }
    const MCHAR* ClassName() override { return L"Editable Spline"; }
    SClass_ID SuperClassID() override { return SHAPE_CLASS_ID; }
    Class_ID ClassID() override { return SPLINESHAPE_CLASS_ID; }
    const MCHAR* Category() override { return L""; }
    const MCHAR* InternalName() override { return L"Editable Spline"; }
};

SplineShapeClassDesc g_splineShapeClass;

bool validType(int32_t type, int32_t lineType) {
    return type >= KTYPE_AUTO && type <= KTYPE_BEZIER_CORNER &&
           (lineType == LTYPE_CURVE || lineType == LTYPE_LINE);
}

bool loadSpline(ILoad* iload, BezierShape& shape) {
    SavedSplineHeader h{};
    if (iload->Read(&h, sizeof h, nullptr) != IO_OK || !validType(h.knotType, h.lineType) ||
        h.knots < 0 || static_cast<ULONG>(h.knots) > iload->CurChunkLength() / sizeof(SavedKnot))
        return false;
    std::vector<SavedKnot> knots(static_cast<size_t>(h.knots));
    if (iload->Read(knots.data(), static_cast<ULONG>(knots.size() * sizeof(SavedKnot)), nullptr) !=
        IO_OK)
        return false;
    Spline3D* spline = shape.NewSpline(h.knotType, h.lineType);
    spline->SetClosed(h.closed);
    for (const SavedKnot& k : knots) {
        if (!validType(k.type, k.lineType))
            return false;
        spline->AddKnot(SplineKnot(k.type, k.lineType, k.p, k.in, k.out));
    }
    spline->ComputeBezPoints();
    return true;
}

}  // namespace

IOResult SplineShape::Save(ISave* isave) {
    for (int i = 0; i < shape.SplineCount(); ++i) {
        const Spline3D& s = *shape.GetSpline(i);
        isave->BeginChunk(kSplineChunk);
        SavedSplineHeader h{s.KnotType(), s.LineType(), s.Closed(), s.KnotCount()};
        isave->Write(&h, sizeof h, nullptr);
        for (int k = 0; k < s.KnotCount(); ++k) {
            const SplineKnot& knot = s.GetKnot(k);
            SavedKnot saved{knot.Ktype(), knot.Ltype(), knot.Knot(), knot.InVec(), knot.OutVec()};
            isave->Write(&saved, sizeof saved, nullptr);
        }
        isave->EndChunk();
    }
    return IO_OK;
}

IOResult SplineShape::Load(ILoad* iload) {
    BezierShape loaded;
    IOResult res;
    while ((res = iload->OpenChunk()) == IO_OK) {
        if (iload->CurChunkID() == kSplineChunk && !loadSpline(iload, loaded))
            return IO_ERROR;
        iload->CloseChunk();
    }
    if (res == IO_ERROR)
        return IO_ERROR;
    shape = loaded;
    shape.InvalidateGeomCache();
    return IO_OK;
}
