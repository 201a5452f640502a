#pragma once

#include <vector>

#include "host/script/FunctionPublishing.h"

inline constexpr Interface_ID KXEXTERNAL_INTERFACE_ID{0x3042699E, 0x1562316E};

// The modifier's script interface: the custom seed points in, the lattice's points out.
class FPKalvexShatter : public FPMixinInterface {
public:
    enum { kSetPC = 0, kGetPC = 1 };

    FPInterfaceDesc* GetDesc() override;
    FPStatus _dispatch_fn(FunctionID fid, TimeValue t, FPValue& result, FPParams* p) override;

    // Replaces the custom points, or appends to them with keep; a script error when the lattice
    // is not of custom points or no point is given.
    virtual bool SetPC(std::vector<Point3>* points, BOOL keep, TimeValue t) = 0;
    // The lattice's seed points in world space, of the application on node or of all.
    virtual ValuePtr GetPC(INode* node, TimeValue t) = 0;
};

// The module's script interface of its own: any node's mesh into one node per element.
class KXExternalFuncImp : public FPStaticInterface {
public:
    enum { kExplodeToElements = 2 };

    KXExternalFuncImp();
    ~KXExternalFuncImp() override;
    FPInterfaceDesc* GetDesc() override;
    FPStatus _dispatch_fn(FunctionID fid, TimeValue t, FPValue& result, FPParams* p) override;
    ValuePtr explodeToElements(INode* node, BOOL deleteOrig, const MSTR& suffix, TimeValue t);
};
