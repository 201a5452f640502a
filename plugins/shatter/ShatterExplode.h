#pragma once

#include "host/scene/ModContexts.h"

// Places a new node over a piece in the source object's space: the node keeps the source's
// rotation and scale, its pivot at the centre of the piece, and the piece keeps its place.
void PlacePiece(TriObject* obj, INode* node, const Matrix3& objTM, TimeValue t);

// Names the nodes after the source and the suffix, from one working name made unique each time,
// and gives them the source's properties and material.
void TakeOverSource(const INodeTab& nodes, INode* source, const MSTR& suffix);
