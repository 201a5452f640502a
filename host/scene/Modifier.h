#pragma once

#include <memory>
#include <vector>

#include "host/scene/Object.h"

class INode;

using ChannelMask = ULONG;
inline constexpr ChannelMask TOPO_CHANNEL = 1 << 0;
inline constexpr ChannelMask GEOM_CHANNEL = 1 << 1;
inline constexpr ChannelMask TEXMAP_CHANNEL = 1 << 2;
inline constexpr ChannelMask MTL_CHANNEL = 1 << 3;
inline constexpr ChannelMask SELECT_CHANNEL = 1 << 4;
inline constexpr ChannelMask SUBSEL_TYPE_CHANNEL = 1 << 5;
inline constexpr ChannelMask DISP_ATTRIB_CHANNEL = 1 << 6;
inline constexpr ChannelMask VERTCOLOR_CHANNEL = 1 << 7;
inline constexpr ChannelMask PART_ALL_CHANNELS = 0x3FF;

// Data a modifier keeps per application; the mod context owns it.
class HOST_API LocalModData {
public:
    virtual ~LocalModData();
    virtual LocalModData* Clone() = 0;
};

// One application of a modifier: where its input sits and its local data.
class HOST_API ModContext {
public:
    ModContext() = default;
    ModContext(const Matrix3& t, const Box3& b) : tm(new Matrix3(t)), box(new Box3(b)) {}
    ~ModContext();
    ModContext(const ModContext& o);
    ModContext& operator=(const ModContext&) = delete;

    Matrix3* tm = nullptr;
    Box3* box = nullptr;
    LocalModData* localData = nullptr;
};

class IDerivedObject;

// A stage of a node's pipeline that changes the object below it.
class HOST_API Modifier : public BaseObject {
public:
    virtual void ModifyObject(TimeValue t, ModContext& mc, ObjectState* os, INode* node) = 0;
    virtual Interval LocalValidity(TimeValue) { return FOREVER; }
    virtual ChannelMask ChannelsUsed() { return PART_ALL_CHANNELS; }
    virtual ChannelMask ChannelsChanged() { return PART_ALL_CHANNELS; }
    // The class of object this modifier works on; the input is converted to it.
    virtual Class_ID InputType() { return TRIOBJ_CLASS_ID; }
    virtual void NotifyInputChanged(const Interval&, PartID, RefMessage, ModContext*) {}
    // Told once the stack below and including this modifier has been collapsed into obj.
    virtual void NotifyPostCollapse(INode*, Object*, IDerivedObject*, int) {}
    SClass_ID SuperClassID() override { return OSM_CLASS_ID; }
};

// Enumerates the applications of a modifier.
class HOST_API ModContextEnumProc {
public:
    virtual ~ModContextEnumProc();
    virtual BOOL proc(ModContext* mc) = 0;
};

// A base object with modifiers above it, evaluated bottom up. It owns the mod contexts and the
// result of the last evaluation.
class HOST_API IDerivedObject : public Object {
public:
    // The references: the base object, then the modifier of each entry from the bottom up.
    static constexpr int kBaseRef = 0;
    static constexpr int EntryRef(int entry) { return kBaseRef + 1 + entry; }

    IDerivedObject();
    ~IDerivedObject() override;

    Object* GetObjRef() { return base_; }
    void ReferenceObject(Object* obj) { ReplaceReference(kBaseRef, obj); }
    int NumModifiers() const { return static_cast<int>(mods_.size()); }
    // Index 0 is the top of the stack.
    Modifier* GetModifier(int i) { return mods_[mods_.size() - 1 - i].mod; }
    ModContext* GetModContext(int i) { return mods_[mods_.size() - 1 - i].mc.get(); }
    // Adds a modifier at the top of the stack.
    void AddModifier(Modifier* mod, ModContext* mc = nullptr);
    void DeleteModifier(int i);
    // Forces the next evaluation to run from scratch.
    void Invalidate() { valid_.SetEmpty(); }

    ObjectState Eval(TimeValue t) override;
    Interval ObjectValidity(TimeValue t) override;
    int NumRefs() override { return EntryRef(static_cast<int>(mods_.size())); }
    RefTargetHandle GetReference(int i) override;
    Class_ID ClassID() override { return DERIVEDOBJ_CLASS_ID; }
    SClass_ID SuperClassID() override { return GEOMOBJECT_CLASS_ID; }
    void GetWorldBoundBox(TimeValue t, INode* node, ViewExp* vpt, Box3& box) override;
    void GetLocalBoundBox(TimeValue t, INode* node, ViewExp* vpt, Box3& box) override;
    int Display(TimeValue t, INode* node, ViewExp* vpt, int flags) override;
    // A copy with copies of the base object, the modifiers and their applications' data.
    ReferenceTarget* Clone(RemapDir& remap) override;
    // The stack's applications: how many, and where each sits (DerivedObjectIO.cpp).
    IOResult Save(ISave* isave) override;
    IOResult Load(ILoad* iload) override;

    // Runs proc over every application of mod in the scene's derived objects.
    static void EnumModContexts(Modifier* mod, ModContextEnumProc* proc);

protected:
    void SetReference(int i, RefTargetHandle target) override;
    RefResult NotifyRefChanged(const Interval& changeInt, RefTargetHandle target, PartID& partID,
                               RefMessage message, BOOL propagate) override;

private:
    struct Entry {
        Modifier* mod = nullptr;
        std::unique_ptr<ModContext> mc;
    };
    Object* base_ = nullptr;
    std::vector<Entry> mods_;  // bottom first
    std::unique_ptr<Object> result_;
    Interval valid_;
    TimeValue validAt_ = 0;
};

HOST_API IDerivedObject* CreateDerivedObject(Object* base = nullptr);
