/*
 * Answers which scene nodes the modifier's object list may hold and which of its entries still
 * exist. Whether a node exists is found by walking the scene tree from its root, and
 * LiveObjectList filters the parameter block's entries by that test. IsAcceptableNode judges a
 * candidate before it joins, leaving the costly evaluation of its object to the end.
 */
#include "plugins/shatter/ShatterNodes.h"

#include <algorithm>

#include "host/poly/PolyObject.h"
#include "host/scene/Interface.h"
#include "host/scene/Modifier.h"
#include "host/scene/Node.h"
#include "host/scene/PatchObject.h"
#include "plugins/shatter/KalvexShatter.h"
#include "plugins/shatter/ShatterParamIds.h"

namespace {

// The objects whose surfaces give points: meshes, polys and patches.
constexpr Class_ID kPointSourceClasses[] = {TRIOBJ_CLASS_ID, POLYOBJ_CLASS_ID, PATCHOBJ_CLASS_ID};

// Searches depth first. The starting parent is not compared, so the root node itself counts as not
// found.
bool findBelow(INode* parent, INode* node) {
    for (int i = 0; parent && i < parent->NumberOfChildren(); ++i) {
        INode* child = parent->GetChildNode(i);
        if (child == node || findBelow(child, node))
            return true;
    }
    return false;
}

}  // namespace

bool NodeInScene(INode* node) {
    return node && findBelow(GetCOREInterface()->GetRootNode(), node);
}

std::vector<INode*> LiveObjectList(IParamBlock2* pb, TimeValue t) {
    std::vector<INode*> nodes;
    int n = pb ? pb->Count(kVoronoiObjectObjList) : 0;
    for (int k = 0; k < n; ++k) {
        Interval valid = FOREVER;
        INode* node = nullptr;
        pb->GetValue(kVoronoiObjectObjList, t, node, valid, k);
        // Dropped entries close the gap: of A, a deleted node and C, the result is A and C, so its
        // indices need not match the block's.
        if (NodeInScene(node))
            nodes.push_back(node);
    }
    return nodes;
}

bool IsAcceptableNode(INode* node, KalvexShatter* mod) {
    if (!node || !mod || !mod->pblock)
        return false;
    // The node the modifier works on would take its points from its own result.
    if (auto* derived = dynamic_cast<IDerivedObject*>(node->GetObjectRef()))
        for (int i = 0; i < derived->NumModifiers(); ++i)
            if (derived->GetModifier(i) == mod)
                return false;
    for (int k = 0; k < mod->pblock->Count(kVoronoiObjectObjList); ++k)
        if (mod->pblock->GetINode(kVoronoiObjectObjList, 0, k) == node)
            return false;
    Object* obj = node->EvalWorldState(GetCOREInterface()->GetTime()).obj;
    if (!obj)
        return false;
    // Particle systems and shapes are accepted without a conversion test.
    if (obj->IsParticleSystem() || obj->IsShapeObject())
        return true;
    return std::ranges::any_of(kPointSourceClasses,
                               [obj](Class_ID id) { return obj->CanConvertToType(id) != 0; });
}
