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
    // Each child in order (prepare fill, prepare stroke, draw), inside the group's "transform".
    void onDraw(SVGDrawContext& ctx) override;
    // Own record (children counted, transform), then each child's subtree.
    void onDump(SVDPackage* package) override;

    SVGElementChildren children;

protected:
    // "defs" is the same container under its own type code.
    explicit SVGGroup(Type type) : SVGTransform(type) { childList_ = &children; }
};
