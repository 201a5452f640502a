#include "host/ui/Cursors.h"

struct HCURSOR__ {
    int id;
};

namespace {

HCURSOR__ g_arrow{IDC_ARROW}, g_wait{IDC_WAIT};
HCURSOR g_current = &g_arrow;

}  // namespace

HCURSOR LoadCursorW(HINSTANCE instance, int id) {
    if (instance)
        return nullptr;
    return id == IDC_ARROW ? &g_arrow : id == IDC_WAIT ? &g_wait : nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR previous = g_current;
    g_current = cursor;
    return previous;
}

HCURSOR GetCursor() {
    return g_current;
}

int CursorId(HCURSOR cursor) {
    return cursor ? cursor->id : 0;
}
