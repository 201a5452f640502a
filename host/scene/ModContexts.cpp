#include "host/scene/ModContexts.h"

#include <cwctype>
#include <string>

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

void MakeNameUnique(MSTR& name) {
    if (!HostApp::Get().GetINodeByName(name.c_str()))
        return;
    size_t digits = name.size();
    while (digits > 0 && std::iswdigit(name[digits - 1]))
        --digits;
    const int n = digits < name.size() ? std::stoi(name.substr(digits)) : 0;
    name.assign(HostApp::Get().FreeNumberedName(name.substr(0, digits), n));
}

void SelectNodeTab(const INodeTab& nodes, BOOL sel, BOOL) {
    for (INode* n : nodes) {
        if (n && sel)
            HostApp::Get().SelectNode(n, 0);
        else if (n)
            n->SetSelected(false);
    }
}
