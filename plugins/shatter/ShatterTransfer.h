#pragma once

#include "host/scene/Modifier.h"
#include "plugins/shatter/ShatterParamIds.h"

class INode;
class IParamBlock2;
class KalvexShatter;

// Copies parameter-block values into the engine of each application it runs over: the one
// parameter id, or every parameter up to kSyncAllParams. An id of no parameter sends nothing.
class UpdateShatterParams : public ModContextEnumProc {
public:
    UpdateShatterParams(ParamID id, TimeValue t, IParamBlock2* pblock)
        : id(id), t(t), pblock(pblock) {}
    BOOL proc(ModContext* mc) override;

    ParamID id;
    TimeValue t;
    IParamBlock2* pblock;
};

// What UpdateShatterControls sends: one gizmo by its reference number, or all six and then the
// node's object transform.
inline constexpr int kControlLatticeGizmo = 1;
inline constexpr int kControlMappingGizmo = 2;
inline constexpr int kControlDamageGizmo = 3;
inline constexpr int kControlClustersGizmo = 4;
inline constexpr int kControlCenterGizmo = 5;
inline constexpr int kControlMapGizmo = 6;
inline constexpr int kControlObjectTM = 7;

// Copies gizmo transforms, and with kControlObjectTM the node's object transform while the
// modifier is being edited, into the engine of each application it runs over.
class UpdateShatterControls : public ModContextEnumProc {
public:
    UpdateShatterControls(int mode, TimeValue t, KalvexShatter* modifier, INode* node = nullptr)
        : mode(mode), t(t), modifier(modifier), node(node) {}
    BOOL proc(ModContext* mc) override;

    int mode;
    TimeValue t;
    KalvexShatter* modifier;
    INode* node;
    bool objectTMChanged = false;

private:
    void sendObjectTM(ModContext* mc);
};

// The engine's callback: answers a request for a value with the block's value at the scene's
// current time, and writes the block's tolerances back over the engine's own.
bool ShatterExternalHandler(int id, int event, void* user);

// The engine parameter fed by a block parameter, and back: -1 when there is none.
int EngineParamOf(ParamID blockId);
ParamID BlockParamOf(int engineId);
