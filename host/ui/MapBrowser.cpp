/*
 * Keeps one shared chooser callback and runs it on a pointer preset to the current map.
 */
#include "host/ui/MapBrowser.h"

#include <utility>

namespace {

MapChooser& chooser() {
    static MapChooser c;
    return c;
}

}  // namespace

void SetMapChooser(MapChooser c) {
    chooser() = std::move(c);
}

bool BrowseForMap(Texmap* current, Texmap*& chosen) {
    chosen = current;
    return chooser() && chooser()(chosen);
}
