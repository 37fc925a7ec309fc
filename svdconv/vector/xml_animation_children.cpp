// Animation children as the dump and the set's operations see them: wrappers looked through.
#include "vector/xml_animation_children.h"

#include "vector/xml_default_element.h"

SVGElement* animationRecordWriter(const std::shared_ptr<SVGElement>& child) {
    SVGElement* element = XMLDefaultElement::resolve(child.get());
    if (!element) {
        return nullptr;
    }
    switch (element->getType()) {
    case SVGElement::Type::Set:
    case SVGElement::Type::ObjectAnimator:
    case SVGElement::Type::PathInterpolator:
        return element;
    default:
        return nullptr;
    }
}
