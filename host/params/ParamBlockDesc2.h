#pragma once

#include <vector>

#include "host/params/ParamTypes.h"

class ClassDesc2;
class IParamMap2;

// What a parameter block holds: its id, names, flags, rollouts and parameters. A module builds
// one descriptor per block it offers, most often as a static; it registers with its class.
class HOST_API ParamBlockDesc2 {
public:
    struct BlockInfo {
        BlockID id = 0;
        const MCHAR* name = L"";
        StringResID localName = 0;
        ClassDesc2* classDesc = nullptr;
        int flags = 0;
        int version = 0;
        int refNo = 0;  // the owner's reference of an auto-constructed block
        std::vector<RolloutDef> rollouts;
    };

    ParamBlockDesc2(BlockInfo info, std::vector<ParamDef> params);
    ~ParamBlockDesc2();
    ParamBlockDesc2(const ParamBlockDesc2&) = delete;
    ParamBlockDesc2& operator=(const ParamBlockDesc2&) = delete;

    BlockID ID() const { return info_.id; }
    const MCHAR* InternalName() const { return info_.name; }
    int Flags() const { return info_.flags; }
    int Version() const { return info_.version; }
    int RefNo() const { return info_.refNo; }
    ClassDesc2* GetClassDesc() const { return info_.classDesc; }
    const std::vector<RolloutDef>& Rollouts() const { return info_.rollouts; }

    int Count() const { return static_cast<int>(params_.size()); }
    const ParamDef& GetParamDef(int index) const { return params_[index]; }
    const ParamDef* FindParam(ParamID id) const;
    const ParamDef* FindParam(const MCHAR* internalName) const;
    int IDtoIndex(ParamID id) const;
    ParamID IndextoID(int index) const;
    // The parameter bound to control id of map, or null.
    const ParamDef* FindByControl(MapID map, int controlId) const;

    // Installs a dialog procedure for map; an open map of this descriptor takes it at once.
    void SetUserDlgProc(MapID map, ParamMap2UserDlgProc* proc);
    ParamMap2UserDlgProc* GetUserDlgProc(MapID map) const;
    void ForgetUserDlgProc(ParamMap2UserDlgProc* proc);

    // The maps of this descriptor that are open now.
    void AddOpenMap(IParamMap2* map);
    void RemoveOpenMap(IParamMap2* map);

private:
    BlockInfo info_;
    std::vector<ParamDef> params_;
    std::vector<IParamMap2*> openMaps_;
};
