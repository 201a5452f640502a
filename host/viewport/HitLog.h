#pragma once

#include <vector>

#include "host/HostApi.h"
#include "host/win32/WinTypes.h"

class INode;
class ModContext;
class ViewExp;

// What a hit test found: which node and application, how far from the pick point in pixels,
// and what the plug-in wants to know of it again.
struct HitRecord {
    INode* node = nullptr;
    ModContext* modContext = nullptr;
    DWORD distance = 0;
    ULONG_PTR hitInfo = 0;
};

// The hits logged in a viewport since its log was last cleared.
HOST_API void LogHit(ViewExp* vpt, INode* node, ModContext* mc, DWORD dist, ULONG_PTR info);
HOST_API const std::vector<HitRecord>& HitLogOf(ViewExp* vpt);
HOST_API void ClearHitLog(ViewExp* vpt);
