// Presentation attributes into style properties, inheritance and animated property values.
#include "values/svg_style_properties.h"

#include <cstring>
#include <string>
#include <string_view>

#include "values/svg_attribute_parser.h"
#include "values/svg_element_attribute_table.h"

namespace {

// The initial colour of color, fill and stop-color, and the colour a None stroke carries, since
// SVGPaint keeps opaque black for its None kind.
constexpr SVGColor kOpaqueBlack{0, 0, 0, 255};

// Only the exact, case-sensitive word matches; text with surrounding spaces or in another case
// goes on to the value parser.
bool isInherit(const char* value) { return std::strcmp(value, "inherit") == 0; }

// An inherited property: "inherit" keeps what is there (the state waiting for the parent, or
// the root's initial value); a value that does not parse changes nothing.
template <typename T>
void storeInherited(SVGProperty<T>& property, const char* value) {
    // Returning leaves the state the constructor gave: Inherit on an ordinary element, the initial
    // value on the root.
    if (isInherit(value)) return;
    if (std::optional<T> parsed = SVGAttributeParser(value).parse<T>()) property.setValue(std::move(*parsed));
}

// A property that "inherit" empties, so that it waits for the parent again.
template <typename T>
void storeResettable(SVGProperty<T>& property, const char* value) {
    // Unlike storeInherited, this moves a property that was set back to Inherit and drops its
    // value.
    if (isInherit(value)) {
        property.setInherit();
        return;
    }
    if (std::optional<T> parsed = SVGAttributeParser(value).parse<T>()) property.setValue(std::move(*parsed));
}

template <typename T>
void inheritProperty(SVGProperty<T>& own, const SVGProperty<T>& parent) {
    // State and value are copied together, so a parent still waiting on its own parent passes
    // Inherit down; parents must be resolved before their children for values to arrive.
    if (own.state == PropertyState::Inherit) own = parent;
}

template <typename Alternative, typename T, typename Store>
void storeAnimated(SVGProperty<T>& property, SVGAnimaValue& value, Store store) {
    // A value holding another alternative stores nothing and leaves the property as it was.
    if (const Alternative* alternative = std::get_if<Alternative>(&value)) store(property, *alternative);
}

}  // namespace

// stop-color and stop-opacity get their initial values on every element, so they never wait on a
// parent unless a declaration of inherit puts them in that state.
SVGStyleProperties::SVGStyleProperties(bool initial) {
    stopColor.setValue(kOpaqueBlack);
    stopOpacity.setValue(1.0f);
    // An ordinary element starts with each inherited property waiting for its parent; only a
    // declaration of its own replaces that.
    if (!initial) {
        color.setInherit();
        fillRule.setInherit();
        fill.setInherit();
        fillOpacity.setInherit();
        stroke.setInherit();
        strokeLineCap.setInherit();
        strokeLineJoin.setInherit();
        strokeMiterLimit.setInherit();
        strokeOpacity.setInherit();
        strokeWidth.setInherit();
        opacity.setInherit();
        return;
    }
    // The root, built with initial true, holds the initial values, so a chain of Inherit states
    // ends at a set value.
    color.setValue(kOpaqueBlack);
    fillRule.setValue(tavix::gfx::Path::FillRule::NonZero);
    fill.setValue(SVGPaint{SVGPaint::Color, kOpaqueBlack});
    fillOpacity.setValue(1.0f);
    stroke.setValue(SVGPaint{SVGPaint::None, kOpaqueBlack});
    strokeLineCap.setValue(tavix::gfx::Style::StrokeCap::Butt);
    strokeLineJoin.setValue(tavix::gfx::Style::StrokeJoin::Miter);
    strokeMiterLimit.setValue(4.0f);
    strokeOpacity.setValue(1.0f);
    strokeWidth.setValue(SVGLength{1.0f, SVGLength::Number});
    opacity.setValue(1.0f);
}

bool SVGStyleProperties::fromPresentationAttribute(std::string_view name, const char* value) {
    return callAttributeHandler(*this, findPresentationRow(name), value);
}

const SVGStyleProperties::PresentationRow* SVGStyleProperties::findPresentationRow(std::string_view name) {
    // Looked up in this order; the first equal name wins.
    static constexpr PresentationRow kHandlers[] = {
        {"clip-rule", &SVGStyleProperties::handleClipRule},
        {"color", &SVGStyleProperties::handleColor},
        {"color-interpolation", &SVGStyleProperties::handleColorInterpolation},
        {"color-interpolation-filters", &SVGStyleProperties::handleColorInterpolationFilters},
        {"fill-rule", &SVGStyleProperties::handleFillRule},
        {"fill", &SVGStyleProperties::handleFill},
        {"fill-opacity", &SVGStyleProperties::handleFillOpacity},
        {"font-family", &SVGStyleProperties::handleFontFamily},
        {"font-size", &SVGStyleProperties::handleFontSize},
        {"font-style", &SVGStyleProperties::handleFontStyle},
        {"font-weight", &SVGStyleProperties::handleFontWeight},
        {"stroke", &SVGStyleProperties::handleStroke},
        {"stroke-dasharray", &SVGStyleProperties::handleStrokeDashArray},
        {"stroke-dashoffset", &SVGStyleProperties::handleStrokeDashOffset},
        {"stroke-linecap", &SVGStyleProperties::handleStrokeLineCap},
        {"stroke-linejoin", &SVGStyleProperties::handleStrokeLineJoin},
        {"stroke-miterlimit", &SVGStyleProperties::handleStrokeMiterLimit},
        {"stroke-opacity", &SVGStyleProperties::handleStrokeOpacity},
        {"stroke-width", &SVGStyleProperties::handleStrokeWidth},
        {"style", &SVGStyleProperties::handleStyle},
        {"text-anchor", &SVGStyleProperties::handleTextAnchor},
        {"visibility", &SVGStyleProperties::handleVisibility},
        {"clip-path", &SVGStyleProperties::handleClipPath},
        {"display", &SVGStyleProperties::handleDisplay},
        {"mask", &SVGStyleProperties::handleMask},
        {"filter", &SVGStyleProperties::handleFilter},
        {"opacity", &SVGStyleProperties::handleOpacity},
        {"stop-color", &SVGStyleProperties::handleStopColor},
        {"stop-opacity", &SVGStyleProperties::handleStopOpacity},
        {"flood-color", &SVGStyleProperties::handleFloodColor},
        {"flood-opacity", &SVGStyleProperties::handleFloodOpacity},
        {"lighting-color", &SVGStyleProperties::handleLightingColor},
    };
    // Asked about every attribute of every element, most of them no presentation attribute.
    static const SVGNamedRowIndex kIndex(kHandlers);
    // The index is built from the table on the first call and reused by every later call.
    return kIndex.find(name);
}

// Each handler binds one property to its storage rule: the inherited properties ignore inherit,
// while stop-color and stop-opacity use the resettable rule.
void SVGStyleProperties::handleColor(const char* value) { storeInherited(color, value); }
void SVGStyleProperties::handleFillRule(const char* value) { storeInherited(fillRule, value); }
void SVGStyleProperties::handleFill(const char* value) { storeInherited(fill, value); }
void SVGStyleProperties::handleFillOpacity(const char* value) { storeInherited(fillOpacity, value); }
void SVGStyleProperties::handleStroke(const char* value) { storeInherited(stroke, value); }
void SVGStyleProperties::handleStrokeLineCap(const char* value) { storeInherited(strokeLineCap, value); }
void SVGStyleProperties::handleStrokeLineJoin(const char* value) { storeInherited(strokeLineJoin, value); }
void SVGStyleProperties::handleStrokeMiterLimit(const char* value) { storeInherited(strokeMiterLimit, value); }
void SVGStyleProperties::handleStrokeOpacity(const char* value) { storeInherited(strokeOpacity, value); }
void SVGStyleProperties::handleStrokeWidth(const char* value) { storeInherited(strokeWidth, value); }
void SVGStyleProperties::handleStopColor(const char* value) { storeResettable(stopColor, value); }
void SVGStyleProperties::handleStopOpacity(const char* value) { storeResettable(stopOpacity, value); }

void SVGStyleProperties::handleOpacity(const char* value) {
    // A second declaration on the same element multiplies the first (say an attribute and a
    // "style" declaration); an element waiting for its parent holds no value yet.
    const float held = opacity.value.value_or(1.0f);
    // The held value is read first because storeResettable overwrites the value the product needs.
    storeResettable(opacity, value);
    // Example: opacity="0.5" followed by a style declaration opacity:0.4 gives held 0.5, stored
    // 0.4, result 0.2; a first declaration on an ordinary element finds no value, so held is 1 and
    // the value stays as written; after inherit the state is not Set, so nothing is multiplied.
    if (opacity.state == PropertyState::Set && opacity.value) *opacity.value *= held;
}

void SVGStyleProperties::handleStyle(const char* value) {
    // Names are looked up in place. The handlers read terminated text: each value is handed over
    // from one copy of the whole attribute, ended there with a NUL, while reading goes on in the
    // original.
    std::string values(value);
    SVGAttributeParser(value).forEachDeclaration([&](std::string_view name, std::string_view nested) {
        // A "style" declaration holds no ";", so it nests at most one further declaration.
        // Unwrapping it in place keeps deep nesting off the stack and linear in time.
        bool named = true;
        // Example: "style:fill:red" arrives as name style with nested fill:red, and is split into
        // name fill with nested red; nested text that yields no name drops the declaration.
        while (named && name == "style")
            named = SVGAttributeParser::splitDeclaration(nested, name, nested);
        if (!named) return;
        // Names that are not presentation attributes are skipped, and the copy is left untouched.
        if (const PresentationRow* row = findPresentationRow(name)) {
            // Example: for "fill:red;stroke:blue" the value red starts at offset 5, so the NUL
            // goes at offset 8 of the copy, over the ';'; the handler reads "red" while the
            // original still holds stroke:blue for the next declaration.
            char* terminated = values.data() + (nested.data() - value);
            terminated[nested.size()] = '\0';
            callAttributeHandler(*this, row, terminated);
        }
    });
}

// This covers the same eleven properties the constructor sets to Inherit; stop-color and
// stop-opacity are not resolved here, and the result is always true.
bool SVGStyleProperties::fromInheritance(const SVGStyleProperties& parent) {
    inheritProperty(color, parent.color);
    inheritProperty(fillRule, parent.fillRule);
    inheritProperty(fill, parent.fill);
    inheritProperty(fillOpacity, parent.fillOpacity);
    inheritProperty(stroke, parent.stroke);
    inheritProperty(strokeLineCap, parent.strokeLineCap);
    inheritProperty(strokeLineJoin, parent.strokeLineJoin);
    inheritProperty(strokeMiterLimit, parent.strokeMiterLimit);
    inheritProperty(strokeOpacity, parent.strokeOpacity);
    inheritProperty(strokeWidth, parent.strokeWidth);
    inheritProperty(opacity, parent.opacity);
    return true;
}

// Returns true for each of the six animated keys, even when the value holds an alternative the key
// does not use, and false for any other key.
bool SVGStyleProperties::setAttributeByKey(SVGAnimaKey key, SVGAnimaValue& value) {
    const auto setNumber = [](SVGProperty<float>& property, float number) { property.setValue(number); };
    const auto setColorPaint = [](SVGProperty<SVGPaint>& property, const SVGColor& color) {
        property.setValue(SVGPaint{SVGPaint::Color, color});
    };
    switch (key) {
    case SVGAnimaKey::Alpha:
        storeAnimated<float>(opacity, value, setNumber);
        return true;
    case SVGAnimaKey::FillColor:
        // An animated colour makes the paint a plain Color, replacing a reference or None.
        storeAnimated<SVGColor>(fill, value, setColorPaint);
        return true;
    case SVGAnimaKey::FillAlpha:
        storeAnimated<float>(fillOpacity, value, setNumber);
        return true;
    case SVGAnimaKey::StrokeColor:
        storeAnimated<SVGColor>(stroke, value, setColorPaint);
        return true;
    case SVGAnimaKey::StrokeWidth:
        storeAnimated<float>(strokeWidth, value, [](SVGProperty<SVGLength>& property, float number) {
            // The unit stays; a property without a value gets a plain number.
            SVGLength width = property.value.value_or(SVGLength{});
            width.value = number;
            property.setValue(width);
        });
        return true;
    case SVGAnimaKey::StrokeAlpha:
        storeAnimated<float>(strokeOpacity, value, setNumber);
        return true;
    default:
        return false;
    }
}

// Copies state and value together for the same six keys setAttributeByKey handles, so a source
// still on Inherit makes this property wait again.
bool SVGStyleProperties::copyAnimatedProperty(SVGAnimaKey key, const SVGStyleProperties& source) {
    switch (key) {
    case SVGAnimaKey::Alpha:
        opacity = source.opacity;
        return true;
    case SVGAnimaKey::FillColor:
        fill = source.fill;
        return true;
    case SVGAnimaKey::FillAlpha:
        fillOpacity = source.fillOpacity;
        return true;
    case SVGAnimaKey::StrokeColor:
        stroke = source.stroke;
        return true;
    case SVGAnimaKey::StrokeWidth:
        strokeWidth = source.strokeWidth;
        return true;
    case SVGAnimaKey::StrokeAlpha:
        strokeOpacity = source.strokeOpacity;
        return true;
    default:
        return false;
    }
}
