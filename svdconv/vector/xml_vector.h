// XMLVector: the "vector" element, the root of a vector drawable.
#pragma once

#include <memory>

#include "svg/svg_element.h"
#include "svg/svg_element_children.h"
#include "values/svg_length.h"

class XMLVector : public SVGElement {
public:
    // Starts from the initial style values, as a document root does.
    XMLVector() : SVGElement(Type::Vector, true) { childList_ = &children; }
    using SVGElement::onSetAttribute;

    // Inherit, then keep.
    void onAddElement(std::shared_ptr<SVGElement> child) override;
    // Forwarded to the children first, then the size and viewport, then the base attributes;
    // "android:tint", "android:tintMode", "android:autoMirrored" and "android:alpha" are taken
    // and ignored.
    bool onSetAttribute(const char* name, const char* value) override;
    // Scales the canvas so that the drawing fills the context's viewport (by the viewport
    // attributes, else by the size, else not at all), then draws each child. The context's
    // viewport stays as it is.
    void onDraw(SVGDrawContext& ctx) override;
    // Own record (size, viewport, initial style, drawing children counted), then each drawing
    // child's subtree.
    void onDump(SVDPackage* package) override;
    // Size (`lengths` 0, 1) and viewport (`values` 0, 1).
    void onSerialize(SVDElement& record) override;

    // The width in user units when it is not 0, else the viewport width.
    float getRoughWidth() const;
    float getRoughHeight() const;

    SVGLength width;
    SVGLength height;
    float viewportWidth = 0.0f;
    float viewportHeight = 0.0f;
    SVGElementChildren children;

private:
    // Which record slot holds which member, for onDump and onSerialize alike.
    static constexpr auto recordLayout();
    void handleWidth(const char* value) { storeLength(width, value); }
    void handleHeight(const char* value) { storeLength(height, value); }
    void handleIgnored(const char*) {}
};
