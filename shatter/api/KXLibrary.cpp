// The shared library that carries the mesh library and the engine. Its exported interface is
// defined in this folder; the engine itself is the static library linked into it.
#include "shatter/KXExceptions.h"
