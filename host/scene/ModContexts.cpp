#include "host/scene/ModContexts.h"

#include <cwctype>
#include <limits>
#include <optional>
#include <string>

#include "host/scene/HostApp.h"

namespace {

// The value of a run of decimal digits, or none when it is above the largest int.
std::optional<int> countedNumber(const std::wstring& digits) {
    long long n = 0;
    for (wchar_t c : digits) {
        n = n * 10 + (c - L'0');
        if (n > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    return static_cast<int>(n);
}

}  // namespace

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
    // A number too large to count on from is part of the name, which then counts from 1.
    std::optional<int> n = countedNumber(name.substr(digits));
    if (!n) {
        digits = name.size();
        n = 0;
    }
    name.assign(HostApp::Get().FreeNumberedName(name.substr(0, digits), *n));
}

void SelectNodeTab(const INodeTab& nodes, BOOL sel, BOOL) {
    for (INode* n : nodes) {
        if (n && sel)
            HostApp::Get().SelectNode(n, 0);
        else if (n)
            n->SetSelected(false);
    }
}
