// SVGCircle: the "circle" element.
#pragma once

#include "svg/svg_graphics.h"

class SVGCircle : public SVGGraphics {
public:
    // Type::Circle becomes the one-byte code written into package records.
    SVGCircle() : SVGGraphics(Type::Circle) {}
    using SVGGraphics::onSetAttribute;

    bool onSetAttribute(const char* name, const char* value) override;
    void onDump(SVDPackage* package) override;
    void onSerialize(SVDElement& record) override;
    SVGBoundingBox onGetBounding(const SVGDrawContext& ctx) const override;
    void onPaint(SVGDrawContext& ctx) override;

    // cx is resolved against the viewport horizontally, cy vertically and r by the "other"
    // dimension, each time the circle is measured or painted.
    SVGLength cx;
    SVGLength cy;
    SVGLength r;

private:
    // Which record slot holds which member, for onDump and onSerialize alike.
    static constexpr auto recordLayout();
    // Each handler goes through storeLength, which replaces the member whenever the value parses.
    void handleCenterX(const char* value) { storeLength(cx, value); }
    void handleCenterY(const char* value) { storeLength(cy, value); }
    void handleRadius(const char* value) { storeLength(r, value); }
};
