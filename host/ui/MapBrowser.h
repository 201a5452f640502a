#pragma once

#include <functional>

#include "host/HostApi.h"

class Texmap;

// The host's map browser, which a texture-map button of a rollout opens. The stand-in has no
// window for it: whoever drives the host says what the user chooses. A chooser answers false
// for a browser left without a choice, else true with the map chosen, null for none.
using MapChooser = std::function<bool(Texmap*& chosen)>;

HOST_API void SetMapChooser(MapChooser chooser);
// Opens the browser on current; false when the user chose nothing or there is no browser.
HOST_API bool BrowseForMap(Texmap* current, Texmap*& chosen);
