#pragma once

#include <memory>
#include <vector>

#include "host/params/KeyTrack.h"
#include "host/params/ParamBlockDesc2.h"
#include "host/scene/Reference.h"

class IParamMap2;

// A block of parameters described by a ParamBlockDesc2: values per tab item, keys for the
// animatable ones, undo records while the hold is open and change notifications to its owner.
class HOST_API IParamBlock2 : public ReferenceTarget {
public:
    IParamBlock2(ParamBlockDesc2* desc, ReferenceMaker* owner);
    ~IParamBlock2() override;

    BlockID ID() const { return desc_ ? desc_->ID() : -1; }
    ParamBlockDesc2* GetDesc() const { return desc_; }
    ReferenceMaker* GetOwner() const { return owner_; }
    void SetOwner(ReferenceMaker* owner) { owner_ = owner; }
    // A block made without an owner (loaded or cloned) belongs to the first maker that takes it.
    void ReferencedBy(ReferenceMaker* maker) override {
        if (!owner_)
            owner_ = maker;
    }
    int NumParams() const { return desc_ ? desc_->Count() : 0; }
    int IDtoIndex(ParamID id) const { return desc_ ? desc_->IDtoIndex(id) : -1; }
    ParamID IndextoID(int i) const { return desc_ ? desc_->IndextoID(i) : -1; }

    // Reads; valid narrows to where the value holds. FALSE for an unknown id or tab index.
    BOOL GetValue(ParamID id, TimeValue t, float& v, Interval& valid, int tab = 0);
    BOOL GetValue(ParamID id, TimeValue t, int& v, Interval& valid, int tab = 0);
    BOOL GetValue(ParamID id, TimeValue t, Point3& v, Interval& valid, int tab = 0);
    BOOL GetValue(ParamID id, TimeValue t, const MCHAR*& v, Interval& valid, int tab = 0);
    BOOL GetValue(ParamID id, TimeValue t, INode*& v, Interval& valid, int tab = 0);
    BOOL GetValue(ParamID id, TimeValue t, Texmap*& v, Interval& valid, int tab = 0);
    BOOL GetValue(ParamID id, TimeValue t, PBBitmap*& v, Interval& valid, int tab = 0);
    BOOL GetValue(ParamID id, TimeValue t, ReferenceTarget*& v, Interval& valid, int tab = 0);
    float GetFloat(ParamID id, TimeValue t = 0, int tab = 0);
    int GetInt(ParamID id, TimeValue t = 0, int tab = 0);
    Point3 GetPoint3(ParamID id, TimeValue t = 0, int tab = 0);
    const MCHAR* GetStr(ParamID id, TimeValue t = 0, int tab = 0);
    INode* GetINode(ParamID id, TimeValue t = 0, int tab = 0);
    Texmap* GetTexmap(ParamID id, TimeValue t = 0, int tab = 0);
    PBBitmap* GetBitmap(ParamID id, TimeValue t = 0, int tab = 0);

    // Writes at time t: with animation on, an animatable parameter gets a key at t (and one at
    // 0 holding the old value when it had none); otherwise an animated curve moves as a whole.
    BOOL SetValue(ParamID id, TimeValue t, float v, int tab = 0);
    BOOL SetValue(ParamID id, TimeValue t, int v, int tab = 0);
    BOOL SetValue(ParamID id, TimeValue t, const Point3& v, int tab = 0);
    BOOL SetValue(ParamID id, TimeValue t, const MCHAR* v, int tab = 0);
    BOOL SetValue(ParamID id, TimeValue t, INode* v, int tab = 0);
    BOOL SetValue(ParamID id, TimeValue t, Texmap* v, int tab = 0);
    BOOL SetValue(ParamID id, TimeValue t, PBBitmap* v, int tab = 0);
    BOOL SetValue(ParamID id, TimeValue t, ReferenceTarget* v, int tab = 0);

    // Tables.
    int Count(ParamID id) const;
    BOOL SetCount(ParamID id, int n);
    BOOL Append(ParamID id, int n, const PB2Value* values);
    BOOL Delete(ParamID id, int start, int num);

    bool IsAnimated(ParamID id, int tab = 0) const;
    int NumKeys(ParamID id, int tab = 0) const;
    // The combined validity of every parameter at t.
    void GetValidity(TimeValue t, Interval& valid);

    void Reset(ParamID id, int tab = -1, BOOL updateUI = TRUE, BOOL callSetHandlers = TRUE);

    // While off, changes reach neither the owner nor other dependents; the rollouts still show
    // them.
    void EnableNotifications(BOOL on) { notify_ = on != FALSE; }
    ParamID LastNotifyParamID() const { return lastNotifyId_; }
    ParamID LastNotifyParamID(int& tab) const {
        tab = lastNotifyTab_;
        return lastNotifyId_;
    }

    // The rollout maps bound to this block, by map id.
    IParamMap2* GetMap(MapID map = 0) const;
    void SetMap(IParamMap2* map, MapID mapId = 0);

    // Reference machinery: one reference per node or map item, in parameter order.
    int NumRefs() override;
    RefTargetHandle GetReference(int i) override;
    int NumSubs() override { return NumParams(); }
    Class_ID ClassID() override;
    SClass_ID SuperClassID() override { return PARAMETER_BLOCK2_CLASS_ID; }
    ReferenceTarget* Clone(RemapDir& remap) override;
    IOResult Save(ISave* isave) override;
    IOResult Load(ILoad* iload) override;
    // The version the block was loaded with; the descriptor's version for a new block.
    int LoadedVersion() const { return loadedVersion_; }
    // After Load: ties the block to its descriptor, found through the class directory.
    void BindLoadedDesc(ParamBlockDesc2* desc);
    // The values the block was saved with, by id, for a conversion of an older layout.
    struct SavedParam {
        ParamID id;
        int type;
        std::vector<PB2Value> items;
    };
    const std::vector<SavedParam>& SavedParams() const { return saved_; }
    // The saved layout has been carried over; the block is of the current version now.
    void MarkConverted() {
        saved_.clear();
        loadedVersion_ = desc_ ? desc_->Version() : loadedVersion_;
    }

    struct Item {
        PB2Value value;
        KeyTrack<float> fkeys;
        KeyTrack<int> ikeys;
        KeyTrack<Point3> pkeys;
    };
    struct Param {
        std::vector<Item> items;
    };

protected:
    void SetReference(int i, RefTargetHandle target) override;

private:
    friend class ParamRestore;
    Param* find(ParamID id, const ParamDef** def = nullptr);
    const Param* find(ParamID id, const ParamDef** def = nullptr) const;
    Item* item(ParamID id, int tab, const ParamDef** def = nullptr);
    BOOL store(ParamID id, TimeValue t, PB2Value v, int tab);
    BOOL read(ParamID id, TimeValue t, PB2Value& v, Interval& valid, int tab);
    void initParam(const ParamDef& def, Param& p);
    int refIndex(ParamID id, int tab) const;
    bool refSlot(int refIdx, ParamID& id, int& tab) const;
    void changed(ParamID id, int tab);
    void putRestore(ParamID id, const Param& before);

    ParamBlockDesc2* desc_;
    ReferenceMaker* owner_;
    std::vector<Param> params_;  // in descriptor order
    std::vector<IParamMap2*> maps_;
    ParamID lastNotifyId_ = -1;
    bool notify_ = true;
    int lastNotifyTab_ = 0;
    int loadedVersion_ = 0;
    std::vector<SavedParam> saved_;
    BlockID loadedBlockId_ = -1;
    Class_ID loadedOwnerClass_;
    SClass_ID loadedOwnerSuper_ = 0;

public:
    BlockID LoadedBlockID() const { return loadedBlockId_; }
    Class_ID LoadedOwnerClass() const { return loadedOwnerClass_; }
    SClass_ID LoadedOwnerSuperClass() const { return loadedOwnerSuper_; }
};

HOST_API IParamBlock2* CreateParameterBlock2(ParamBlockDesc2* desc, ReferenceMaker* owner);

// The class id under which blocks are saved.
inline constexpr Class_ID PARAMBLOCK2_CLASS_ID{0x82, 0};
