#include "shatter/fragment/SourceTree.h"

#include <algorithm>
#include <cmath>

#include "mesh/parallel/KXParallel.h"
#include "shatter/fragment/DissolveVerts.h"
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
// The least share of the mesh's extent a box side must trim to be worth its cut.
constexpr float kMinTrimShare = 0.2f;
// Box caps lie outside every element of their part: they are never an element's side.
constexpr int kBoxCapSide = -2;
constexpr unsigned kBoxCapFlags = kFaceInner | kFaceSelected;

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

// The box of the vertices that faces use: a box side beyond it cuts nothing, and its slice, a
// pass over every face, can be left out.
KXBBox usedVertexBox(const KXMesh& mesh) {
    KXBBox box;
    for (const KXFace& f : mesh.getFaces()) {
        if (f.flags & kFaceDeleted)
            continue;
        for (int k = 0; k < 3; ++k)
            box += mesh.getVertPos(f.v[k]);
    }
    return box;
}

void stampBoxCaps(KXMesh& part, int first) {
    for (int f = first; f < part.getNumFaces(); ++f) {
        KXShatterFaceData data;
        data.cellSide = kBoxCapSide;
        setShatterData(part.getFace(f), data);
        part.getFace(f).smoothing = 0;
    }
}

DissolveOptions boxCleanup(float tolerance, float flatness) {
    DissolveOptions o;
    o.distanceTolerance = tolerance;
    o.flatnessTolerance = flatness;
    return o;
}

}  // namespace

std::shared_ptr<const KXMesh> cutToBox(const KXMesh& mesh, const KXBBox& box, float tolerance,
                                       float flatness) {
    const KXBBox used = usedVertexBox(mesh);
    const CutPlane sides[6] = {{KXPoint3(1, 0, 0), box.pmin.x, kBoxCapSide},
                               {KXPoint3(-1, 0, 0), -box.pmax.x, kBoxCapSide},
                               {KXPoint3(0, 1, 0), box.pmin.y, kBoxCapSide},
                               {KXPoint3(0, -1, 0), -box.pmax.y, kBoxCapSide},
                               {KXPoint3(0, 0, 1), box.pmin.z, kBoxCapSide},
                               {KXPoint3(0, 0, -1), -box.pmax.z, kBoxCapSide}};
    auto part = std::make_shared<KXMesh>(mesh);
    part->buildEdges(false, false);
    const KXPoint3 extent = used.size();
    for (const CutPlane& side : sides) {
        // A side that trims nothing, or a sliver, off the mesh costs a whole slice and cap and
        // saves the elements little: the part may reach beyond its box, as long as it is closed.
        const KXPoint3 corner(side.normal.x > 0 ? used.pmin.x : used.pmax.x,
                              side.normal.y > 0 ? used.pmin.y : used.pmax.y,
                              side.normal.z > 0 ? used.pmin.z : used.pmax.z);
        const float along = std::abs(side.normal.x * extent.x + side.normal.y * extent.y +
                                     side.normal.z * extent.z);
        if (!used.isEmpty() &&
            side.normal.x * corner.x + side.normal.y * corner.y + side.normal.z * corner.z >
                side.offset - kMinTrimShare * along)
            continue;
        KXPoint3 n = side.normal;
        int newFaces = 0;
        if (!part->sliceSimpleRemove(n, side.offset, tolerance, newFaces))
            continue;
        // The side crosses the caps of the boxes before it along straight lines, in a corner
        // per cap face it splits. Those corners shape nothing, and a part that kept them would
        // hand its own sides and its children's twice as many faces to split again: elements
        // that all meet along one line (the axis of a radial lattice) would then get parts of
        // many thousand faces.
        part->buildVertFaces(true);
        dissolveRedundantVerts(*part, boxCleanup(tolerance, flatness));
        part->buildEdges(true, true);
        if (!bordersOnPlane(*part, side, tolerance))
            return nullptr;
        const int first = part->getNumFaces();
        part->capPlane(side.normal, side.offset, tolerance, tolerance, true, false, false,
                       static_cast<int>(kBoxCapFlags), 0, kVertOnCut, false, false);
        stampBoxCaps(*part, first);
    }
    part->purgeDeleted();
    // The part lives while its elements are cut: without the room of the mesh it came from.
    part->getFaces().shrink_to_fit();
    part->getVerts().shrink_to_fit();
    // The box's own cut vertices are not the element's to clean up.
    part->clearVertFlags(kVertNew);
    part->buildEdges(true, false);
    if (!isClosedPiece(*part))
        return nullptr;
    return part;
}

SourceTree::SourceTree(std::shared_ptr<const KXMesh> source, const std::vector<KXBBox>& boxes,
                       float tolerance, float flatness)
    : source_(std::move(source)),
      boxes_(boxes),
      tolerance_(tolerance),
      flatness_(flatness),
      partOf_(boxes.size(), -1) {
    Node& root = nodes_.emplace_back();
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
        if (boxes[static_cast<std::size_t>(i)].isEmpty()) {
            whole_.push_back(i);
        } else {
            root.elements.push_back(i);
            root.box += boxes[static_cast<std::size_t>(i)];
        }
    }
}

const SourceTree::Node& SourceTree::nodeAt(int node) const {
    std::lock_guard<std::mutex> hold(nodesLock_);
    return nodes_[static_cast<std::size_t>(node)];
}

SourceTree::Node& SourceTree::nodeAt(int node) {
    std::lock_guard<std::mutex> hold(nodesLock_);
    return nodes_[static_cast<std::size_t>(node)];
}

// Halves a node's elements at the median of their box centres along its box's longest axis;
// ties go by element index, so the halves never depend on anything but the boxes.
std::vector<int> SourceTree::layOutChildren(int node) {
    const Node& parent = nodeAt(node);
    const KXPoint3 size = parent.box.size();
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
    auto centre = [&](int e) {
        const KXBBox& b = boxes_[static_cast<std::size_t>(e)];
        return axisValue(b.pmin, axis) + axisValue(b.pmax, axis);
    };
    std::vector<int> order = parent.elements;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return centre(a) < centre(b); });
    const auto half = order.begin() + static_cast<long>(order.size() / 2);
    std::vector<int> children;
    for (int k = 0; k < 2; ++k) {
        std::vector<int> elements(k == 0 ? order.begin() : half, k == 0 ? half : order.end());
        std::sort(elements.begin(), elements.end());
        KXBBox box;
        for (int e : elements)
            box += boxes_[static_cast<std::size_t>(e)];
        std::lock_guard<std::mutex> hold(nodesLock_);
        Node& child = nodes_.emplace_back();
        child.elements = std::move(elements);
        child.box = box;
        child.parent = node;
        children.push_back(static_cast<int>(nodes_.size()) - 1);
    }
    nodeAt(node).pendingChildren.store(2);
    return children;
}

// A parent's part goes once both its children have theirs (those whose cut stayed open share
// it).
void SourceTree::releaseFromParent(int node) {
    const int parent = nodeAt(node).parent;
    if (parent < 0 || keepParts_)
        return;
    Node& p = nodeAt(parent);
    if (p.pendingChildren.fetch_sub(1) == 1)
        p.part.reset();
}

std::vector<int> SourceTree::build(int node) {
    Node& n = nodeAt(node);
    if (n.parent < 0) {
        n.part = source_;
    } else {
        const std::shared_ptr<const KXMesh>& from = nodeAt(n.parent).part;
        auto part = cutToBox(*from, padded(n.box, tolerance_), tolerance_, flatness_);
        n.part = part ? std::move(part) : from;
        releaseFromParent(node);
    }
    ++parts_;
    if (static_cast<int>(n.elements.size()) > kLeafElements && n.part->getNumFaces() > kLeafFaces)
        return layOutChildren(node);
    n.pendingElements.store(static_cast<int>(n.elements.size()));
    for (int e : n.elements)
        partOf_[static_cast<std::size_t>(e)] = node;
    return {};
}

void SourceTree::buildAll() {
    keepParts_ = true;
    std::vector<int> level{kRoot};
    while (!level.empty()) {
        std::vector<std::vector<int>> children(level.size());
        // Always through the parallel loop: the cuts inside it then run serially, and a serial
        // cut adds its faces in one order, whatever the number of threads.
        parallelForEach(0, static_cast<int>(level.size()), [&](int i) {
            children[static_cast<std::size_t>(i)] = build(level[static_cast<std::size_t>(i)]);
        });
        level.clear();
        for (const std::vector<int>& c : children)
            level.insert(level.end(), c.begin(), c.end());
    }
}

const KXMesh& SourceTree::sourceFor(int element) const {
    const int node = partOf_[static_cast<std::size_t>(element)];
    return node < 0 ? *source_ : *nodeAt(node).part;
}

void SourceTree::elementDone(int element) {
    const int node = partOf_[static_cast<std::size_t>(element)];
    if (node < 0 || keepParts_)
        return;
    Node& n = nodeAt(node);
    if (n.pendingElements.fetch_sub(1) == 1)
        n.part.reset();
}

}  // namespace Kalvex::Shatter
