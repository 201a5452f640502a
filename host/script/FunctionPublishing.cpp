/*
 * Looks up published functions and interfaces and turns script exceptions into status codes.
 * Static interfaces sit in one process-wide list of pointers that it does not own.
 */
#include "host/script/FunctionPublishing.h"

#include <algorithm>

namespace {

// The list is built on the first call, so static initialisers in other files can register whatever
// order they run in.
std::vector<FPStaticInterface*>& registry() {
    static std::vector<FPStaticInterface*> interfaces;
    return interfaces;
}

}  // namespace

Value::~Value() = default;

// The pointer leads into functions and is good until that vector changes.
const FPFunctionDef* FPInterfaceDesc::Function(FunctionID fid) const {
    for (const FPFunctionDef& f : functions)
        if (f.id == fid)
            return &f;
    return nullptr;
}

Interface_ID FPInterface::GetID() {
    FPInterfaceDesc* d = GetDesc();
    return d ? d->id : Interface_ID();
}

// Catches MAXException alone; other exceptions reach the caller. On success error is left
// unwritten, so read it only after a failure.
FPStatus FPInterface::Invoke(FunctionID fid, TimeValue t, FPValue& result, FPParams* p,
                             MSTR* error) {
    try {
        return _dispatch_fn(fid, t, result, p);
    } catch (const MAXException& e) {
        if (error)
            *error = e.message;
        return FPS_FAIL;
    }
}

// Null and repeated registrations are ignored. The interface must outlive its place in the list,
// since lookups call GetID on it.
void RegisterStaticInterface(FPStaticInterface* fpi) {
    if (fpi && std::find(registry().begin(), registry().end(), fpi) == registry().end())
        registry().push_back(fpi);
}

void UnregisterStaticInterface(FPStaticInterface* fpi) {
    std::erase(registry(), fpi);
}

// The first registered match wins; null means there is none.
FPStaticInterface* GetStaticInterface(Interface_ID id) {
    for (FPStaticInterface* f : registry())
        if (f->GetID() == id)
            return f;
    return nullptr;
}
