#include "host/ui/CommandModes.h"

#include <algorithm>

#include "host/scene/HostApp.h"

CommandMode::~CommandMode() = default;
SubObjAxisCallback::~SubObjAxisCallback() = default;

namespace {

std::vector<CommandMode*> g_modes;
CommandMode* g_current = nullptr;
Animatable* g_levelOwner = nullptr;
int g_level = 0;

}  // namespace

void PushCommandMode(CommandMode* mode) {
    if (mode && std::find(g_modes.begin(), g_modes.end(), mode) == g_modes.end())
        g_modes.push_back(mode);
}

void DeleteMode(CommandMode* mode) {
    g_modes.erase(std::remove(g_modes.begin(), g_modes.end(), mode), g_modes.end());
    if (g_current == mode)
        g_current = nullptr;
}

const std::vector<CommandMode*>& CommandModes() {
    return g_modes;
}

void SetCommandMode(CommandMode* mode) {
    PushCommandMode(mode);
    g_current = mode;
}

CommandMode* GetCommandMode() {
    return g_current;
}

void SetSubObjectLevel(int level) {
    auto* obj = dynamic_cast<BaseObject*>(HostApp::Get().Editing());
    if (!obj)
        return;
    XFormModes modes;
    obj->ActivateSubobjSel(level, modes);
    g_levelOwner = obj;
    g_level = level;
    if (modes.move)
        PushCommandMode(static_cast<CommandMode*>(modes.move));
}

int GetSubObjectLevel() {
    Animatable* open = HostApp::Get().Editing();
    return open && open == g_levelOwner ? g_level : 0;
}
