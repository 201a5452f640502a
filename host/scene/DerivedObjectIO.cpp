/*
 * Saves and restores what each modifier application of a derived object has computed, and
 * registers the class so that the object can be created from its description. Save writes one
 * chunk per entry of mods_, in list order. Load appends entries in the order it meets the chunks,
 * each with a null modifier. Both sides share one record layout, so a field added to one must be
 * added to the other at the same place.
 */
#include "host/scene/Chunks.h"
#include "host/scene/ClassDirectory.h"
#include "host/scene/Modifier.h"

// A derived object saves one record per application of a modifier, bottom first: whether its
// mod context has a transform and a box, and their values. The modifiers themselves are its
// references, restored by the scene.
namespace {

constexpr USHORT kContextChunk = 0x0300;

class DerivedClassDesc : public ClassDesc {
public:
    int IsPublic() override { return 0; }
    void* Create(BOOL) override { return CreateDerivedObject(); }
    const MCHAR* ClassName() override { return L"Derived Object"; }
    SClass_ID SuperClassID() override { return GEOMOBJECT_CLASS_ID; }
    Class_ID ClassID() override { return DERIVEDOBJ_CLASS_ID; }
    const MCHAR* Category() override { return L""; }
    const MCHAR* InternalName() override { return L"DerivedObject"; }
};

DerivedClassDesc g_derivedClass;
// The descriptor is defined just above, so it is already constructed when its address is handed to
// the directory.
[[maybe_unused]] const bool g_registered = (ClassDirectory::Get().Add(&g_derivedClass), true);

using chunk::get;

}  // namespace

IOResult IDerivedObject::Save(ISave* isave) {
    for (const Entry& e : mods_) {
        isave->BeginChunk(kContextChunk);
        int hasTm = e.mc->tm != nullptr, hasBox = e.mc->box != nullptr;
        // An absent matrix or box is still written, as a default value, so every record has the
        // same fields and Load can read them before looking at the flags.
        Matrix3 tm = hasTm ? *e.mc->tm : Matrix3();
        Box3 box = hasBox ? *e.mc->box : Box3();
        isave->Write(&hasTm, sizeof hasTm, nullptr);
        isave->Write(&tm, sizeof tm, nullptr);
        isave->Write(&hasBox, sizeof hasBox, nullptr);
        isave->Write(&box, sizeof box, nullptr);
        isave->EndChunk();
    }
    return IO_OK;
}

IOResult IDerivedObject::Load(ILoad* iload) {
    IOResult res;
    while ((res = iload->OpenChunk()) == IO_OK) {
        if (iload->CurChunkID() == kContextChunk) {
            int hasTm = 0, hasBox = 0;
            Matrix3 tm;
            Box3 box;
            if (!get(iload, hasTm) || !get(iload, tm) || !get(iload, hasBox) || !get(iload, box))
                return IO_ERROR;
            auto mc = std::make_unique<ModContext>();
            if (hasTm)
                mc->tm = new Matrix3(tm);
            if (hasBox)
                mc->box = new Box3(box);
            mods_.push_back(Entry{nullptr, std::move(mc)});
        }
        iload->CloseChunk();
    }
    Invalidate();
    // Any result but IO_OK ends the loop, and running out of chunks is the normal end, so only
    // IO_ERROR is passed on.
    return res == IO_ERROR ? IO_ERROR : IO_OK;
}
