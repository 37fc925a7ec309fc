// The animation set: its attributes, its children and the operations it passes on to them.
#include "vector/xml_animate_set.h"

#include <cstring>
#include <optional>

#include "package/svd_package.h"
#include "values/svg_attribute_parser.h"
#include "vector/xml_animation_children.h"
#include "vector/xml_object_animate.h"

XMLAnimateSet::XMLAnimateSet() : SVGElement(Type::Set) { childList_ = &children_; }

bool XMLAnimateSet::onSetAttribute(const char* name, const char* value) {
    if (SVGElement::onSetAttribute(name, value)) {
        return true;
    }
    if (std::strcmp(name, "android:ordering") == 0) {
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

constexpr auto XMLAnimateSet::recordLayout() {
    return std::make_tuple(inName(&XMLAnimateSet::name_), inEnums(0, &XMLAnimateSet::ordering_));
}

void XMLAnimateSet::onDump(SVDPackage* package) {
    std::vector<SVGElement*> writers;
    for (const std::shared_ptr<SVGElement>& child : children_.list()) {
        if (SVGElement* writer = animationRecordWriter(child)) {
            writers.push_back(writer);
        }
    }
    ASVDElement record;
    record.type = static_cast<uint8_t>(getType());
    // Copied: a nested set is written twice, under its parent and on its own.
    storeRecord(recordLayout(), *this, record, SlotHandOver::Copy);
    record.childCount = static_cast<uint32_t>(writers.size());
    package->animations.push_back(std::move(record));
    for (SVGElement* writer : writers) {
        writer->onDump(package);
    }
}

XMLObjectAnimate* XMLAnimateSet::animatorAt(size_t index) const {
    SVGElement* element = animationRecordWriter(children_.list()[index]);
    return element && element->getType() == Type::ObjectAnimator ? static_cast<XMLObjectAnimate*>(element) : nullptr;
}

void XMLAnimateSet::forEachAnimator(const std::function<void(XMLObjectAnimate&)>& action) const {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (XMLObjectAnimate* animator = animatorAt(i)) {
            action(*animator);
        }
    }
}

bool XMLAnimateSet::anyAnimator(const std::function<bool(const XMLObjectAnimate&)>& test) const {
    for (size_t i = 0; i < children_.size(); ++i) {
        const XMLObjectAnimate* animator = animatorAt(i);
        if (animator && test(*animator)) {
            return true;
        }
    }
    return false;
}

void XMLAnimateSet::start() {
    if (ordering_ == SVGAnimaOrder::Together) {
        forEachAnimator([](XMLObjectAnimate& animator) { animator.onStart(); });
    }
}

void XMLAnimateSet::stop() {
    forEachAnimator([](XMLObjectAnimate& animator) { animator.onStop(); });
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

void XMLAnimateSet::setTarget(SVGElement* target) {
    forEachAnimator([target](XMLObjectAnimate& animator) { animator.setTarget(target); });
}

void XMLAnimateSet::setRefresh(const std::function<void()>& refresh) {
    forEachAnimator([&refresh](XMLObjectAnimate& animator) { animator.setRefresh(refresh); });
}

void XMLAnimateSet::onSerialize(ASVDElement& record) { loadRecord(recordLayout(), *this, record); }
