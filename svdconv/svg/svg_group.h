// SVGGroup: the "g" element, a transformable container.
#pragma once

#include "svg/svg_element_children.h"
#include "svg/svg_transform.h"

class SVGGroup : public SVGTransform {
public:
    SVGGroup() : SVGGroup(Type::G) {}
    using SVGTransform::onSetAttribute;

    // Inherit, then keep.
    void onAddElement(std::shared_ptr<SVGElement> child) override;
    // Forwarded to the children first, then handled as by SVGTransform.
    bool onSetAttribute(const char* name, const char* value) override;
    // Children are not drawn and the transform is not applied: a host that paints visits the
    // children here.
    void onDraw(SVGDrawContext&) override {}
    // Own record (children counted, transform), then each child's subtree.
    void onDump(SVDPackage* package) override;

    SVGElementChildren children;

protected:
    // "defs" is the same container under its own type code.
    explicit SVGGroup(Type type) : SVGTransform(type) { childList_ = &children; }
};
