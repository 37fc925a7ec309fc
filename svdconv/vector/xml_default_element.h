// XMLDefaultElement: "aapt:attr", "animated-vector" and "target", which only nest a document and
// hand their name down to the element they hold.
#pragma once

#include <memory>
#include <string>

#include "svg/svg_element.h"
#include "svg/svg_element_children.h"

class XMLDefaultElement : public SVGElement {
public:
    XMLDefaultElement() : SVGElement(Type::Default) { childList_ = &held_; }
    using SVGElement::onSetAttribute;

    // Passes the name on as the child's "name" attribute (when there is one), then makes the
    // child this element's child in place of the previous one. The child keeps its own style.
    void onAddElement(std::shared_ptr<SVGElement> child) override;
    // Only "android:name" and "name", which set the name (the last one applied wins); every
    // other attribute is ignored. The name is no id.
    bool onSetAttribute(const char* name, const char* value) override;
    // No record of its own: the child's records stand in its place; nothing without a child.
    void onDump(SVDPackage* package) override;

    const std::string& getName() const { return name_; }
    // The latest child added; null when there is none.
    SVGElement* getChild() const;

    // The element whose records stand in for `element` when it is dumped: `element` itself
    // unless it is a wrapper; for a wrapper, the element its chain of children ends at. Null
    // when the chain ends in a wrapper without a child, which writes nothing and so must not
    // be counted as a child of its parent's record.
    static SVGElement* resolve(SVGElement* element);

private:
    std::string name_;
    // Every child ever added, the latest last: a replaced child stays alive, so that the ids its
    // subtree announced never point at a released element.
    SVGElementChildren held_;
};
