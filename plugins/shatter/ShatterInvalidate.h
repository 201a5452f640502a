#pragma once

#include "host/scene/Modifier.h"
#include "plugins/shatter/ShatterModData.h"

// The procedures that empty stage validities of every application's engine, run with
// IDerivedObject::EnumModContexts. Each has one module-wide instance; an application without
// shatter data is passed over.
class EngineProc : public ModContextEnumProc {
public:
    BOOL proc(ModContext* mc) override {
        if (KXShatterModData* data = ShatterData(mc))
            apply(data->engine);
        return TRUE;
    }

protected:
    virtual void apply(ShatterHandle& h) = 0;
};

// The lattice points; the cascade to elements, slices and materials is what was set last.
class InvalidateFrVerticesProc : public EngineProc {
public:
    bool cascade = true;

protected:
    void apply(ShatterHandle& h) override;
};

// Removes the debris at time.
class ClRemoveDebrisProc : public EngineProc {
public:
    TimeValue time = 0;

protected:
    void apply(ShatterHandle& h) override;
};

// Puts the vertex normals of the input back on the result, or drops them.
class EnableNormalsProcType : public EngineProc {
public:
    bool on = false;

protected:
    void apply(ShatterHandle& h) override;
};

InvalidateFrVerticesProc& InvalidateFrVertices();
ClRemoveDebrisProc& ClRemoveDebris();
EnableNormalsProcType& EnableNormalsProc();
EngineProc& InvalidateInput();
EngineProc& InvalidateFrElements();
EngineProc& InvalidateFrSlice();
EngineProc& InvalidateFrMaterial();
EngineProc& InvalidateDamTotal();
EngineProc& InvalidateDamInner();
EngineProc& InvalidateDamRandom();
EngineProc& InvalidateDamBySize();
EngineProc& InvalidateDamScratches();
EngineProc& InvalidateDamChunks();
EngineProc& InvalidateDamNoise();
EngineProc& InvalidateDamMaterial();
EngineProc& InvalidateDamSTR();
EngineProc& InvalidateClClustering();
EngineProc& InvalidateClColor();
EngineProc& InvalidateClMaterial();
EngineProc& InvalidateClSTR();
EngineProc& ClRestoreDebris();
EngineProc& InvalidateMapping();

// Runs proc over every application of mod.
inline void RunOverApplications(Modifier* mod, ModContextEnumProc& proc) {
    IDerivedObject::EnumModContexts(mod, &proc);
}
