#include "host/scene/Interface.h"
#include "host/scene/ModContexts.h"
#include "host/scene/Node.h"
#include "plugins/shatter/KalvexShatter.h"
#include "plugins/shatter/ShatterModData.h"

namespace {

// Vertex colours shown as colours, shaded: how the nodes show the clusters.
constexpr int kShadeCVerts = 1;
constexpr int kVertexColorAsColor = 0;

// True when the node's display changed.
bool show(INode& node, int cvertMode, int shade, int colorType) {
    bool same = node.GetCVertMode() == cvertMode && node.GetShadeCVerts() == shade &&
                node.GetVertexColorType() == colorType;
    node.SetCVertMode(cvertMode);
    node.SetShadeCVerts(shade);
    node.SetVertexColorType(colorType);
    return !same;
}

}  // namespace

// The preview only switches the nodes to show vertex colours; the colours come with the
// result mesh. It acts for the modifier being edited alone: a closed one leaves the nodes'
// display to the user, whatever its evaluations ask for.
void KalvexShatter::ShowClusterColors(TimeValue t, bool on) {
    if (!ip)
        return;
    showNodeColors(
        t, on && !TestAFlag(kModDisabledFlags) && intAt(kFragmentGo, t) && intAt(kClustersGo, t));
}

void KalvexShatter::showNodeColors(TimeValue t, bool preview) {
    ModContextList list;
    INodeTab nodes;
    GetModContexts(this, list, nodes);
    bool changed = false;
    for (size_t i = 0; i < list.size() && i < nodes.size(); ++i) {
        KXShatterModData* data = ShatterData(list[i]);
        INode* node = nodes[i];
        if (!data || !node)
            continue;
        data->CaptureDisplay(*node);
        if (preview || !data->DisplayCaptured())
            changed |= show(*node, preview, kShadeCVerts, kVertexColorAsColor);
        else
            changed |= show(*node, data->savedCVertMode, data->savedShadeCVerts,
                            data->savedVertexColorType);
    }
    // Redrawing evaluates the nodes, and every evaluation asks for the preview again: only a
    // change of display is worth a redraw, which also ends that round.
    if (changed)
        GetCOREInterface()->RedrawViews(t);
}

void KXShatterModData::CaptureDisplay(INode& node) {
    if (DisplayCaptured())
        return;
    savedCVertMode = node.GetCVertMode();
    savedShadeCVerts = node.GetShadeCVerts();
    savedVertexColorType = node.GetVertexColorType();
}

// A collapsed node keeps the display it had before the preview, or the host's defaults when
// it was never captured.
void KalvexShatter::NotifyPostCollapse(INode* node, Object*, IDerivedObject*, int) {
    if (!ip || !node)
        return;
    ModContextList list;
    INodeTab nodes;
    GetModContexts(this, list, nodes);
    for (size_t i = 0; i < list.size() && i < nodes.size(); ++i) {
        if (nodes[i] != node)
            continue;
        KXShatterModData* data = ShatterData(list[i]);
        if (data && data->DisplayCaptured()) {
            show(*node, data->savedCVertMode, data->savedShadeCVerts, data->savedVertexColorType);
            return;
        }
        break;
    }
    show(*node, 0, kShadeCVerts, kVertexColorAsColor);
}
