/*
 * Keeps one list of hits per viewport, in logging order.
 */
#include "host/viewport/HitLog.h"

#include <map>

namespace {

std::map<ViewExp*, std::vector<HitRecord>>& logs() {
    static std::map<ViewExp*, std::vector<HitRecord>> all;
    return all;
}

}  // namespace

void LogHit(ViewExp* vpt, INode* node, ModContext* mc, DWORD dist, ULONG_PTR info) {
    logs()[vpt].push_back(HitRecord{node, mc, dist, info});
}

const std::vector<HitRecord>& HitLogOf(ViewExp* vpt) {
    // A viewport without a log gets an empty one here; ClearHitLog ends the life of the returned
    // reference.
    return logs()[vpt];
}

void ClearHitLog(ViewExp* vpt) {
    logs().erase(vpt);
}
