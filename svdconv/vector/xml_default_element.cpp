// Wrapper elements: the name they hand down, their single child, and the pass-through dump.
#include "vector/xml_default_element.h"

#include <cstring>

void XMLDefaultElement::onAddElement(std::shared_ptr<SVGElement> child) {
    // A "target" names the element its animations drive; through an "aapt:attr" the name
    // reaches the "set", whose "name" it becomes.
    if (!name_.empty()) {
        child->setAttribute("name", name_.c_str());
    }
    held_.append(std::move(child));
}

bool XMLDefaultElement::onSetAttribute(const char* name, const char* value) {
    if (std::strcmp(name, "android:name") != 0 && std::strcmp(name, "name") != 0) {
        return false;
    }
    name_ = value;
    return true;
}

SVGElement* XMLDefaultElement::getChild() const { return held_.size() == 0 ? nullptr : held_.list().back().get(); }

void XMLDefaultElement::onDump(SVDPackage* package) {
    if (SVGElement* child = getChild()) {
        child->onDump(package);
    }
}

SVGElement* XMLDefaultElement::resolve(SVGElement* element) {
    while (element && element->getType() == Type::Default) {
        element = static_cast<XMLDefaultElement*>(element)->getChild();
    }
    return element;
}
