#include "shatter/fragment/SourceTree.h"

#include <algorithm>
#include <cmath>

#include "mesh/parallel/KXParallel.h"
#include "shatter/fragment/FaceDataAccess.h"
#include "shatter/fragment/PieceCut.h"

namespace Kalvex::Shatter {

namespace {

// A part this small, or shared by this few elements, is not halved again.
constexpr int kLeafElements = 3;
constexpr int kLeafFaces = 256;
// The padding of a part's box: clear of the elements' sides by many tolerances, and by a
// small share of the box for the rounding of large coordinates.
constexpr float kPadTolerances = 16.0f;
constexpr float kPadShare = 1e-4f;
// Box caps lie outside every element of their part: they are never an element's side.
constexpr int kBoxCapSide = -2;
constexpr unsigned kBoxCapFlags = kFaceInner | kFaceSelected;

struct Node {
    std::vector<int> elements;
    std::shared_ptr<const KXMesh> source;
    KXBBox box;
};

float axisValue(const KXPoint3& p, int axis) {
    return axis == 0 ? p.x : (axis == 1 ? p.y : p.z);
}

KXBBox padded(KXBBox box, float tolerance) {
    const KXPoint3 size = box.size();
    const float diagonal = std::sqrt(size.x * size.x + size.y * size.y + size.z * size.z);
    const float pad = std::max(kPadTolerances * tolerance, kPadShare * diagonal);
    box.pmin -= KXPoint3(pad);
    box.pmax += KXPoint3(pad);
    return box;
}

}  // namespace

std::shared_ptr<const KXMesh> cutToBox(const KXMesh& mesh, const KXBBox& box, float tolerance) {
    auto part = std::make_shared<KXMesh>(mesh);
    part->buildEdges(false, false);
    const CutPlane sides[6] = {{KXPoint3(1, 0, 0), box.pmin.x, kBoxCapSide},
                               {KXPoint3(-1, 0, 0), -box.pmax.x, kBoxCapSide},
                               {KXPoint3(0, 1, 0), box.pmin.y, kBoxCapSide},
                               {KXPoint3(0, -1, 0), -box.pmax.y, kBoxCapSide},
                               {KXPoint3(0, 0, 1), box.pmin.z, kBoxCapSide},
                               {KXPoint3(0, 0, -1), -box.pmax.z, kBoxCapSide}};
    for (const CutPlane& side : sides) {
        KXPoint3 n = side.normal;
        int newFaces = 0;
        if (!part->sliceSimpleRemove(n, side.offset, tolerance, newFaces))
            continue;
        part->buildEdges(true, true);
        const int first = part->getNumFaces();
        part->capPlane(side.normal, side.offset, tolerance, tolerance, true, false, false,
                       static_cast<int>(kBoxCapFlags), 0, kVertOnCut, false, false);
        for (int f = first; f < part->getNumFaces(); ++f) {
            KXShatterFaceData data;
            data.cellSide = kBoxCapSide;
            setShatterData(part->getFace(f), data);
            part->getFace(f).smoothing = 0;
        }
    }
    part->purgeDeleted();
    // The box's own cut vertices are not the element's to clean up.
    part->clearVertFlags(kVertNew);
    part->buildEdges(true, false);
    if (!isClosedPiece(*part))
        return nullptr;
    return part;
}

SourceTree::SourceTree(std::shared_ptr<const KXMesh> source, const std::vector<KXBBox>& boxes,
                       float tolerance)
    : partOf_(boxes.size(), 0) {
    parts_.push_back(source);
    Node root;
    root.source = source;
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
        if (!boxes[static_cast<std::size_t>(i)].isEmpty()) {
            root.elements.push_back(i);
            root.box += boxes[static_cast<std::size_t>(i)];
        }
    }
    std::vector<Node> level{std::move(root)};
    while (!level.empty()) {
        std::vector<Node> children;
        for (Node& node : level) {
            if (static_cast<int>(node.elements.size()) <= kLeafElements ||
                node.source->getNumFaces() <= kLeafFaces) {
                parts_.push_back(node.source);
                for (int e : node.elements)
                    partOf_[static_cast<std::size_t>(e)] = static_cast<int>(parts_.size()) - 1;
                continue;
            }
            // Halve at the median of the box centres along the box's longest axis; ties go by
            // element index, so the halves never depend on anything but the boxes.
            const KXPoint3 size = node.box.size();
            const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
            auto centre = [&](int e) {
                const KXBBox& b = boxes[static_cast<std::size_t>(e)];
                return axisValue(b.pmin, axis) + axisValue(b.pmax, axis);
            };
            std::vector<int> order = node.elements;
            std::stable_sort(order.begin(), order.end(),
                             [&](int a, int b) { return centre(a) < centre(b); });
            const std::size_t half = order.size() / 2;
            for (int k = 0; k < 2; ++k) {
                Node child;
                child.elements.assign(
                    order.begin() + (k == 0 ? 0 : static_cast<long>(half)),
                    k == 0 ? order.begin() + static_cast<long>(half) : order.end());
                std::sort(child.elements.begin(), child.elements.end());
                for (int e : child.elements)
                    child.box += boxes[static_cast<std::size_t>(e)];
                child.source = node.source;
                children.push_back(std::move(child));
            }
        }
        // Each child is cut from its parent's part; a child whose cut stays open keeps it.
        auto cutChild = [&](int i) {
            Node& child = children[static_cast<std::size_t>(i)];
            if (auto part = cutToBox(*child.source, padded(child.box, tolerance), tolerance))
                child.source = std::move(part);
        };
        // Always through the parallel loop: the cuts inside it then run serially, and a serial
        // cut adds its faces in one order, whatever the number of threads.
        parallelForEach(0, static_cast<int>(children.size()), cutChild);
        level = std::move(children);
    }
}

}  // namespace Kalvex::Shatter
