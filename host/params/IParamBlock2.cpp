/*
 * Holds one list of items per parameter in descriptor order, so an index from the descriptor also
 * indexes params_. Typed getters funnel into read, which takes the constant or evaluates the keys
 * and then lets the accessor have its say; text is taken straight from the item. Typed setters
 * convert their argument and hand it to store. Every edit follows one order: copy the parameter,
 * change it, record the copy for undo, then notify. Reference slots have no stored numbers: they
 * are counted afresh from the current table sizes, so a slot number holds only until a table
 * before it changes size.
 */
#include "host/params/IParamBlock2.h"

#include <algorithm>

#include "host/params/ParamRestore.h"
#include "host/scene/Hold.h"
#include "host/scene/Interface.h"
#include "host/scene/Node.h"
#include "host/scene/Texmap.h"
#include "host/ui/ParamMap2.h"

IParamBlock2::IParamBlock2(ParamBlockDesc2* desc, ReferenceMaker* owner)
    : desc_(desc), owner_(owner) {
    // Without a descriptor params_ stays empty, and lookups fail because IDtoIndex then answers
    // -1.
    if (desc_) {
        loadedVersion_ = desc_->Version();
        params_.resize(desc_->Count());
        for (int i = 0; i < desc_->Count(); ++i)
            initParam(desc_->GetParamDef(i), params_[i]);
    }
}

IParamBlock2::~IParamBlock2() {
    // The maps keep pointing at this block, so each bound one is told before the block goes away.
    for (IParamMap2* m : maps_)
        if (m)
            m->BlockDeleted();
}

IParamBlock2* CreateParameterBlock2(ParamBlockDesc2* desc, ReferenceMaker* owner) {
    return desc ? new IParamBlock2(desc, owner) : nullptr;
}

Class_ID IParamBlock2::ClassID() {
    return PARAMBLOCK2_CLASS_ID;
}

// A table starts with the descriptor's tabSize items and any other type with exactly one, which is
// why tab 0 serves for plain parameters.
void IParamBlock2::initParam(const ParamDef& def, Param& p) {
    p.items.assign(IsTabType(def.type) ? def.tabSize : 1, Item{});
    for (auto& it : p.items) {
        it.value = def.def;
        // The default's pointers are not taken over: a reference slot must be filled by
        // ReplaceReference, or the block would hold a target it never registered with.
        it.value.r = nullptr;
        it.value.bm = nullptr;
    }
}

// Gives null for an unknown id and then leaves def untouched, so callers must test the result
// before using def.
IParamBlock2::Param* IParamBlock2::find(ParamID id, const ParamDef** def) {
    int i = IDtoIndex(id);
    if (i < 0)
        return nullptr;
    if (def)
        *def = &desc_->GetParamDef(i);
    return &params_[i];
}

const IParamBlock2::Param* IParamBlock2::find(ParamID id, const ParamDef** def) const {
    return const_cast<IParamBlock2*>(this)->find(id, def);
}

// Adds the tab range check to find. The pointer goes stale once the table is resized, since it
// points into the items vector.
IParamBlock2::Item* IParamBlock2::item(ParamID id, int tab, const ParamDef** def) {
    Param* p = find(id, def);
    if (!p || tab < 0 || tab >= static_cast<int>(p->items.size()))
        return nullptr;
    return &p->items[tab];
}

// Starts from the stored constant and replaces it with the curve's value when the track of the
// matching type has keys. A constant leaves valid as it came in, unless the accessor changes it.
BOOL IParamBlock2::read(ParamID id, TimeValue t, PB2Value& v, Interval& valid, int tab) {
    const ParamDef* def = nullptr;
    Item* it = item(id, tab, &def);
    if (!it)
        return FALSE;
    v = it->value;
    if (IsFloatType(def->type) && !it->fkeys.Empty())
        v.f = it->fkeys.Evaluate(t, valid);
    else if (IsIntType(def->type) && !it->ikeys.Empty())
        v.i = it->ikeys.Evaluate(t, valid);
    else if (IsPoint3Type(def->type) && !it->pkeys.Empty())
        v.p = it->pkeys.Evaluate(t, valid);
    // The accessor runs last, so what it puts in v wins over both constant and keys.
    if (def->accessor)
        def->accessor->Get(v, owner_, id, tab, t, valid);
    return TRUE;
}

namespace {

// Writes a new value to a track or to the constant, depending on the animation state. before must
// be the value read at t ahead of the change, because both the key at 0 and the offset are built
// from it.
template <class T>
void animate(KeyTrack<T>& keys, T& stored, TimeValue t, const T& before, const T& after) {
    if (Animating()) {
        // With a constant 2, setting 8 at time 100 makes the keys 0:2 and 100:8, so the old value
        // still holds at 0. At time 0 the single new key is enough.
        if (keys.Empty() && t != 0)
            keys.SetKey(0, before);
        keys.SetKey(t, after);
    } else if (!keys.Empty()) {
        // With animation off an existing curve is shifted: if it reads 10 at t and 15 is set, it
        // moves by 5. Writing stored here would have no effect, since read prefers keys.
        keys.Offset(after - before);
    } else {
        stored = after;
    }
}

}  // namespace

// The one path for single values. An unknown slot or a refusal by the validator returns before
// anything is changed, recorded or announced.
BOOL IParamBlock2::store(ParamID id, TimeValue t, PB2Value v, int tab) {
    const ParamDef* def = nullptr;
    Item* it = item(id, tab, &def);
    if (!it)
        return FALSE;
    if (def->validator && !def->validator->Validate(v, owner_, id, tab))
        return FALSE;
    if (def->accessor)
        def->accessor->Set(v, owner_, id, tab, t);
    // The copy takes in all items of the parameter with their keys, so one record covers the whole
    // table. It must be made before the branches below write to the item.
    Param before = *find(id);
    if (IsRefType(def->type)) {
        // The pointer is not assigned here; ReplaceReference handles the registration and the slot
        // is written by SetReference.
        ReplaceReference(refIndex(id, tab), v.r);
    } else if (IsStringType(def->type)) {
        it->value.s = v.s;
    } else if (BaseType(def->type) == TYPE_BITMAP) {
        it->value.bm = v.bm;
    } else {
        Interval ignore = FOREVER;
        PB2Value now;
        // Goes through read so that now includes keys and the accessor's result, the same value a
        // caller would have seen. The interval is of no interest here.
        read(id, t, now, ignore, tab);
        bool anim = def->Animatable();
        if (IsFloatType(def->type)) {
            if (anim)
                animate(it->fkeys, it->value.f, t, now.f, v.f);
            else
                it->value.f = v.f;
        } else if (IsIntType(def->type)) {
            if (anim)
                animate(it->ikeys, it->value.i, t, now.i, v.i);
            else
                it->value.i = v.i;
        } else if (IsPoint3Type(def->type)) {
            if (anim)
                animate(it->pkeys, it->value.p, t, now.p, v.p);
            else
                it->value.p = v.p;
        }
    }
    putRestore(id, before);
    changed(id, tab);
    return TRUE;
}

// Call it after the change with the copy taken before it. Outside an open hold nothing is
// recorded.
void IParamBlock2::putRestore(ParamID id, const Param& before) {
    if (theHold.Holding())
        theHold.Put(new ParamRestore(this, id, before));
}

void IParamBlock2::changed(ParamID id, int tab) {
    // Set before the notification goes out, so a dependent that asks for LastNotifyParamID while
    // handling it gets this change.
    lastNotifyId_ = id;
    lastNotifyTab_ = tab;
    if (notify_)
        NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    for (IParamMap2* m : maps_)
        if (m)
            m->Invalidate(id);
}

// Reads of every type: scalars convert between float and int as the host does.
BOOL IParamBlock2::GetValue(ParamID id, TimeValue t, float& v, Interval& valid, int tab) {
    PB2Value x;
    const ParamDef* def = nullptr;
    if (!find(id, &def) || !read(id, t, x, valid, tab))
        return FALSE;
    // The conversion follows the parameter's declared type, because read fills only the field of
    // that type with a meaningful value.
    v = IsIntType(def->type) ? static_cast<float>(x.i) : x.f;
    return TRUE;
}

BOOL IParamBlock2::GetValue(ParamID id, TimeValue t, int& v, Interval& valid, int tab) {
    PB2Value x;
    const ParamDef* def = nullptr;
    if (!find(id, &def) || !read(id, t, x, valid, tab))
        return FALSE;
    // The cast drops the fraction toward zero: 2.9 reads as 2 and -2.9 as -2.
    v = IsFloatType(def->type) ? static_cast<int>(x.f) : x.i;
    return TRUE;
}

BOOL IParamBlock2::GetValue(ParamID id, TimeValue t, Point3& v, Interval& valid, int tab) {
    PB2Value x;
    if (!read(id, t, x, valid, tab))
        return FALSE;
    v = x.p;
    return TRUE;
}

BOOL IParamBlock2::GetValue(ParamID id, TimeValue t, const MCHAR*& v, Interval& valid, int tab) {
    // Bypasses read on purpose of lifetime: read copies into a local value whose text would die on
    // return. The pointer given out refers to the block's own string and lasts only until that
    // string changes or its item is moved or removed; the accessor is not consulted.
    Item* it = item(id, tab);
    if (!it)
        return FALSE;
    (void)t, (void)valid;
    v = it->value.s.c_str();
    return TRUE;
}

BOOL IParamBlock2::GetValue(ParamID id, TimeValue t, ReferenceTarget*& v, Interval& valid,
                            int tab) {
    PB2Value x;
    if (!read(id, t, x, valid, tab))
        return FALSE;
    v = x.r;
    return TRUE;
}

BOOL IParamBlock2::GetValue(ParamID id, TimeValue t, INode*& v, Interval& valid, int tab) {
    ReferenceTarget* r = nullptr;
    BOOL ok = GetValue(id, t, r, valid, tab);
    // A target of another class gives null while the result is still TRUE, so the return value
    // alone does not prove there is a node. On failure v is set to null too.
    v = dynamic_cast<INode*>(r);
    return ok;
}

BOOL IParamBlock2::GetValue(ParamID id, TimeValue t, Texmap*& v, Interval& valid, int tab) {
    ReferenceTarget* r = nullptr;
    BOOL ok = GetValue(id, t, r, valid, tab);
    v = dynamic_cast<Texmap*>(r);
    return ok;
}

BOOL IParamBlock2::GetValue(ParamID id, TimeValue t, PBBitmap*& v, Interval& valid, int tab) {
    PB2Value x;
    if (!read(id, t, x, valid, tab))
        return FALSE;
    v = x.bm;
    return TRUE;
}

// The short getters drop the success flag: an unknown id or tab gives the initial value, here 0,
// which looks the same as a stored 0.
float IParamBlock2::GetFloat(ParamID id, TimeValue t, int tab) {
    float v = 0.0f;
    Interval valid = FOREVER;
    GetValue(id, t, v, valid, tab);
    return v;
}

int IParamBlock2::GetInt(ParamID id, TimeValue t, int tab) {
    int v = 0;
    Interval valid = FOREVER;
    GetValue(id, t, v, valid, tab);
    return v;
}

Point3 IParamBlock2::GetPoint3(ParamID id, TimeValue t, int tab) {
    Point3 v;
    Interval valid = FOREVER;
    GetValue(id, t, v, valid, tab);
    return v;
}

const MCHAR* IParamBlock2::GetStr(ParamID id, TimeValue t, int tab) {
    const MCHAR* v = nullptr;
    Interval valid = FOREVER;
    GetValue(id, t, v, valid, tab);
    return v;
}

INode* IParamBlock2::GetINode(ParamID id, TimeValue t, int tab) {
    INode* v = nullptr;
    Interval valid = FOREVER;
    GetValue(id, t, v, valid, tab);
    return v;
}

Texmap* IParamBlock2::GetTexmap(ParamID id, TimeValue t, int tab) {
    Texmap* v = nullptr;
    Interval valid = FOREVER;
    GetValue(id, t, v, valid, tab);
    return v;
}

PBBitmap* IParamBlock2::GetBitmap(ParamID id, TimeValue t, int tab) {
    PBBitmap* v = nullptr;
    Interval valid = FOREVER;
    GetValue(id, t, v, valid, tab);
    return v;
}

BOOL IParamBlock2::SetValue(ParamID id, TimeValue t, float v, int tab) {
    const ParamDef* def = nullptr;
    if (!find(id, &def))
        return FALSE;
    // Converted before store, which picks the field to write by the parameter's type; a float sent
    // to an int parameter loses its fraction.
    return store(
        id, t, IsIntType(def->type) ? PB2Value::Int(static_cast<int>(v)) : PB2Value::Float(v), tab);
}

BOOL IParamBlock2::SetValue(ParamID id, TimeValue t, int v, int tab) {
    const ParamDef* def = nullptr;
    if (!find(id, &def))
        return FALSE;
    return store(id, t,
                 IsFloatType(def->type) ? PB2Value::Float(static_cast<float>(v)) : PB2Value::Int(v),
                 tab);
}

BOOL IParamBlock2::SetValue(ParamID id, TimeValue t, const Point3& v, int tab) {
    return store(id, t, PB2Value::Pt(v), tab);
}

BOOL IParamBlock2::SetValue(ParamID id, TimeValue t, const MCHAR* v, int tab) {
    // Null text is stored as an empty string.
    return store(id, t, PB2Value::Str(v ? v : L""), tab);
}

BOOL IParamBlock2::SetValue(ParamID id, TimeValue t, ReferenceTarget* v, int tab) {
    const ParamDef* def = nullptr;
    // The type is checked here because x carries only a pointer; store would otherwise write x's
    // unset number or text into a parameter of another type.
    if (!find(id, &def) || !IsRefType(def->type))
        return FALSE;
    PB2Value x;
    x.r = v;
    return store(id, t, x, tab);
}

BOOL IParamBlock2::SetValue(ParamID id, TimeValue t, INode* v, int tab) {
    return SetValue(id, t, static_cast<ReferenceTarget*>(v), tab);
}

BOOL IParamBlock2::SetValue(ParamID id, TimeValue t, Texmap* v, int tab) {
    return SetValue(id, t, static_cast<ReferenceTarget*>(v), tab);
}

BOOL IParamBlock2::SetValue(ParamID id, TimeValue t, PBBitmap* v, int tab) {
    PB2Value x;
    x.bm = v;
    return store(id, t, x, tab);
}

int IParamBlock2::Count(ParamID id) const {
    const Param* p = find(id);
    return p ? static_cast<int>(p->items.size()) : 0;
}

// Refuses non-table parameters and negative counts. Setting the present count again still records
// an edit and notifies.
BOOL IParamBlock2::SetCount(ParamID id, int n) {
    const ParamDef* def = nullptr;
    Param* p = find(id, &def);
    if (!p || !IsTabType(def->type) || n < 0)
        return FALSE;
    Param before = *p;
    // Dropped references are released while their items still exist, since refIndex and
    // SetReference both work from the current item counts. Going from 5 to 3 releases items 4 and
    // 3.
    if (IsRefType(def->type))
        for (int k = static_cast<int>(p->items.size()) - 1; k >= n; --k)
            ReplaceReference(refIndex(id, k), nullptr, FALSE);
    // Items gained by growing hold the default with no keys and null pointers.
    Item fresh;
    fresh.value = def->def;
    fresh.value.r = nullptr;
    fresh.value.bm = nullptr;
    p->items.resize(n, fresh);
    putRestore(id, before);
    changed(id, 0);
    return TRUE;
}

// Grows the table first, then stores at time 0 into the new places. With null values, or where the
// validator refuses one, the new item keeps its default.
BOOL IParamBlock2::Append(ParamID id, int n, const PB2Value* values) {
    int start = Count(id);
    if (!SetCount(id, start + n))
        return FALSE;
    // The appended items join the same undoable edit as the count change.
    for (int k = 0; k < n && values; ++k)
        store(id, 0, values[k], start + k);
    return TRUE;
}

BOOL IParamBlock2::Delete(ParamID id, int start, int num) {
    const ParamDef* def = nullptr;
    Param* p = find(id, &def);
    int size = p ? static_cast<int>(p->items.size()) : 0;
    if (!p || !IsTabType(def->type) || start < 0 || num < 0 || start + num > size)
        return FALSE;
    Param before = *p;
    // Deleting shifts the later items down, so their slot numbers change. All references are
    // therefore released, the items erased, and the survivors attached again: from a, b, c, d,
    // deleting 2 at 1 keeps a and d, which end in slots 0 and 1. Keys travel with their items.
    std::vector<ReferenceTarget*> kept;
    if (IsRefType(def->type)) {
        for (int k = 0; k < size; ++k)
            if (k < start || k >= start + num)
                kept.push_back(p->items[k].value.r);
        for (int k = size - 1; k >= 0; --k)
            ReplaceReference(refIndex(id, k), nullptr, FALSE);
    }
    p->items.erase(p->items.begin() + start, p->items.begin() + start + num);
    for (size_t k = 0; k < kept.size(); ++k)
        ReplaceReference(refIndex(id, static_cast<int>(k)), kept[k], FALSE);
    putRestore(id, before);
    changed(id, 0);
    return TRUE;
}

// A single key already counts as animated.
bool IParamBlock2::IsAnimated(ParamID id, int tab) const {
    return NumKeys(id, tab) > 0;
}

int IParamBlock2::NumKeys(ParamID id, int tab) const {
    auto* self = const_cast<IParamBlock2*>(this);
    const ParamDef* def = nullptr;
    Item* it = self->item(id, tab, &def);
    if (!it)
        return 0;
    return IsFloatType(def->type)    ? it->fkeys.NumKeys()
           : IsIntType(def->type)    ? it->ikeys.NumKeys()
           : IsPoint3Type(def->type) ? it->pkeys.NumKeys()
                                     : 0;
}

// Passes the same interval through every read, so each one can narrow it further. The values are
// discarded, but accessors do run.
void IParamBlock2::GetValidity(TimeValue t, Interval& valid) {
    for (int i = 0; i < NumParams(); ++i) {
        ParamID id = IndextoID(i);
        for (int k = 0; k < Count(id); ++k) {
            PB2Value v;
            read(id, t, v, valid, k);
        }
    }
}

// A negative tab resets all items and reports item 0. The default goes in without validator or
// accessor, and the two flags are not used.
void IParamBlock2::Reset(ParamID id, int tab, BOOL, BOOL) {
    const ParamDef* def = nullptr;
    Param* p = find(id, &def);
    if (!p)
        return;
    Param before = *p;
    for (int k = 0; k < static_cast<int>(p->items.size()); ++k) {
        if (tab >= 0 && k != tab)
            continue;
        Item& it = p->items[k];
        if (IsRefType(def->type))
            ReplaceReference(refIndex(id, k), nullptr, FALSE);
        // Keys go with the old item, but the pointer is carried across, so the slot keeps what the
        // reference machinery left in it.
        ReferenceTarget* r = it.value.r;
        it = Item{};
        it.value = def->def;
        it.value.r = r;
        it.value.bm = nullptr;
    }
    putRestore(id, before);
    changed(id, tab < 0 ? 0 : tab);
}

IParamMap2* IParamBlock2::GetMap(MapID map) const {
    return map >= 0 && map < static_cast<int>(maps_.size()) ? maps_[map] : nullptr;
}

void IParamBlock2::SetMap(IParamMap2* map, MapID mapId) {
    if (mapId < 0)
        return;
    // Gaps below a new id are filled with null, which is why loops over maps_ test each entry.
    if (mapId >= static_cast<int>(maps_.size()))
        maps_.resize(mapId + 1, nullptr);
    maps_[mapId] = map;
}

// Counts the items of the reference parameters ahead of id. With a float, a node table of 3 and
// then a single map, the map has index 3. A parameter that is not a reference gives -1; tab is not
// range checked.
int IParamBlock2::refIndex(ParamID id, int tab) const {
    int n = 0;
    for (int i = 0; i < NumParams(); ++i) {
        const ParamDef& def = desc_->GetParamDef(i);
        if (!IsRefType(def.type))
            continue;
        if (def.id == id)
            return n + tab;
        n += static_cast<int>(params_[i].items.size());
    }
    return -1;
}

// The inverse of refIndex, walking in the same order: in that example index 2 gives the table's
// tab 2 and index 3 the map's tab 0. Both walks and NumRefs must count alike. On false, id and tab
// are left unset.
bool IParamBlock2::refSlot(int refIdx, ParamID& id, int& tab) const {
    int n = 0;
    for (int i = 0; i < NumParams() && refIdx >= 0; ++i) {
        const ParamDef& def = desc_->GetParamDef(i);
        if (!IsRefType(def.type))
            continue;
        int count = static_cast<int>(params_[i].items.size());
        if (refIdx < n + count) {
            id = def.id;
            tab = refIdx - n;
            return true;
        }
        n += count;
    }
    return false;
}

int IParamBlock2::NumRefs() {
    int n = 0;
    for (int i = 0; i < NumParams(); ++i)
        if (IsRefType(desc_->GetParamDef(i).type))
            n += static_cast<int>(params_[i].items.size());
    return n;
}

RefTargetHandle IParamBlock2::GetReference(int i) {
    ParamID id;
    int tab;
    if (!refSlot(i, id, tab))
        return nullptr;
    return item(id, tab)->value.r;
}

// Only writes the pointer, with no undo record or notification of its own; edits go through store
// or the table methods.
void IParamBlock2::SetReference(int i, RefTargetHandle target) {
    ParamID id;
    int tab;
    if (refSlot(i, id, tab))
        item(id, tab)->value.r = target;
}

ReferenceTarget* IParamBlock2::Clone(RemapDir& remap) {
    // Made without an owner, so the first maker that references the copy becomes its owner.
    // Rollout maps are not carried over.
    auto* copy = new IParamBlock2(desc_, nullptr);
    copy->params_ = params_;
    copy->loadedVersion_ = loadedVersion_;
    // Reference slots are re-made through the reference machinery; nodes stay shared.
    for (auto& p : copy->params_)
        for (auto& it : p.items)
            it.value.r = nullptr;
    // The copied params_ have the same table sizes, so index i means the same slot in both blocks.
    // If the remap yields null, the copy shares the original target.
    for (int i = 0; i < NumRefs(); ++i) {
        ReferenceTarget* r = GetReference(i);
        if (!r)
            continue;
        ReferenceTarget* mapped = dynamic_cast<INode*>(r) ? r : remap.CloneRef(r);
        copy->ReplaceReference(i, mapped ? mapped : r);
    }
    BaseClone(this, copy, remap);
    return copy;
}
