// SVGRect: the "rect" element.
#pragma once

#include "svg/svg_graphics.h"

class SVGRect : public SVGGraphics {
public:
    SVGRect() : SVGGraphics(Type::Rect) {}
    using SVGGraphics::onSetAttribute;

    bool onSetAttribute(const char* name, const char* value) override;
    void onDump(SVDPackage* package) override;
    void onSerialize(SVDElement& record) override;
    SVGBoundingBox onGetBounding(const SVGDrawContext& ctx) const override;
    void onPaint(SVGDrawContext& ctx) override;

    SVGLength x;
    SVGLength y;
    SVGLength width;
    SVGLength height;
    SVGLength rx;
    SVGLength ry;

private:
    // Which record slot holds which member, for onDump and onSerialize alike.
    static constexpr auto recordLayout();
    void handleX(const char* value) { storeLength(x, value); }
    void handleY(const char* value) { storeLength(y, value); }
    void handleWidth(const char* value) { storeLength(width, value); }
    void handleHeight(const char* value) { storeLength(height, value); }
    // One radius given alone serves for both: each copies itself into the other while that
    // one is still 0, so the result depends on the order of the two attributes.
    void handleRadiusX(const char* value) { storeRadius(rx, ry, value); }
    void handleRadiusY(const char* value) { storeRadius(ry, rx, value); }
    static void storeRadius(SVGLength& radius, SVGLength& other, const char* value);
};
