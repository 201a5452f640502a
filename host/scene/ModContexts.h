#pragma once

#include <vector>

#include "host/scene/Modifier.h"
#include "host/scene/Node.h"

using ModContextList = std::vector<ModContext*>;
using INodeTab = std::vector<INode*>;

// The applications of mod in the scene, each with the node it is applied to, in the order of
// the scene's nodes.
HOST_API void GetModContexts(Modifier* mod, ModContextList& list, INodeTab& nodes);

// Makes name differ from every node's name: a name in use gets a three-digit number, counted
// up from the number it already ends with; a number too large to count on from stays part of
// the name.
HOST_API void MakeNameUnique(MSTR& name);

// Adds nodes to the selection (sel) or takes them out of it.
HOST_API void SelectNodeTab(const INodeTab& nodes, BOOL sel, BOOL redraw = TRUE);
