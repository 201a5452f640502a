#pragma once

#include "host/mesh/Mesh.h"

// Adds to set the faces of the element of face f: every face reached from it through shared
// vertices.
HOST_API void ElementFromFace(const Mesh& mesh, int f, BitArray& set);
