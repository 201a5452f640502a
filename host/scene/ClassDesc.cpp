/*
 * Keeps a class's parameter-block descriptors and uses them to build an object's blocks and to
 * open and close their rollouts. P_AUTO_CONSTRUCT and P_AUTO_UI select the descriptors that take
 * part. The list holds plain pointers, and neither clearing nor destroying it deletes them.
 */
#include "host/scene/ClassDesc.h"

#include <algorithm>

#include "host/params/IParamBlock2.h"
#include "host/scene/Interface.h"
#include "host/ui/ParamMap2.h"
#include "host/win32/Resources.h"

ClassDesc::~ClassDesc() = default;
ClassDesc2::~ClassDesc2() = default;

ParamBlockDesc2* ClassDesc2::GetParamBlockDescByID(BlockID id) {
    for (auto* d : pbDescs_)
        if (d->ID() == id)
            return d;
    return nullptr;
}

void ClassDesc2::AddParamBlockDesc(ParamBlockDesc2* pbd) {
    // Compares pointers, not ids; if two descriptors share an id, GetParamBlockDescByID returns
    // the one added first.
    if (std::find(pbDescs_.begin(), pbDescs_.end(), pbd) == pbDescs_.end())
        pbDescs_.push_back(pbd);
}

void ClassDesc2::MakeAutoParamBlocks(ReferenceMaker* owner) {
    // Each block goes into the reference slot its descriptor names, so these numbers must differ
    // within a class.
    for (auto* d : pbDescs_)
        if (d->Flags() & P_AUTO_CONSTRUCT)
            owner->ReplaceReference(d->RefNo(), CreateParameterBlock2(d, owner));
}

namespace {

// Calls f with each block of obj whose description asks for its rollouts made automatically.
template <class F>
void forEachAutoUIBlock(const std::vector<ParamBlockDesc2*>& descs, ReferenceMaker* obj, F f) {
    for (auto* d : descs) {
        if (!(d->Flags() & P_AUTO_UI))
            continue;
        // An object that lacks the block is passed over.
        if (IParamBlock2* block = obj->GetParamBlockByID(d->ID()))
            f(*d, block);
    }
}

}  // namespace

void ClassDesc2::BeginEditParams(IObjParam* ip, ReferenceMaker* obj, ULONG, Animatable*) {
    forEachAutoUIBlock(pbDescs_, obj, [&](ParamBlockDesc2& d, IParamBlock2* block) {
        // EndEditParams finds the map again by r.map. A rollout with title 0 gets an empty title.
        for (const RolloutDef& r : d.Rollouts())
            CreateCPParamMap2(r.map, block, ip, HInstance(), r.dialog,
                              r.title ? res::FindString(HInstance(), r.title) : L"", r.flags,
                              r.proc);
    });
}

void ClassDesc2::EndEditParams(IObjParam*, ReferenceMaker* obj, ULONG, Animatable*) {
    forEachAutoUIBlock(pbDescs_, obj, [](ParamBlockDesc2& d, IParamBlock2* block) {
        for (const RolloutDef& r : d.Rollouts())
            if (IParamMap2* m = block->GetMap(r.map))
                DestroyCPParamMap2(m);
    });
}
