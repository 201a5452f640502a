/*
 * Writes a parameter block to a scene file and reads it back. Save and Load mirror each other:
 * fields are read in the order they were put, so a change to one needs the same change in the
 * other. Load first collects the chunks, then finds the descriptor through the class directory and
 * binds it to get default values. Only then does it fill in parameters, because the version
 * decides whether the saved values fit.
 */
#include <cstring>

#include "host/params/IParamBlock2.h"
#include "host/scene/Chunks.h"
#include "host/scene/ClassDirectory.h"
#include "host/scene/HostApp.h"

// Saved layout: a header chunk (block id, owner class, version) and one chunk per parameter
// with its type, items, values and keys; references are saved as the scene's target indexes.
namespace {

constexpr USHORT kHeaderChunk = 0x0100;
constexpr USHORT kParamChunk = 0x0200;

using chunk::get;
using chunk::put;

template <class T>
void putKeys(ISave* s, const KeyTrack<T>& keys) {
    put(s, keys.NumKeys());
    for (int k = 0; k < keys.NumKeys(); ++k) {
        put(s, keys.GetKey(k).time);
        put(s, keys.GetKey(k).value);
    }
}

// Fails on a negative count or a short read, possibly with some keys already added. SetKey keeps
// the keys sorted by time, and a repeated time overwrites the earlier value.
template <class T>
bool getKeys(ILoad* l, KeyTrack<T>& keys) {
    int n = 0;
    if (!get(l, n) || n < 0)
        return false;
    for (int k = 0; k < n; ++k) {
        TimeValue t;
        T v;
        if (!get(l, t) || !get(l, v))
            return false;
        keys.SetKey(t, v);
    }
    return true;
}

}  // namespace

IOResult IParamBlock2::Save(ISave* isave) {
    isave->BeginChunk(kHeaderChunk);
    Class_ID owner = desc_ && desc_->GetClassDesc() ? desc_->GetClassDesc()->ClassID() : Class_ID();
    SClass_ID ownerSuper =
        desc_ && desc_->GetClassDesc() ? desc_->GetClassDesc()->SuperClassID() : 0;
    put(isave, ID());
    put(isave, owner.PartA());
    put(isave, owner.PartB());
    put(isave, ownerSuper);
    // A block without a descriptor hands on the version it was loaded with.
    put(isave, desc_ ? desc_->Version() : loadedVersion_);
    isave->EndChunk();
    for (int i = 0; i < NumParams(); ++i) {
        const ParamDef& def = desc_->GetParamDef(i);
        if (def.flags & P_TRANSIENT)
            continue;
        isave->BeginChunk(kParamChunk);
        put(isave, def.id);
        put(isave, def.type);
        put(isave, static_cast<int>(params_[i].items.size()));
        // Each item writes the same set of fields whatever its type, so Load can read them without
        // looking at the type first.
        for (const Item& it : params_[i].items) {
            put(isave, it.value.i);
            put(isave, it.value.f);
            put(isave, it.value.p);
            // A bitmap is kept as the name of its file, in the text's place.
            const bool bitmap = BaseType(def.type) == TYPE_BITMAP;
            const std::wstring& text = bitmap && it.value.bm ? it.value.bm->name : it.value.s;
            isave->WriteWString(bitmap && !it.value.bm ? L"" : text.c_str());
            put(isave, isave->GetRefID(it.value.r));
            putKeys(isave, it.fkeys);
            putKeys(isave, it.ikeys);
            putKeys(isave, it.pkeys);
        }
        isave->EndChunk();
    }
    return IO_OK;
}

IOResult IParamBlock2::Load(ILoad* iload) {
    saved_.clear();
    // This list and saved_ grow together, so index s names the same parameter in both. saved_
    // keeps the plain values for a later conversion, while this one also has the keys.
    std::vector<std::vector<Item>> loadedItems;
    IOResult res;
    while ((res = iload->OpenChunk()) == IO_OK) {
        bool ok = true;
        if (iload->CurChunkID() == kHeaderChunk) {
            ULONG a = 0, b = 0;
            ok = get(iload, loadedBlockId_) && get(iload, a) && get(iload, b) &&
                 get(iload, loadedOwnerSuper_) && get(iload, loadedVersion_);
            loadedOwnerClass_ = Class_ID(a, b);
        } else if (iload->CurChunkID() == kParamChunk) {
            SavedParam sp{};
            int n = 0;
            ok = get(iload, sp.id) && get(iload, sp.type) && get(iload, n) && n >= 0;
            std::vector<Item> items;
            for (int k = 0; ok && k < n; ++k) {
                Item it;
                int ref = -1;
                ok = get(iload, it.value.i) && get(iload, it.value.f) && get(iload, it.value.p) &&
                     iload->ReadWStringChunk(it.value.s) == IO_OK && get(iload, ref) &&
                     getKeys(iload, it.fkeys) && getKeys(iload, it.ikeys) &&
                     getKeys(iload, it.pkeys);
                it.value.r = iload->GetTarget(ref);
                // The text was only the name of the bitmap's file, so it is cleared once the
                // bitmap has been looked up.
                if (ok && BaseType(sp.type) == TYPE_BITMAP && !it.value.s.empty()) {
                    it.value.bm = HostApp::Get().BitmapForLoadedName(it.value.s);
                    it.value.s.clear();
                }
                items.push_back(it);
                sp.items.push_back(it.value);
            }
            saved_.push_back(sp);
            loadedItems.push_back(std::move(items));
        }
        iload->CloseChunk();
        if (!ok)
            return IO_ERROR;
    }
    // Any result other than IO_OK ends the loop, but only IO_ERROR counts as a failure.
    if (res == IO_ERROR)
        return IO_ERROR;
    ParamBlockDesc2* desc = nullptr;
    if (ClassDesc* cd = ClassDirectory::Get().Find(loadedOwnerSuper_, loadedOwnerClass_))
        if (auto* cd2 = dynamic_cast<ClassDesc2*>(cd))
            desc = cd2->GetParamBlockDescByID(loadedBlockId_);
    if (!desc)
        return IO_ERROR;
    // Replaces params_ with freshly initialised entries, so it has to come before any saved value
    // is stored.
    BindLoadedDesc(desc);
    // A block of the current version takes its saved values; an older one keeps its defaults
    // until its owner converts the saved layout.
    if (loadedVersion_ != desc->Version())
        return IO_OK;
    for (size_t s = 0; s < saved_.size(); ++s) {
        const ParamDef* def = nullptr;
        Param* p = find(saved_[s].id, &def);
        // A parameter that is gone or has changed its type is skipped and keeps its default.
        if (!p || def->type != saved_[s].type)
            continue;
        // The pointers are cleared after the copy and put back through ReplaceReference, so that
        // each reference is made by that call, into an empty slot.
        p->items = loadedItems[s];
        for (auto& it : p->items)
            it.value.r = nullptr;
        for (size_t k = 0; k < loadedItems[s].size(); ++k)
            if (ReferenceTarget* r = loadedItems[s][k].value.r)
                ReplaceReference(refIndex(def->id, static_cast<int>(k)), r);
    }
    return IO_OK;
}

// Builds one Param per definition at the same index; Save relies on this when it pairs params_[i]
// with definition i.
void IParamBlock2::BindLoadedDesc(ParamBlockDesc2* desc) {
    desc_ = desc;
    params_.assign(desc->Count(), Param{});
    for (int i = 0; i < desc->Count(); ++i)
        initParam(desc->GetParamDef(i), params_[i]);
}
