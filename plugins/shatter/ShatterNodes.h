#pragma once

#include <vector>

#include "host/params/IParamBlock2.h"

class INode;

// Whether node is one of the scene's nodes now. Compares pointers only, so a node that was
// deleted is never touched.
bool NodeInScene(INode* node);

// The nodes of the object list that are still in the scene, in list order.
std::vector<INode*> LiveObjectList(IParamBlock2* pb, TimeValue t);

class KalvexShatter;

// Whether node may join mod's object list: it does not depend on mod, is not listed yet, and
// yields points (a mesh or something that converts to one, or a shape).
bool IsAcceptableNode(INode* node, KalvexShatter* mod);
