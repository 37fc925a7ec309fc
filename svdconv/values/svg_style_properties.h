// SVGStyleProperties: the presentation properties of one element, how presentation attributes
// and "style" declarations set them, and how an element inherits them from its parent.
#pragma once

#include <string_view>

#include "gfx/path.h"
#include "gfx/style.h"
#include "values/svg_anima_value.h"
#include "gfx/svg_color.h"
#include "values/svg_element_attribute_table.h"
#include "values/svg_length.h"
#include "values/svg_paint.h"
#include "values/svg_property.h"

class SVGStyleProperties {
public:
    // `initial` (the document root): every property is set to its initial value. Otherwise the
    // inherited properties wait for their parent and the stop properties start at opaque black, 1.
    explicit SVGStyleProperties(bool initial);

    // True when `name` is a presentation attribute, whether or not its value was usable.
    bool fromPresentationAttribute(std::string_view name, const char* value);
    // Whether fromPresentationAttribute knows `name` (style-sheet declarations are kept only then).
    static bool isPresentationAttribute(std::string_view name) { return findPresentationRow(name) != nullptr; }
    // Copies every inherited property this element leaves to its parent; always true.
    bool fromInheritance(const SVGStyleProperties& parent);
    // The animated properties; true for every key that belongs to the style, also when `value`
    // holds the wrong alternative (then nothing changes).
    bool setAttributeByKey(SVGAnimaKey key, SVGAnimaValue& value);
    // Copies the property animation key `key` sets from `source`, whether it has a value or
    // not; false for a key that is not the style's.
    bool copyAnimatedProperty(SVGAnimaKey key, const SVGStyleProperties& source);

    // In storage order; packages keep this order.
    SVGProperty<SVGColor> color;
    SVGProperty<tavix::gfx::Path::FillRule> fillRule;
    SVGProperty<SVGPaint> fill;
    SVGProperty<float> fillOpacity;
    SVGProperty<SVGPaint> stroke;
    SVGProperty<tavix::gfx::Style::StrokeCap> strokeLineCap;
    SVGProperty<tavix::gfx::Style::StrokeJoin> strokeLineJoin;
    SVGProperty<float> strokeMiterLimit;
    SVGProperty<float> strokeOpacity;
    SVGProperty<SVGLength> strokeWidth;
    SVGProperty<float> opacity;
    SVGProperty<SVGColor> stopColor;  // not inherited
    SVGProperty<float> stopOpacity;   // not inherited

private:
    using PresentationRow = SVGAttributeHandler<SVGStyleProperties>;
    // The handler of a presentation attribute's name, or null.
    static const PresentationRow* findPresentationRow(std::string_view name);

    void handleColor(const char* value);
    void handleFillRule(const char* value);
    void handleFill(const char* value);
    void handleFillOpacity(const char* value);
    void handleStroke(const char* value);
    void handleStrokeLineCap(const char* value);
    void handleStrokeLineJoin(const char* value);
    void handleStrokeMiterLimit(const char* value);
    void handleStrokeOpacity(const char* value);
    void handleStrokeWidth(const char* value);
    void handleStyle(const char* value);
    void handleOpacity(const char* value);
    void handleStopColor(const char* value);
    void handleStopOpacity(const char* value);

    // Presentation attributes the model accepts but has no property for.
    void handleClipRule(const char*) {}
    void handleColorInterpolation(const char*) {}
    void handleColorInterpolationFilters(const char*) {}
    void handleFontFamily(const char*) {}
    void handleFontSize(const char*) {}
    void handleFontStyle(const char*) {}
    void handleFontWeight(const char*) {}
    void handleStrokeDashArray(const char*) {}
    void handleStrokeDashOffset(const char*) {}
    void handleTextAnchor(const char*) {}
    void handleVisibility(const char*) {}
    void handleClipPath(const char*) {}
    void handleDisplay(const char*) {}
    void handleMask(const char*) {}
    void handleFilter(const char*) {}
    void handleFloodColor(const char*) {}
    void handleFloodOpacity(const char*) {}
    void handleLightingColor(const char*) {}
};
