// The element base: attribute application, ids, inheritance and the common part of a record.
#include "svg/svg_element.h"

#include <string_view>

#include "package/svd_element.h"
#include "package/svd_package.h"
#include "values/svg_attribute_parser.h"
#include "svg/svg_element_children.h"
#include "svg/svg_element_id_receiver.h"

// rootStyle goes to the style, which then starts from initial values.
SVGElement::SVGElement(Type type, bool rootStyle) : style(rootStyle), type_(type) {}

// Results are ignored, so an unknown name is skipped. A repeated name ends with the later value.
void SVGElement::onApplyAttributes(const Attribute* attributes, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        onSetAttribute(attributes[i].name, attributes[i].value);
    }
}

// Nodes that are not elements are ignored.
void SVGElement::onAppendChild(std::shared_ptr<XMLNode> child) {
    if (std::shared_ptr<SVGElement> element = std::dynamic_pointer_cast<SVGElement>(child)) {
        appendElement(std::move(element));
    }
}

// The drop happens before onAddElement, so the child announces nothing more even if a container
// keeps it.
void SVGElement::appendElement(std::shared_ptr<SVGElement> child) {
    if (dropped_) {
        child->dropFromTree();
    }
    onAddElement(std::move(child));
}

void SVGElement::onInheritProperties(const SVGStyleProperties& parent) { style.fromInheritance(parent); }

void SVGElement::onAddElement(std::shared_ptr<SVGElement> child) { child->dropFromTree(); }

// Both names set id_ and announce it. The result is true even when there is no receiver to
// announce to.
bool SVGElement::onSetAttribute(const char* name, const char* value) {
    const std::string_view attribute(name);
    if (attribute == "id" || attribute == "android:name") {
        id_ = value;
        handleID(value);
        return true;
    }
    return style.fromPresentationAttribute(attribute, value);
}

bool SVGElement::onSetAttribute(SVGAnimaKey key, SVGAnimaValue& value) { return style.setAttributeByKey(key, value); }

// Counts only announcements actually sent, so dropFromTree asks the receiver to forget only an
// element it has heard from.
void SVGElement::handleID(const char* id) {
    if (receiver_ && !dropped_) {
        ++announcements_;
        receiver_->notifyID(id, this);
    }
}

// An empty stored id is kept but not announced.
void SVGElement::restoreID(const std::string& id) {
    id_ = id;
    if (!id_.empty()) {
        handleID(id_.c_str());
    }
}

// A second call returns at once, so forgetElement runs at most once per element.
void SVGElement::dropFromTree() {
    if (dropped_) {
        return;
    }
    dropped_ = true;
    if (receiver_ && announcements_ > 0) {
        receiver_->forgetElement(this);
    }
}

// Pre-order recursion whose depth follows the tree's depth.
template <typename Visit>
void SVGElement::forEachInTree(const Visit& visit) {
    visit(*this);
    if (childList_) {
        for (const std::shared_ptr<SVGElement>& child : childList_->list()) {
            child->forEachInTree(visit);
        }
    }
}

void SVGElement::setIDReceiverInTree(ElementIDReceiver* receiver) {
    forEachInTree([receiver](SVGElement& element) { element.receiver_ = receiver; });
}

void SVGElement::releaseInTree() {
    forEachInTree([](SVGElement& element) { element.released_ = true; });
}

// A value that fails to parse leaves the length as it was.
void SVGElement::storeLength(SVGLength& length, const char* value) {
    if (std::optional<SVGLength> parsed = SVGAttributeParser(value).parse<SVGLength>()) {
        length = *parsed;
    }
}

void SVGElement::storeMatrix(std::shared_ptr<SVGMatrix>& matrix, const char* value) {
    if (std::optional<std::shared_ptr<SVGMatrix>> parsed =
            SVGAttributeParser(value).parse<std::shared_ptr<SVGMatrix>>()) {
        matrix = std::move(*parsed);
    }
}

// After releaseInTree the style is moved into the record, leaving the element's own style spent.
// The id follows recordHandOver in the same way.
SVDElement& SVGElement::appendRecord(SVDPackage* package) {
    const auto type = static_cast<uint8_t>(type_);
    SVDElement& record = released_ ? package->elements.emplace_back(type, std::move(style))
                                   : package->elements.emplace_back(type, style);
    handOverToSlot(id_, record.id, recordHandOver());
    return record;
}

SVDElement& SVGElement::appendRecord(SVDPackage* package, SVGStyleProperties&& recordStyle) {
    // The element's own style is left untouched; only the given style is moved in.
    SVDElement& record = package->elements.emplace_back(static_cast<uint8_t>(type_), std::move(recordStyle));
    handOverToSlot(id_, record.id, recordHandOver());
    return record;
}
