#pragma once

#include <string>

#include "tools/sweep/Soup.h"

// Ways to spoil a sound mesh, as scans and careless modelling do.
namespace sweep {

// Applies one or more damages chosen by the draw and names them in what. Returns false when
// the soup may still be a sound closed solid of the same volume, true when it may not.
bool damage(Soup& soup, Random& rng, std::string& what);

}  // namespace sweep
