// The animator: binding sets to their targets, control, refresh callbacks, size, drawing and
// dump.
#include "vector/xml_animator.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_set>
#include <utility>

#include "package/svd_package.h"
#include "svg/svg_draw_context.h"
#include "vector/xml_object_animate.h"
#include "vector/xml_vector.h"

// The members are built from the sources, and then the sources are reset and cleared, so the
// caller is left with three empty objects in every case. Binding runs last because it looks
// targets up in ids_.
XMLAnimator::XMLAnimator(std::shared_ptr<SVGElement>& root, SVGIDIndex& ids, SetList& sets)
    : root_(std::move(root)), ids_(std::move(ids)), sets_(std::move(sets)) {
    root.reset();
    ids.clear();
    sets.clear();
    if (root_) {
        // Ids announced later in the drawing's tree come to this animator through notifyID.
        root_->setIDReceiverInTree(this);
    }
    // Ids of animation elements name nothing to animate; they go nowhere.
    for (const std::shared_ptr<XMLAnimateSet>& set : sets_) {
        // Done after the drawing's tree is set up, so ids inside animation trees reach no receiver
        // at all.
        set->setIDReceiverInTree(nullptr);
    }
    bindAnimate();
}

void XMLAnimator::bindAnimate() {
    // A set is nested when any set in sets_ lists it among its children. Every other set is a top
    // set, which the control operations reach directly.
    std::unordered_set<const XMLAnimateSet*> nested;
    for (const std::shared_ptr<XMLAnimateSet>& set : sets_) {
        for (const XMLAnimateSet* child : set->getNestedSets()) {
            nested.insert(child);
        }
    }
    topSets_.clear();
    for (const std::shared_ptr<XMLAnimateSet>& set : sets_) {
        const bool isNested = nested.count(set.get()) != 0;
        // An unnamed nested set gets its target from its parent's binding.
        if (!isNested || !set->getName().empty()) {
            set->setTarget(findElementById(set->getName().c_str()));
        }
        if (!isNested) {
            topSets_.push_back(set.get());
        }
    }
    // Nested sets are measured too, so the index refers to sets_ rather than topSets_. The
    // comparison is strict, so the first set wins a tie: with ends 0, 300 and 300 the result is 1,
    // and with all ends 0 it stays -1.
    int longestEnd = 0;
    longestSet_ = -1;
    for (size_t i = 0; i < sets_.size(); ++i) {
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
    // The callback goes to every set, nested ones included, not only the top sets.
    return !sets_.empty();
}

void XMLAnimator::animateStart() {
    // A run that has already started keeps its position. Only a fresh start prepares the run,
    // starts the top sets and resets the position to 0.
    if (!isAnimateStarted()) {
        prepareRun();
        forEachSet(&XMLAnimateSet::start);
        position_ = 0.0;
    }
}

void XMLAnimator::animateStop() { forEachSet(&XMLAnimateSet::stop); }

void XMLAnimator::animateCancel() { forEachSet(&XMLAnimateSet::cancel); }

void XMLAnimator::animatePause() { forEachSet(&XMLAnimateSet::pause); }

void XMLAnimator::animateResume() { forEachSet(&XMLAnimateSet::resume); }

bool XMLAnimator::isAnimateStarted() const { return anySet(&XMLAnimateSet::isStarted); }

bool XMLAnimator::isAnimateRunning() const { return anySet(&XMLAnimateSet::isRunning); }

bool XMLAnimator::isAnimatePaused() const { return anySet(&XMLAnimateSet::isPaused); }

void XMLAnimator::forEachSet(void (XMLAnimateSet::*operation)()) const {
    // Nested sets are reached only through their parents, so that no set is operated on twice.
    for (XMLAnimateSet* set : topSets_) {
        (set->*operation)();
    }
}

bool XMLAnimator::anySet(bool (XMLAnimateSet::*test)() const) const {
    return std::any_of(topSets_.begin(), topSets_.end(), [test](const XMLAnimateSet* set) { return (set->*test)(); });
}

void XMLAnimator::prepareRun() {
    // The guard means the time line and baselines are built once for the animator's whole life.
    // Later starts reuse them.
    if (prepared_) {
        return;
    }
    prepared_ = true;
    for (const XMLAnimateSet* set : topSets_) {
        // Each top set is laid out from 0 with endless animators counted as infinite, and its
        // animators are appended to timeline_ with their begins.
        set->layOut(0.0, false, &timeline_);
    }
    std::set<std::pair<const SVGElement*, SVGAnimaKey>> taken;
    const auto keep = [this, &taken](SVGElement* target, SVGAnimaKey key) {
        // Only the first animator to reach a (target, key) pair records a baseline, so the
        // baseline holds the document value. Animators with a null target or no key are skipped.
        if (target && key != SVGAnimaKey::None && taken.emplace(target, key).second) {
            baselines_.emplace_back(*target, key);
        }
    };
    for (XMLObjectAnimate* animator : timeline_) {
        animator->prepareRun();
        // A motion path moves both translations, so a baseline is kept for each of them.
        if (animator->hasMotionPath()) {
            keep(animator->getTarget(), SVGAnimaKey::TranslateX);
            keep(animator->getTarget(), SVGAnimaKey::TranslateY);
        } else {
            keep(animator->getTarget(), animator->getKey());
        }
    }
}

void XMLAnimator::seek(double milliseconds) {
    animateStart();
    position_ = milliseconds;
    // Every baseline is restored first, so a property no animator has reached by `milliseconds`
    // shows the document value even after a later time was shown.
    for (const XMLAnimatedBaseline& baseline : baselines_) {
        baseline.restore();
    }
    // Where several animators change one property, the value is the one set last: apply them
    // in the order of their latest change up to now (an ended animator changed it at its end).
    std::vector<std::pair<double, XMLObjectAnimate*>> changes;
    changes.reserve(timeline_.size());
    for (XMLObjectAnimate* animator : timeline_) {
        const double change = animator->lastChangeBefore(milliseconds);
        // A change time of minus infinity means the animator has made no change yet. It is still
        // applied so its state follows the clock, but it is left out of the ordering.
        if (std::isinf(change) && change < 0.0) {
            animator->applyAt(milliseconds);  // applies nothing yet; keeps its state in step
        } else {
            changes.emplace_back(change, animator);
        }
    }
    // The stable sort keeps document order for equal times. For example, if A last changed
    // rotation at 200 and B at 500, A is applied first and B's value stays.
    std::stable_sort(changes.begin(), changes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [change, animator] : changes) {
        animator->applyAt(milliseconds);
    }
}

void XMLAnimator::advance(double milliseconds) {
    if (isAnimateStarted() && !isAnimatePaused()) {
        // The step is relative to the last seek, so advancing 16 ms from position 100 seeks to
        // 116.
        seek(position_ + milliseconds);
    }
}

XMLRunLength XMLAnimator::getRunLength() const {
    double end = 0.0;
    double endOnce = 0.0;
    for (const XMLAnimateSet* set : topSets_) {
        // Each top set is laid out twice without collecting animators. The pass with infinite
        // endless cycles only detects an endless run, and the pass with one cycle gives the
        // length.
        end = std::max(end, set->layOut(0.0, false, nullptr));
        endOnce = std::max(endOnce, set->layOut(0.0, true, nullptr));
    }
    // The cap keeps the value within int64_t before rounding up. For example, an end of 1234.2
    // gives 1235 milliseconds.
    return {static_cast<int64_t>(std::ceil(std::min(endOnce, 9.0e15))), std::isinf(end)};
}

float XMLAnimator::getWidth() const {
    // Any other root type, or no root, gives 0.
    return root_ && root_->getType() == SVGElement::Type::Vector ? static_cast<const XMLVector&>(*root_).getRoughWidth()
                                                                 : 0.0f;
}

float XMLAnimator::getHeight() const {
    return root_ && root_->getType() == SVGElement::Type::Vector
               ? static_cast<const XMLVector&>(*root_).getRoughHeight()
               : 0.0f;
}

void XMLAnimator::dumpToSvd(SVDPackage* package) const {
    // The drawing is dumped first, then every set in sets_ in list order.
    if (root_) {
        root_->onDump(package);
    }
    for (const std::shared_ptr<XMLAnimateSet>& set : sets_) {
        set->onDump(package);
    }
}

void XMLAnimator::drawToRect(tavix::gfx::Canvas* canvas, float x, float y, float width, float height) const {
    // Ids are resolved through the animator's own map, so elements announced after construction
    // are found while drawing.
    SVGDrawContext ctx(canvas, ids_.map(), kPixelsPerInch, width, height);
    ctx.drawRootAt(root_.get(), x, y);
}
