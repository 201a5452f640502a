#include "host/scene/Chunks.h"
#include "host/scene/ClassDirectory.h"
#include "host/scene/Modifier.h"

namespace {

constexpr USHORT kModContextChunk = 0x0620;
constexpr Class_ID DERIVOB_CLASS_ID{0x2, 0};

class DerivedClassDesc : public ClassDesc {
public:
    int IsPublic() override { return 0; }
    void* Create(BOOL) override { return CreateDerivedObject(); }
    const MCHAR* ClassName() override { return L"Derived Object"; }
    SClass_ID SuperClassID() override { return GEOMOBJECT_CLASS_ID; }
    Class_ID ClassID() override { return DERIVOB_CLASS_ID; }
    const MCHAR* Category() override { return L""; }
    const MCHAR* InternalName() override { return L"Derived Object"; }
};

DerivedClassDesc g_derivedClass;
[[maybe_unused]] const bool g_registered = (ClassDirectory::Get().Add(&g_derivedClass), true);

// A mod context's placement: a flag for each part, then the part.
void writeContext(ISave* isave, const ModContext& mc) {
    int hasTm = mc.tm ? 1 : 0, hasBox = mc.box ? 1 : 0;
    isave->Write(&hasTm, sizeof hasTm, nullptr);
    for (int r = 0; hasTm && r < 4; ++r) {
        Point3 row = mc.tm->GetRow(r);
        isave->Write(&row, sizeof row, nullptr);
    }
    isave->Write(&hasBox, sizeof hasBox, nullptr);
    if (hasBox) {
        isave->Write(&mc.box->pmin, sizeof(Point3), nullptr);
        isave->Write(&mc.box->pmax, sizeof(Point3), nullptr);
    }
}

bool readContext(ILoad* iload, ModContext& mc) {
    int hasTm = 0, hasBox = 0;
    if (iload->Read(&hasTm, sizeof hasTm, nullptr) != IO_OK)
        return false;
    if (hasTm) {
        mc.tm = new Matrix3();
        for (int r = 0; r < 4; ++r) {
            Point3 row;
            if (iload->Read(&row, sizeof row, nullptr) != IO_OK)
                return false;
            mc.tm->SetRow(r, row);
        }
    }
    if (iload->Read(&hasBox, sizeof hasBox, nullptr) != IO_OK)
        return false;
    if (hasBox) {
        mc.box = new Box3();
        if (iload->Read(&mc.box->pmin, sizeof(Point3), nullptr) != IO_OK ||
            iload->Read(&mc.box->pmax, sizeof(Point3), nullptr) != IO_OK)
            return false;
    }
    return true;
}

}  // namespace

ReferenceTarget* IDerivedObject::Clone(RemapDir& remap) {
    auto* copy = new IDerivedObject();
    copy->ReplaceReference(0, remap.CloneRef(base_));
    for (Entry& e : mods_) {
        copy->mods_.push_back(Entry{nullptr, std::make_unique<ModContext>(*e.mc)});
        copy->ReplaceReference(static_cast<int>(copy->mods_.size()), remap.CloneRef(e.mod));
    }
    BaseClone(this, copy, remap);
    return copy;
}

IOResult IDerivedObject::Save(ISave* isave) {
    for (Entry& e : mods_) {
        isave->BeginChunk(kModContextChunk);
        writeContext(isave, *e.mc);
        isave->EndChunk();
    }
    return IO_OK;
}

// The modifiers come back as references after every object is loaded.
IOResult IDerivedObject::Load(ILoad* iload) {
    IOResult res;
    while ((res = iload->OpenChunk()) == IO_OK) {
        bool ok = true;
        if (iload->CurChunkID() == kModContextChunk) {
            mods_.push_back(Entry{nullptr, std::make_unique<ModContext>()});
            ok = readContext(iload, *mods_.back().mc);
        }
        iload->CloseChunk();
        if (!ok)
            return IO_ERROR;
    }
    return res == IO_ERROR ? IO_ERROR : IO_OK;
}
