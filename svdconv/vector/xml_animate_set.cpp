// The animation set: its attributes, its children and the operations it passes on to them.
#include "vector/xml_animate_set.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "package/svd_package.h"
#include "values/svg_attribute_parser.h"
#include "vector/xml_animation_children.h"
#include "vector/xml_object_animate.h"

XMLAnimateSet::XMLAnimateSet() : SVGElement(Type::Set) { childList_ = &children_; }

// Attributes of the base element come first and are not looked at here.
bool XMLAnimateSet::onSetAttribute(const char* name, const char* value) {
    if (SVGElement::onSetAttribute(name, value)) {
        return true;
    }
    if (std::strcmp(name, "android:ordering") == 0) {
        // An unknown ordering keyword leaves the previous ordering, but the attribute still counts
        // as handled.
        if (std::optional<SVGAnimaOrder> ordering = SVGAttributeParser(value).parse<SVGAnimaOrder>()) {
            ordering_ = *ordering;
        }
        return true;
    }
    if (std::strcmp(name, "name") == 0) {
        name_ = value;
        return true;
    }
    return false;
}

void XMLAnimateSet::onAddElement(std::shared_ptr<SVGElement> child) { children_.add(style, std::move(child)); }

// onDump writes and onSerialize reads with this one layout, so both keep the same field order.
constexpr auto XMLAnimateSet::recordLayout() {
    return std::make_tuple(inName(&XMLAnimateSet::name_), inEnums(0, &XMLAnimateSet::ordering_));
}

void XMLAnimateSet::onDump(SVDPackage* package) {
    std::vector<SVGElement*> writers;
    for (const std::shared_ptr<SVGElement>& child : children_.list()) {
        // Only children that have a record writer are counted and written.
        if (SVGElement* writer = animationRecordWriter(child)) {
            writers.push_back(writer);
        }
    }
    ASVDElement record;
    record.type = static_cast<uint8_t>(getType());
    // Copied: a nested set is written twice, under its parent and on its own.
    storeRecord(recordLayout(), *this, record, SlotHandOver::Copy);
    // The child count is the number of writers, and the writers' records follow this one in the
    // same order.
    record.childCount = static_cast<uint32_t>(writers.size());
    package->animations.push_back(std::move(record));
    for (SVGElement* writer : writers) {
        writer->onDump(package);
    }
}

// The index must be below children_.size(); null when the child is not an object animator.
XMLObjectAnimate* XMLAnimateSet::animatorAt(size_t index) const {
    SVGElement* element = animationRecordWriter(children_.list()[index]);
    return element && element->getType() == Type::ObjectAnimator ? static_cast<XMLObjectAnimate*>(element) : nullptr;
}

XMLAnimateSet* XMLAnimateSet::setAt(size_t index) const {
    SVGElement* element = animationRecordWriter(children_.list()[index]);
    return element && element->getType() == Type::Set ? static_cast<XMLAnimateSet*>(element) : nullptr;
}

std::vector<XMLAnimateSet*> XMLAnimateSet::getNestedSets() const {
    std::vector<XMLAnimateSet*> sets;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (XMLAnimateSet* set = setAt(i)) {
            sets.push_back(set);
        }
    }
    return sets;
}

// Nested sets are walked depth-first in child order, so every animator at any depth gets the
// action.
void XMLAnimateSet::forEachAnimator(const std::function<void(XMLObjectAnimate&)>& action) const {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (XMLObjectAnimate* animator = animatorAt(i)) {
            action(*animator);
        } else if (XMLAnimateSet* set = setAt(i)) {
            set->forEachAnimator(action);
        }
    }
}

bool XMLAnimateSet::anyAnimator(const std::function<bool(const XMLObjectAnimate&)>& test) const {
    for (size_t i = 0; i < children_.size(); ++i) {
        const XMLObjectAnimate* animator = animatorAt(i);
        // A child is tested as a set only when it is not an animator.
        const XMLAnimateSet* set = animator ? nullptr : setAt(i);
        // The search stops at the first animator that passes, at any depth.
        if ((animator && test(*animator)) || (set && set->anyAnimator(test))) {
            return true;
        }
    }
    return false;
}

void XMLAnimateSet::start() {
    forEachAnimator([](XMLObjectAnimate& animator) { animator.onStart(); });
}

void XMLAnimateSet::stop() {
    forEachAnimator([](XMLObjectAnimate& animator) { animator.onStop(); });
    // stop and cancel rewind currentChild_ to the first child; pause leaves it.
    currentChild_ = 0;
}

void XMLAnimateSet::cancel() {
    forEachAnimator([](XMLObjectAnimate& animator) { animator.onCancel(); });
    currentChild_ = 0;
}

void XMLAnimateSet::pause() {
    forEachAnimator([](XMLObjectAnimate& animator) { animator.onPause(); });
}

void XMLAnimateSet::resume() {
    forEachAnimator([](XMLObjectAnimate& animator) { animator.onResume(); });
}

bool XMLAnimateSet::isRunning() const {
    return anyAnimator([](const XMLObjectAnimate& animator) { return animator.isRunning(); });
}

bool XMLAnimateSet::isStarted() const {
    return anyAnimator([](const XMLObjectAnimate& animator) { return animator.isStarted(); });
}

bool XMLAnimateSet::isPaused() const {
    return anyAnimator([](const XMLObjectAnimate& animator) { return animator.isPaused(); });
}

// Only direct animators count; nested sets are passed over. Ends 300, 500, 500 give 500 with
// longestChild_ 1, since a tie keeps the earlier child; with no animator both are 0.
int XMLAnimateSet::getEndTime() {
    int endTime = 0;
    longestChild_ = 0;
    for (size_t i = 0; i < children_.size(); ++i) {
        const XMLObjectAnimate* animator = animatorAt(i);
        if (!animator) {
            continue;
        }
        const int childEnd = animator->getEndTime();
        if (childEnd > endTime) {
            endTime = childEnd;
            longestChild_ = static_cast<int>(i);
        }
    }
    return endTime;
}

double XMLAnimateSet::layOut(double begin, bool endlessOnce, std::vector<XMLObjectAnimate*>* animators) const {
    double end = begin;
    double next = begin;  // where the next child of a sequential run begins
    for (size_t i = 0; i < children_.size(); ++i) {
        // Together, every child begins at `begin`; in sequence, each begins where the previous one
        // ended.
        const double childBegin = ordering_ == SVGAnimaOrder::Sequentially ? next : begin;
        double childEnd = childBegin;
        if (XMLObjectAnimate* animator = animatorAt(i)) {
            // Sequential lengths 100 and 200 from 0 run 0–100 and 100–300 and return 300; together
            // they return 200.
            childEnd = childBegin + animator->getActiveLength(endlessOnce);
            // Without a list the layout is only measured: no animator gets a begin time.
            if (animators) {
                animator->setBegin(childBegin);
                animators->push_back(animator);
            }
        } else if (const XMLAnimateSet* set = setAt(i)) {
            childEnd = set->layOut(childBegin, endlessOnce, animators);
        }
        // A child that is neither animator nor set takes no time, so the next one begins where it
        // began.
        next = childEnd;
        end = std::max(end, childEnd);
    }
    return end;
}

void XMLAnimateSet::setTarget(SVGElement* target) {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (XMLObjectAnimate* animator = animatorAt(i)) {
            animator->setTarget(target);
        } else if (XMLAnimateSet* set = setAt(i); set && set->getName().empty()) {
            set->setTarget(target);
        }
    }
}

void XMLAnimateSet::setRefresh(const std::function<void()>& refresh) {
    forEachAnimator([&refresh](XMLObjectAnimate& animator) { animator.setRefresh(refresh); });
}

// Fields are read back in the layout onDump wrote them.
void XMLAnimateSet::onSerialize(ASVDElement& record) { loadRecord(recordLayout(), *this, record); }
