/*
 * Keeps membership that is recorded twice, in a cluster's element list and in each element's link
 * back to the cluster. Adding, copying and moving elements update both sides, while appending,
 * removing and copyContents touch only the list and leave the links to the caller. The box is a
 * third record that removals do not shrink.
 */
#include "shatter/clusters/Cluster.h"

#include <algorithm>

#include "mesh/KXMesh.h"
#include "mesh/parallel/KXParallel.h"
#include "shatter/clusters/ClusterLevel.h"
#include "shatter/lattice/ShatterElement.h"

namespace Kalvex::Shatter {

Cluster::Cluster(const Cluster& o)
    : level_(o.level_),
      source_(o.source_),
      elements_(o.elements_),
      box_(o.box_),
      flags_(o.flags_),
      pass_(o.pass_),
      color_(o.color_) {
    registerElements();
}

Cluster::~Cluster() {
    for (ShatterElement* e : elements_)
        e->removeFromCluster(this);
}

int Cluster::getLevel() const {
    return level_ ? level_->getMask() : 0;
}

int Cluster::getKind() const {
    return level_ ? level_->getKind() : 0;
}

void Cluster::addElement(ShatterElement* element) {
    elements_.push_back(element);
    element->addToCluster(this);
    box_ += element->getBox();
}

void Cluster::appendElements(const std::vector<ShatterElement*>& elements) {
    elements_.insert(elements_.end(), elements.begin(), elements.end());
}

bool Cluster::removeElement(ShatterElement* element) {
    auto it = std::find(elements_.begin(), elements_.end(), element);
    if (it == elements_.end())
        return false;
    elements_.erase(it);
    return true;
}

void Cluster::removeElements(const std::vector<ShatterElement*>& elements) {
    if (elements.empty())
        return;
    // The copy is needed for sorting, since the argument is const, and it also keeps the lookup
    // intact if the caller passes this cluster's own list.
    std::vector<ShatterElement*> gone(elements);
    std::sort(gone.begin(), gone.end());
    std::erase_if(elements_, [&](ShatterElement* e) {
        return std::binary_search(gone.begin(), gone.end(), e);
    });
}

void Cluster::registerElements() {
    for (ShatterElement* e : elements_)
        e->addToCluster(this);
}

void Cluster::updateBox() {
    // Without the reset the box could only grow, and would still cover elements since removed.
    box_.init();
    for (const ShatterElement* e : elements_)
        box_ += e->getBox();
}

void Cluster::copyContents(const Cluster& o) {
    elements_ = o.elements_;
    box_ = o.box_;
    flags_ = o.flags_;
    pass_ = o.pass_;
    color_ = o.color_;
}

void Cluster::assignFrom(const Cluster& o) {
    box_ = o.box_;
    flags_ = o.flags_;
    elements_ = o.elements_;
    registerElements();
}

// The elements listed before get no leave call; in ClusterCuts::cutInPlace they have already
// joined the new pieces.
void Cluster::takeElements(const Cluster& o) {
    box_ = o.box_;
    elements_ = o.elements_;
    registerElements();
}

void Cluster::moveElementsTo(Cluster& target) {
    // The target must be another cluster, because a vector cannot insert a range of itself.
    for (ShatterElement* e : elements_)
        e->addToCluster(&target);
    target.elements_.insert(target.elements_.end(), elements_.begin(), elements_.end());
    target.clearFlags(kClusterNoSplit);
    target.box_ += box_;
}

void Cluster::sortElements() {
    parallelSort(elements_, [](const ShatterElement* a, const ShatterElement* b) {
        // Compared as unsigned, an id of -1 becomes 4294967295 and sorts last.
        return static_cast<unsigned>(a->getId()) < static_cast<unsigned>(b->getId());
    });
}

}  // namespace Kalvex::Shatter
