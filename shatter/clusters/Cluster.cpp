#include "shatter/clusters/Cluster.h"

#include <algorithm>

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

void Cluster::registerElements() {
    for (ShatterElement* e : elements_)
        e->addToCluster(this);
}

void Cluster::updateBox() {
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

}  // namespace Kalvex::Shatter
