/*
 * Connects the modifier to the host: the class descriptor creates it, the reference methods map
 * reference numbers to the parameter block and the gizmos, and Clone, Save and Load carry it into
 * copies and files. Clone and Load also leave flags, createdByClone and justLoaded, that the next
 * evaluation reads to decide whether the gizmos are fitted or moved. When the input changes,
 * NotifyInputChanged only marks the engine's data as stale; the work is done at the next
 * evaluation.
 */
#include <cstring>

#include "host/scene/Chunks.h"
#include "host/scene/Matrix3Control.h"
#include "plugins/common/ModuleEntry.h"
#include "plugins/shatter/KalvexShatter.h"
#include "plugins/shatter/ShatterInvalidate.h"
#include "plugins/shatter/ShatterModData.h"
#include "plugins/shatter/ShatterTransfer.h"
#include "resources/shatter/ShatterIds.h"

using namespace shatter_res;
namespace api = Kalvex::IKXShatter;

// The module selects the host's language pack for its resources.
const kx::module::EntryOptions kx::module::kEntryOptions{
    .useLanguagePack = true, .initCommonControls = false, .stringBufferSize = 256};

namespace {

class KalvexShatterClassDesc : public ClassDesc2 {
public:
    int IsPublic() override { return TRUE; }
    // The flag is false for a modifier made through the descriptor; only Clone passes true.
    void* Create(BOOL) override { return new KalvexShatter(false); }
    const MCHAR* ClassName() override { return kx::module::GetString(IDS_CLASS_NAME); }
    SClass_ID SuperClassID() override { return OSM_CLASS_ID; }
    Class_ID ClassID() override { return KALVEX_SHATTER_CLASS_ID; }
    const MCHAR* Category() override { return kx::module::GetString(IDS_CATEGORY); }
    // Fixed text, unlike the names above, which come from the resources and can differ by
    // language.
    const MCHAR* InternalName() override { return L"KalvexShatter"; }
    HINSTANCE HInstance() override { return kx::module::Instance(); }
};

// The gizmos in reference order: the order of a clone's copies is the one the reference
// system has always used for this modifier.
constexpr int kCloneOrder[kNumShatterRefs] = {kRefParams,      kRefLatticeGizmo, kRefMappingGizmo,
                                              kRefCenterGizmo, kRefDamageGizmo,  kRefClustersGizmo,
                                              kRefMapGizmo};

// The input channels whose change makes the engine take the input again.
constexpr PartID kInputParts = PART_TOPO | PART_GEOM | PART_SELECT;

}  // namespace

// One descriptor serves the whole module. It is built on the first call and belongs to this
// function, so callers must not delete it.
ClassDesc2* GetKalvexShatterDesc() {
    static KalvexShatterClassDesc desc;
    return &desc;
}

extern "C" KX_EXPORT ClassDesc* LibClassDesc(int i) {
    return i == 0 ? GetKalvexShatterDesc() : nullptr;
}

KalvexShatter::KalvexShatter(bool createdByClone) : createdByClone(createdByClone) {
    // The controllers go in through ReplaceReference, which reaches SetReference, so the slots are
    // filled by the reference system and not written directly.
    for (int i = kRefLatticeGizmo; i <= kRefMapGizmo; ++i)
        ReplaceReference(i, NewDefaultMatrix3Controller(), TRUE);
    GetKalvexShatterDesc()->MakeAutoParamBlocks(this);
    // Gives the count lock its first "before" values, so that a change made before any evaluation
    // has proportions to scale by.
    if (pblock)
        rememberLockedCounts(0);
}

// The references stay with the reference system.
KalvexShatter::~KalvexShatter() = default;

BaseInterface* KalvexShatter::GetInterface(Interface_ID id) {
    // The cast to the interface's base class matters: with several bases its address can differ
    // from that of the modifier.
    if (id == KALVEX_SHATTER_INTERFACE_ID)
        return static_cast<FPKalvexShatter*>(this);
    return Modifier::GetInterface(id);
}

void KalvexShatter::GetClassName(MSTR& s) {
    const MCHAR* name = kx::module::GetString(IDS_CLASS_NAME);
    // A string missing from the resources gives an empty name instead of a null one.
    s = name ? name : L"";
}

const MCHAR* KalvexShatter::GetObjectName() {
    return kx::module::GetString(IDS_CLASS_NAME);
}

// For a gizmo the two numbers are the same; anything else, the parameter block included, gives -1.
int KalvexShatter::SubNumToRefNum(int i) {
    return i >= kRefLatticeGizmo && i <= kRefMapGizmo ? i : -1;
}

IParamBlock2* KalvexShatter::GetParamBlockByID(BlockID id) {
    return pblock && pblock->ID() == id ? pblock : nullptr;
}

RefTargetHandle KalvexShatter::GetReference(int i) {
    if (i == kRefParams)
        return pblock;
    // A gizmo's slot is its reference number less one. SetReference, Gizmo and SubAnimName use the
    // same offset, so a new gizmo has to extend the range, the array and the name table together.
    return i >= kRefLatticeGizmo && i <= kRefMapGizmo ? gizmos_[i - 1] : nullptr;
}

// Only the pointer is stored, and a null target empties the slot.
void KalvexShatter::SetReference(int i, RefTargetHandle target) {
    if (i == kRefParams)
        pblock = static_cast<IParamBlock2*>(target);
    else if (i >= kRefLatticeGizmo && i <= kRefMapGizmo)
        gizmos_[i - 1] = static_cast<Control*>(target);
}

Control* KalvexShatter::Gizmo(int ref) const {
    return ref >= kRefLatticeGizmo && ref <= kRefMapGizmo ? gizmos_[ref - 1] : nullptr;
}

MSTR KalvexShatter::SubAnimName(int i) {
    static const MCHAR* const kGizmoNames[kNumGizmos] = {L"Lattice Gizmo", L"Mapping Gizmo",
                                                         L"Damage Gizmo",  L"Clusters Gizmo",
                                                         L"Center Gizmo",  L"Map Gizmo"};
    if (i == kRefParams) {
        const MCHAR* s = kx::module::GetString(IDS_LATTICE);
        return MSTR(s ? s : L"");
    }
    return i >= kRefLatticeGizmo && i <= kRefMapGizmo ? MSTR(kGizmoNames[i - 1]) : MSTR();
}

RefTargetHandle KalvexShatter::Clone(RemapDir& remap) {
    // The true flag makes ModifyObject skip ResetGizmos, so the copy keeps the gizmo places of its
    // source.
    auto* copy = new KalvexShatter(true);
    if (copy->pblock)
        copy->pblock->EnableNotifications(FALSE);
    for (int i : kCloneOrder)
        copy->ReplaceReference(i, remap.CloneRef(GetReference(i)), TRUE);
    BaseClone(this, copy, remap);
    // The loop has put the cloned block in place of the one the constructor made, so the pointer
    // is tested again. The counts are read again too, because the constructor remembered those of
    // its own new block.
    if (copy->pblock) {
        copy->pblock->EnableNotifications(TRUE);
        copy->rememberLockedCounts(0);
    }
    return copy;
}

IOResult KalvexShatter::Save(ISave* isave) {
    // The base class data goes first and the version chunk after it, the order in which Load reads
    // them.
    Modifier::Save(isave);
    isave->BeginChunk(kVersionChunk);
    const int32_t version[2] = {kShatterVersionMajor, kShatterVersionMinor};
    ULONG written = 0;
    isave->Write(version, sizeof version, &written);
    isave->EndChunk();
    return IO_OK;
}

IOResult KalvexShatter::Load(ILoad* iload) {
    // Set before the base class reads anything: NotifyRefChanged then ignores the messages that
    // loading raises, until the first evaluation of an application clears the flag.
    justLoaded = true;
    if (ip) {
        // Loading replaces every setting, so the elements and slices go with the points, whatever
        // a drag left the cascade at.
        InvalidateFrVertices().cascade = true;
        RunOverApplications(this, InvalidateFrVertices());
    }
    Modifier::Load(iload);
    // These values stand when the scene has no version chunk, and olderThanVersionedScenes judges
    // by them.
    int32_t version[2] = {kShatterVersionMajor, kUnversionedMinor};
    IOResult res;
    // Chunks with another id are opened and closed unread, which skips them. The loop ends at the
    // first result other than IO_OK, and only IO_ERROR is passed on as a failure.
    while ((res = iload->OpenChunk()) == IO_OK) {
        IOResult read = IO_OK;
        if (iload->CurChunkID() == kVersionChunk) {
            ULONG got = 0;
            read = iload->Read(version, sizeof version, &got);
        }
        // Closed before the read result is looked at, so a failed read does not leave the chunk
        // open.
        iload->CloseChunk();
        if (read != IO_OK)
            return read;
    }
    versionMajor = version[0];
    versionMinor = version[1];
    return res == IO_ERROR ? IO_ERROR : IO_OK;
}

void KalvexShatter::NotifyInputChanged(const Interval&, PartID partID, RefMessage, ModContext* mc) {
    KXShatterModData* data = ShatterData(mc);
    // Changes of other channels, and of applications that have no engine yet, need nothing here:
    // firstEvaluation takes the mesh as it finds it.
    if (!data || !(partID & kInputParts))
        return;
    api::IKXInput::InvalidateInput(data->engine);
    api::IKXLattice::InvalidateVerts(data->engine, true);
}

// The copy's engine would still call the modifier of its source, which may go first: it calls
// nobody until the modifier that evaluates it takes it over.
LocalModData* KXShatterModData::Clone() {
    ShatterHandle copy = api::Clone(engine);
    api::IKXParams::setExternalHandler(copy, ShatterExternalHandler, nullptr);
    return new KXShatterModData(std::move(copy));
}
