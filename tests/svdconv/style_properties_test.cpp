// Style properties: initial values, presentation attributes, "style" declarations, inheritance
// and animated values.
#include "values/svg_style_properties.h"

#include <gtest/gtest.h>

#include <string>

#include "values/svg_path_command.h"

namespace {

using tavix::gfx::Path;
using tavix::gfx::Style;

// The three colors differ only in their first three components; the fourth is 255 in each.
constexpr SVGColor kBlack{0, 0, 0, 255};
constexpr SVGColor kRed{255, 0, 0, 255};
constexpr SVGColor kBlue{0, 0, 255, 255};

SVGPaint colorPaint(SVGColor color) { return SVGPaint{SVGPaint::Color, color}; }

// Built through setValue so the expected property carries the same state that parsing gives, since
// comparisons cover state as well as value.
template <typename T>
SVGProperty<T> setProperty(T value) {
    SVGProperty<T> property;
    property.setValue(value);
    return property;
}

// A property waiting for its parent: Inherit state with a default value.
template <typename T>
SVGProperty<T> inheritProperty() {
    SVGProperty<T> property;
    property.state = PropertyState::Inherit;
    return property;
}

// Compares all thirteen properties, states and values.
void expectSameProperties(const SVGStyleProperties& a, const SVGStyleProperties& b) {
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.fillRule, b.fillRule);
    EXPECT_EQ(a.fill, b.fill);
    EXPECT_EQ(a.fillOpacity, b.fillOpacity);
    EXPECT_EQ(a.stroke, b.stroke);
    EXPECT_EQ(a.strokeLineCap, b.strokeLineCap);
    EXPECT_EQ(a.strokeLineJoin, b.strokeLineJoin);
    EXPECT_EQ(a.strokeMiterLimit, b.strokeMiterLimit);
    EXPECT_EQ(a.strokeOpacity, b.strokeOpacity);
    EXPECT_EQ(a.strokeWidth, b.strokeWidth);
    EXPECT_EQ(a.opacity, b.opacity);
    EXPECT_EQ(a.stopColor, b.stopColor);
    EXPECT_EQ(a.stopOpacity, b.stopOpacity);
}

TEST(StyleProperties, RootStartsWithTheInitialValues) {
    // The root starts with every property set; stroke is the None paint, which still carries
    // black.
    const SVGStyleProperties root(true);
    EXPECT_EQ(root.color, setProperty(kBlack));
    EXPECT_EQ(root.fillRule, setProperty(Path::FillRule::NonZero));
    EXPECT_EQ(root.fill, setProperty(colorPaint(kBlack)));
    EXPECT_EQ(root.fillOpacity, setProperty(1.0f));
    EXPECT_EQ(root.stroke, setProperty(SVGPaint{SVGPaint::None, kBlack}));
    EXPECT_EQ(root.strokeLineCap, setProperty(Style::StrokeCap::Butt));
    EXPECT_EQ(root.strokeLineJoin, setProperty(Style::StrokeJoin::Miter));
    EXPECT_EQ(root.strokeMiterLimit, setProperty(4.0f));
    EXPECT_EQ(root.strokeOpacity, setProperty(1.0f));
    EXPECT_EQ(root.strokeWidth, setProperty(SVGLength{1.0f, SVGLength::Number}));
    EXPECT_EQ(root.opacity, setProperty(1.0f));
    EXPECT_EQ(root.stopColor, setProperty(kBlack));
    EXPECT_EQ(root.stopOpacity, setProperty(1.0f));
}

TEST(StyleProperties, OtherElementsWaitForTheirParentExceptStops) {
    const SVGStyleProperties element(false);
    EXPECT_EQ(element.color, inheritProperty<SVGColor>());
    EXPECT_EQ(element.fill, inheritProperty<SVGPaint>());
    EXPECT_EQ(element.strokeWidth, inheritProperty<SVGLength>());
    EXPECT_EQ(element.opacity, inheritProperty<float>());
    // Stop color and stop opacity start set even on a non-root element and, as later tests show,
    // are not taken from the parent.
    EXPECT_EQ(element.stopColor, setProperty(kBlack));
    EXPECT_EQ(element.stopOpacity, setProperty(1.0f));
}

TEST(StyleProperties, AcceptsExactlyTheThirtyTwoNames) {
    const char* names[] = {
        "clip-rule",
        "color",
        "color-interpolation",
        "color-interpolation-filters",
        "fill-rule",
        "fill",
        "fill-opacity",
        "font-family",
        "font-size",
        "font-style",
        "font-weight",
        "stroke",
        "stroke-dasharray",
        "stroke-dashoffset",
        "stroke-linecap",
        "stroke-linejoin",
        "stroke-miterlimit",
        "stroke-opacity",
        "stroke-width",
        "style",
        "text-anchor",
        "visibility",
        "clip-path",
        "display",
        "mask",
        "filter",
        "opacity",
        "stop-color",
        "stop-opacity",
        "flood-color",
        "flood-opacity",
        "lighting-color",
    };
    // True means the name is recognized, even with an empty value that sets nothing; names are
    // matched exactly, so "Fill" and "fill " are refused.
    SVGStyleProperties properties(false);
    for (const char* name : names)
        EXPECT_TRUE(properties.fromPresentationAttribute(name, "")) << name;
    for (const char* name : {"id", "transform", "Fill", "fill ", "", "d"}) {
        EXPECT_FALSE(properties.fromPresentationAttribute(name, "red")) << name;
    }
}

TEST(StyleProperties, IgnoredNamesChangeNothing) {
    SVGStyleProperties properties(true);
    // These names are recognized but have no property here, so all thirteen stay at their initial
    // values.
    for (const char* name : {"font-size", "clip-rule", "stroke-dasharray", "display", "flood-color"}) {
        EXPECT_TRUE(properties.fromPresentationAttribute(name, "2"));
    }
    expectSameProperties(properties, SVGStyleProperties(true));
}

TEST(StyleProperties, ValuesParseIntoTheirProperties) {
    SVGStyleProperties properties(false);
    const std::pair<const char*, const char*> attributes[] = {
        {"color", "blue"},
        {"fill-rule", "evenodd"},
        {"fill", "url(#g)"},
        {"fill-opacity", "0.25"},
        {"stroke", "#f00"},
        {"stroke-linecap", "round"},
        {"stroke-linejoin", "bevel"},
        {"stroke-miterlimit", "10"},
        {"stroke-opacity", ".5"},
        {"stroke-width", "2px"},
        {"opacity", "0.75"},
        {"stop-color", "rgb(0,0,255)"},
        {"stop-opacity", "0"},
    };
    for (const auto& [name, value] : attributes)
        properties.fromPresentationAttribute(name, value);
    EXPECT_EQ(properties.color, setProperty(kBlue));
    EXPECT_EQ(properties.fillRule, setProperty(Path::FillRule::EvenOdd));
    EXPECT_EQ(properties.fill, setProperty(SVGPaint{SVGPaint::Reference, SVGIRI{SVGIRI::Fragment, "g"}}));
    EXPECT_EQ(properties.fillOpacity, setProperty(0.25f));
    EXPECT_EQ(properties.stroke, setProperty(colorPaint(kRed)));
    EXPECT_EQ(properties.strokeLineCap, setProperty(Style::StrokeCap::Round));
    EXPECT_EQ(properties.strokeLineJoin, setProperty(Style::StrokeJoin::Bevel));
    EXPECT_EQ(properties.strokeMiterLimit, setProperty(10.0f));
    EXPECT_EQ(properties.strokeOpacity, setProperty(0.5f));
    EXPECT_EQ(properties.strokeWidth, setProperty(SVGLength{2.0f, SVGLength::Px}));
    EXPECT_EQ(properties.opacity, setProperty(0.75f));
    EXPECT_EQ(properties.stopColor, setProperty(kBlue));
    EXPECT_EQ(properties.stopOpacity, setProperty(0.0f));
}

TEST(StyleProperties, BadValuesKeepFailingTypesAndZeroNumbers) {
    SVGStyleProperties properties(true);
    for (const char* name :
         {"color", "fill", "stroke", "fill-rule", "stroke-linecap", "stroke-linejoin", "stop-color"}) {
        properties.fromPresentationAttribute(name, "");
    }
    // A keyword differing only in case, like "Round", fails too and keeps Butt.
    properties.fromPresentationAttribute("stroke-linecap", "Round");
    expectSameProperties(properties, SVGStyleProperties(true));

    // Numbers behave differently from the types above: a value that does not parse gives 0 rather
    // than keeping 1 or 4.
    for (const char* name : {"fill-opacity", "stroke-miterlimit", "stroke-opacity", "stop-opacity"}) {
        properties.fromPresentationAttribute(name, "abc");
    }
    // An unparseable width becomes a zero plain number, dropping any previous unit.
    properties.fromPresentationAttribute("stroke-width", "thick");
    EXPECT_EQ(properties.fillOpacity, setProperty(0.0f));
    EXPECT_EQ(properties.strokeMiterLimit, setProperty(0.0f));
    EXPECT_EQ(properties.strokeOpacity, setProperty(0.0f));
    EXPECT_EQ(properties.stopOpacity, setProperty(0.0f));
    EXPECT_EQ(properties.strokeWidth, setProperty(SVGLength{0.0f, SVGLength::Number}));
}

TEST(StyleProperties, InheritKeepsInheritedPropertiesAndEmptiesTheOthers) {
    SVGStyleProperties group(true);
    group.fromPresentationAttribute("fill", "red");
    SVGStyleProperties child(false);
    child.fromPresentationAttribute("fill", "blue");
    child.fromPresentationAttribute("fill", "inherit");  // already set: "inherit" changes nothing
    SVGStyleProperties stop(false);
    stop.fromPresentationAttribute("fill", "inherit");
    stop.fromPresentationAttribute("stop-color", "inherit");
    stop.fromPresentationAttribute("stop-opacity", "inherit");
    // The stop's fill takes the group's red, but its stop color and stop opacity keep waiting,
    // since inheritance does not fill those two.
    stop.fromInheritance(group);
    EXPECT_EQ(stop.fill, setProperty(colorPaint(kRed)));
    EXPECT_EQ(stop.stopColor, inheritProperty<SVGColor>());
    EXPECT_EQ(stop.stopOpacity, inheritProperty<float>());
    EXPECT_EQ(child.fill, setProperty(colorPaint(kBlue)));

    SVGStyleProperties root(true);
    root.fromPresentationAttribute("fill", "inherit");
    // On the root "inherit" behaves per property: fill stays black, while opacity is put into the
    // waiting state.
    root.fromPresentationAttribute("opacity", "inherit");
    EXPECT_EQ(root.fill, setProperty(colorPaint(kBlack)));
    EXPECT_EQ(root.opacity, inheritProperty<float>());
}

TEST(StyleProperties, InheritanceCopiesOnlyWhatWaitsForTheParent) {
    SVGStyleProperties root(true);
    root.fromPresentationAttribute("opacity", "0.5");
    root.fromPresentationAttribute("stop-color", "red");
    SVGStyleProperties group(false);
    SVGStyleProperties child(false);
    child.fromInheritance(group);  // a parent that has not inherited yet passes on its waiting state
    EXPECT_EQ(child.opacity, inheritProperty<float>());
    // Order matters: only once the group has inherited from the root does a child inheriting from
    // the group see 0.5.
    group.fromInheritance(root);
    child.fromInheritance(group);
    EXPECT_EQ(child.opacity, setProperty(0.5f));
    // The root's red stop color is not passed on; the child keeps its own initial black.
    EXPECT_EQ(child.stopColor, setProperty(kBlack));

    SVGStyleProperties own(false);
    own.fromPresentationAttribute("opacity", "0.8");
    // A value the element sets itself is not overwritten by inheritance.
    own.fromInheritance(group);
    EXPECT_EQ(own.opacity, setProperty(0.8f));
}

TEST(StyleProperties, OpacityDeclaredTwiceMultiplies) {
    SVGStyleProperties properties(false);
    properties.fromPresentationAttribute("opacity", "0.5");
    // The second declaration multiplies rather than replaces: 0.5 × 0.5 = 0.25.
    properties.fromPresentationAttribute("style", "opacity:0.5");
    EXPECT_EQ(properties.opacity, setProperty(0.25f));
}

TEST(StyleProperties, StyleDeclarationsApplyInDocumentOrder) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> attributes;
        SVGColor fill;
    } cases[] = {
        {{{"style", "fill:red"}, {"fill", "blue"}}, kBlue},
        {{{"fill", "blue"}, {"style", "fill:red"}}, kRed},
        {{{"style", "id:x;transform:scale(2); x ;fill : red"}}, kRed},
        {{{"style", "style:fill:red"}}, kRed},
        {{{"style", "fill:red;fill:#"}}, kRed},                             // a fill that is no paint keeps red
        {{{"style", "fill:rgb(0, 0, 255) ;-x-unknown:1;fill:red"}}, kRed},  // no tail of a longer value stays
    };
    // Declarations apply in document order, later ones winning; inside "style", names such as id
    // and transform and the fragment " x " are skipped, and a nested "style:" prefix is read
    // through.
    for (const Case& c : cases) {
        SVGStyleProperties properties(false);
        for (const auto& [name, value] : c.attributes)
            EXPECT_TRUE(properties.fromPresentationAttribute(name, value));
        EXPECT_EQ(properties.fill, setProperty(colorPaint(c.fill))) << c.attributes.front().second;
    }
}

TEST(StyleProperties, DeeplyNestedStyleDeclarationsStayLinear) {
    std::string value;
    // 200000 prefixes of six characters each give a 1.2 million character value that must still be
    // read down to fill:red.
    for (int i = 0; i < 200000; ++i)
        value += "style:";
    value += "fill:red";
    SVGStyleProperties properties(false);
    EXPECT_TRUE(properties.fromPresentationAttribute("style", value.c_str()));
    EXPECT_EQ(properties.fill, setProperty(colorPaint(kRed)));
}

TEST(StyleProperties, AnimatedValuesSetTheirProperties) {
    SVGStyleProperties properties(true);
    properties.fromPresentationAttribute("stroke-width", "3mm");
    // Number, color and width are the animated value kinds the style keys accept.
    SVGAnimaValue number = 0.5f;
    SVGAnimaValue color = kRed;
    SVGAnimaValue width = 7.0f;
    EXPECT_TRUE(properties.setAttributeByKey(SVGAnimaKey::Alpha, number));
    EXPECT_TRUE(properties.setAttributeByKey(SVGAnimaKey::FillColor, color));
    EXPECT_TRUE(properties.setAttributeByKey(SVGAnimaKey::FillAlpha, number));
    EXPECT_TRUE(properties.setAttributeByKey(SVGAnimaKey::StrokeColor, color));
    EXPECT_TRUE(properties.setAttributeByKey(SVGAnimaKey::StrokeWidth, width));
    EXPECT_TRUE(properties.setAttributeByKey(SVGAnimaKey::StrokeAlpha, number));
    EXPECT_EQ(properties.opacity, setProperty(0.5f));
    EXPECT_EQ(properties.fill, setProperty(colorPaint(kRed)));
    EXPECT_EQ(properties.fillOpacity, setProperty(0.5f));
    EXPECT_EQ(properties.stroke, setProperty(colorPaint(kRed)));
    // An animated stroke width replaces only the number; the millimetre unit set earlier is kept.
    EXPECT_EQ(properties.strokeWidth, setProperty(SVGLength{7.0f, SVGLength::Mm}));
    EXPECT_EQ(properties.strokeOpacity, setProperty(0.5f));
}

TEST(StyleProperties, AnimatedValuesOfTheWrongKindOrKeyChangeNothing) {
    SVGStyleProperties properties(true);
    SVGAnimaValue integer = 3;
    SVGAnimaValue commands = std::vector<SVGPathCommand>(1);
    SVGAnimaValue number = 2.0f;
    for (SVGAnimaKey key : {SVGAnimaKey::Alpha,
                            SVGAnimaKey::FillColor,
                            SVGAnimaKey::FillAlpha,
                            SVGAnimaKey::StrokeColor,
                            SVGAnimaKey::StrokeWidth,
                            SVGAnimaKey::StrokeAlpha}) {
        // Both calls return true for a style key yet change nothing, as the final comparison
        // shows.
        EXPECT_TRUE(properties.setAttributeByKey(key, integer));
        EXPECT_TRUE(properties.setAttributeByKey(key, commands));
    }
    // A number for the fill color is likewise accepted without effect.
    EXPECT_TRUE(properties.setAttributeByKey(SVGAnimaKey::FillColor, number));
    for (SVGAnimaKey key :
         {SVGAnimaKey::None, SVGAnimaKey::Rotation, SVGAnimaKey::PathData, SVGAnimaKey::TrimPathEnd}) {
        // Keys that are not style properties return false.
        EXPECT_FALSE(properties.setAttributeByKey(key, number));
    }
    expectSameProperties(properties, SVGStyleProperties(true));
}

TEST(StyleProperties, AnimatedStrokeWidthWithoutValueIsAPlainNumber) {
    SVGStyleProperties properties(false);
    SVGAnimaValue width = 4.0f;
    // With no earlier width the element was waiting for its parent, so the animated width becomes
    // a plain number.
    EXPECT_TRUE(properties.setAttributeByKey(SVGAnimaKey::StrokeWidth, width));
    EXPECT_EQ(properties.strokeWidth, setProperty(SVGLength{4.0f, SVGLength::Number}));
}

}  // namespace
