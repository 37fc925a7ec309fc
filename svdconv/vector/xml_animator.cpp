// The animator: binding sets to their targets, control, refresh callbacks, size, drawing and
// dump.
#include "vector/xml_animator.h"

#include <algorithm>

#include "package/svd_package.h"
#include "svg/svg_draw_context.h"
#include "vector/xml_vector.h"

XMLAnimator::XMLAnimator(std::shared_ptr<SVGElement>& root, SVGIDIndex& ids, SetList& sets)
    : root_(std::move(root)), ids_(std::move(ids)), sets_(std::move(sets)) {
    root.reset();
    ids.clear();
    sets.clear();
    if (root_) {
        root_->setIDReceiverInTree(this);
    }
    // Ids of animation elements name nothing to animate; they go nowhere.
    for (const std::shared_ptr<XMLAnimateSet>& set : sets_) {
        set->setIDReceiverInTree(nullptr);
    }
    bindAnimate();
}

void XMLAnimator::bindAnimate() {
    int longestEnd = 0;
    longestSet_ = -1;
    for (size_t i = 0; i < sets_.size(); ++i) {
        sets_[i]->setTarget(findElementById(sets_[i]->getName().c_str()));
        const int end = sets_[i]->getEndTime();
        if (end > longestEnd) {
            longestEnd = end;
            longestSet_ = static_cast<int>(i);
        }
    }
}

SVGElement* XMLAnimator::findElementById(const char* id) const { return ids_.find(id); }

bool XMLAnimator::setAttributeById(const char* id, const char* name, const char* value) {
    SVGElement* element = findElementById(id);
    return element && element->setAttribute(name, value);
}

void XMLAnimator::notifyID(const char* id, SVGElement* element) { ids_.announce(id, element); }

bool XMLAnimator::bindRefreshCallback(const std::function<void()>& callback) {
    for (const std::shared_ptr<XMLAnimateSet>& set : sets_) {
        set->setRefresh(callback);
    }
    return !sets_.empty();
}

void XMLAnimator::animateStart() {
    if (!isAnimateStarted()) {
        forEachSet(&XMLAnimateSet::start);
    }
}

void XMLAnimator::animateStop() { forEachSet(&XMLAnimateSet::stop); }

void XMLAnimator::animateCancel() { forEachSet(&XMLAnimateSet::cancel); }

void XMLAnimator::animatePause() { forEachSet(&XMLAnimateSet::pause); }

void XMLAnimator::animateResume() { forEachSet(&XMLAnimateSet::resume); }

bool XMLAnimator::isAnimateStarted() const { return anySet(&XMLAnimateSet::isStarted); }

bool XMLAnimator::isAnimateRunning() const { return anySet(&XMLAnimateSet::isRunning); }

void XMLAnimator::forEachSet(void (XMLAnimateSet::*operation)()) const {
    for (const std::shared_ptr<XMLAnimateSet>& set : sets_) {
        ((*set).*operation)();
    }
}

bool XMLAnimator::anySet(bool (XMLAnimateSet::*test)() const) const {
    return std::any_of(
        sets_.begin(), sets_.end(), [test](const std::shared_ptr<XMLAnimateSet>& set) { return ((*set).*test)(); });
}

float XMLAnimator::getWidth() const {
    return root_ && root_->getType() == SVGElement::Type::Vector ? static_cast<const XMLVector&>(*root_).getRoughWidth()
                                                                 : 0.0f;
}

float XMLAnimator::getHeight() const {
    return root_ && root_->getType() == SVGElement::Type::Vector
               ? static_cast<const XMLVector&>(*root_).getRoughHeight()
               : 0.0f;
}

void XMLAnimator::dumpToSvd(SVDPackage* package) const {
    if (root_) {
        root_->onDump(package);
    }
    for (const std::shared_ptr<XMLAnimateSet>& set : sets_) {
        set->onDump(package);
    }
}

void XMLAnimator::drawToRect(tavix::gfx::Canvas* canvas, float x, float y, float width, float height) const {
    SVGDrawContext ctx(canvas, ids_.map(), kPixelsPerInch, width, height);
    ctx.drawRootAt(root_.get(), x, y);
}

void XMLAnimator::seek(double) {}

XMLRunLength XMLAnimator::getRunLength() const { return {}; }
