/*
 * Keeps a block's parameter definitions and answers lookups by id, name, index or dialog control
 * with linear scans in which the first match wins. Dialog procedures live in the rollout entries.
 * Open maps are listed from AddOpenMap to RemoveOpenMap, so that a newly set procedure reaches
 * them too.
 */
#include "host/params/ParamBlockDesc2.h"

#include <algorithm>
#include <cwchar>

#include "host/scene/ClassDesc.h"
#include "host/ui/ParamMap2.h"

ParamBlockDesc2::ParamBlockDesc2(BlockInfo info, std::vector<ParamDef> params)
    : info_(std::move(info)), params_(std::move(params)) {
    // The class is handed this object's address, so the descriptor must stay in place for as long
    // as the class may use it.
    if (info_.classDesc)
        info_.classDesc->AddParamBlockDesc(this);
}

ParamBlockDesc2::~ParamBlockDesc2() = default;

const ParamDef* ParamBlockDesc2::FindParam(ParamID id) const {
    int i = IDtoIndex(id);
    return i < 0 ? nullptr : &params_[i];
}

const ParamDef* ParamBlockDesc2::FindParam(const MCHAR* internalName) const {
    for (auto& p : params_)
        if (internalName && std::wcscmp(p.name, internalName) == 0)
            return &p;
    return nullptr;
}

int ParamBlockDesc2::IDtoIndex(ParamID id) const {
    for (int i = 0; i < Count(); ++i)
        if (params_[i].id == id)
            return i;
    return -1;
}

// An index outside 0 to Count() - 1 gives -1, so -1 can't serve as the id of a real parameter.
ParamID ParamBlockDesc2::IndextoID(int index) const {
    return index >= 0 && index < Count() ? params_[index].id : -1;
}

// A parameter may list several controls, such as a spinner's edit box and the spinner itself, and
// each of them finds it.
const ParamDef* ParamBlockDesc2::FindByControl(MapID map, int controlId) const {
    for (auto& p : params_) {
        if (p.ui.type == TYPE_NO_UI || p.ui.map != map)
            continue;
        if (std::find(p.ui.controls.begin(), p.ui.controls.end(), controlId) != p.ui.controls.end())
            return &p;
    }
    return nullptr;
}

void ParamBlockDesc2::SetUserDlgProc(MapID map, ParamMap2UserDlgProc* proc) {
    for (auto& r : info_.rollouts)
        if (r.map == map)
            r.proc = proc;
    for (IParamMap2* m : openMaps_)
        if (m->GetMapID() == map)
            m->SetUserDlgProc(proc);
}

ParamMap2UserDlgProc* ParamBlockDesc2::GetUserDlgProc(MapID map) const {
    for (auto& r : info_.rollouts)
        if (r.map == map)
            return r.proc;
    return nullptr;
}

void ParamBlockDesc2::ForgetUserDlgProc(ParamMap2UserDlgProc* proc) {
    for (auto& r : info_.rollouts)
        if (r.proc == proc)
            r.proc = nullptr;
}

void ParamBlockDesc2::AddOpenMap(IParamMap2* map) {
    openMaps_.push_back(map);
}

void ParamBlockDesc2::RemoveOpenMap(IParamMap2* map) {
    openMaps_.erase(std::remove(openMaps_.begin(), openMaps_.end(), map), openMaps_.end());
}
