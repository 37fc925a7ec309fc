// SVGLine: the "line" element.
#pragma once

#include "svg/svg_graphics.h"

class SVGLine : public SVGGraphics {
public:
    SVGLine() : SVGGraphics(Type::Line) {}
    using SVGGraphics::onSetAttribute;

    bool onSetAttribute(const char* name, const char* value) override;
    void onDump(SVDPackage* package) override;
    void onSerialize(SVDElement& record) override;
    // The two end points as given, not ordered.
    SVGBoundingBox onGetBounding(const SVGDrawContext& ctx) const override;
    void onPaint(SVGDrawContext& ctx) override;

    SVGLength x1;
    SVGLength y1;
    SVGLength x2;
    SVGLength y2;

private:
    // Which record slot holds which member, for onDump and onSerialize alike.
    static constexpr auto recordLayout();
    void handleStartX(const char* value) { storeLength(x1, value); }
    void handleStartY(const char* value) { storeLength(y1, value); }
    void handleEndX(const char* value) { storeLength(x2, value); }
    void handleEndY(const char* value) { storeLength(y2, value); }
};
