#include "host/scene/ModContexts.h"

#include <cwctype>
#include <string>
#include <unordered_set>

#include "host/scene/HostApp.h"

void GetModContexts(Modifier* mod, ModContextList& list, INodeTab& nodes) {
    list.clear();
    nodes.clear();
    for (INode* node : HostApp::Get().Nodes()) {
        auto* derived = dynamic_cast<IDerivedObject*>(node->GetObjectRef());
        for (int i = 0; derived && i < derived->NumModifiers(); ++i)
            if (derived->GetModifier(i) == mod) {
                list.push_back(derived->GetModContext(i));
                nodes.push_back(node);
            }
    }
}

// The scene's names are read once into a set, so that naming a few thousand new nodes in a row
// stays quick; the first free number after the name's own is taken, as before.
void MakeNameUnique(MSTR& name) {
    size_t digits = name.size();
    while (digits > 0 && std::iswdigit(name[digits - 1]))
        --digits;
    const std::wstring stem = name.substr(0, digits);
    std::unordered_set<std::wstring> taken;
    for (INode* node : HostApp::Get().Nodes()) {
        const std::wstring other = node->GetName();
        if (other.starts_with(stem))
            taken.insert(other);
    }
    if (!taken.contains(name))
        return;
    int n = digits < name.size() ? std::stoi(name.substr(digits)) : 0;
    do {
        wchar_t number[16];
        std::swprintf(number, 16, L"%03d", ++n);
        name.assign(stem + number);
    } while (taken.contains(name));
}

void SelectNodeTab(const INodeTab& nodes, BOOL sel, BOOL) {
    for (INode* n : nodes) {
        if (n && sel)
            HostApp::Get().SelectNode(n, 0);
        else if (n)
            n->SetSelected(false);
    }
}
