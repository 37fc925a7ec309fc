// SVGSVG: the "svg" element, a container with a size and a view box.
#pragma once

#include <vector>

#include "svg/svg_element_children.h"
#include "values/svg_length.h"

class SVGSVG : public SVGElement {
public:
    // Starts from the initial style values, so it takes nothing over from any parent.
    SVGSVG() : SVGElement(Type::SVG, true) { childList_ = &children; }
    using SVGElement::onSetAttribute;

    // Inherit, then keep.
    void onAddElement(std::shared_ptr<SVGElement> child) override;
    // Forwarded to the children first, then the base attributes, then "width", "height",
    // "viewBox".
    bool onSetAttribute(const char* name, const char* value) override;
    // Maps the context's viewport onto the element's user space (see the source), then draws
    // each child.
    void onDraw(SVGDrawContext& ctx) override;
    // Own record (size, view box, children counted), then each child's subtree.
    void onDump(SVDPackage* package) override;
    // Size, and the view box when `flag` is 1.
    void onSerialize(SVDElement& record) override;

    // The width as a plain or pixel number when it is not 0 (a percentage or a physical unit
    // gives 0), else the view box width, else 128.
    float getRoughWidth() const;
    float getRoughHeight() const;

    SVGLength width;
    SVGLength height;
    // Empty, or exactly four numbers: min-x, min-y, width, height.
    std::vector<float> viewBox;
    SVGElementChildren children;

private:
    // Which record slot holds which member, for onDump and onSerialize alike.
    static constexpr auto recordLayout();
    void handleWidth(const char* value) { storeLength(width, value); }
    void handleHeight(const char* value) { storeLength(height, value); }
    void handleViewBox(const char* value);
};
