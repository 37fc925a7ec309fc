// Vector-drawable colours: the four Android hexadecimal forms, the SVG syntax behind them, and
// the path paints that read them.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "values/android_color.h"
#include "vector/xml_path.h"

namespace {

// Each row gives a text and the colour parseAndroidHexColor must return, or nullopt for a refusal.
// SVGColor is R, G, B, A, but the Android digits are A first: "#8F0A" is A=8, R=F, G=0, B=A, each
// digit doubled, so 255, 0, 170, 136. Eight digits are AARRGGBB, so "#FF000000" is opaque black.
// Lengths other than 3, 4, 6 and 8 are refused, as are non-hex digits, a missing '#' and
// surrounding spaces.
TEST(AndroidColor, ReadsTheFourHexadecimalFormsAndNothingElse) {
    struct Case {
        const char* text;
        std::optional<SVGColor> color;
    };
    const Case cases[] = {
        {"#F00", SVGColor{255, 0, 0, 255}},
        {"#8F0A", SVGColor{255, 0, 170, 136}},
        {"#1a2B3c", SVGColor{0x1A, 0x2B, 0x3C, 255}},
        {"#FF000000", SVGColor{0, 0, 0, 255}},  // opaque black, not red
        {"#80ff0000", SVGColor{255, 0, 0, 128}},
        {"#00FFFFFF", SVGColor{255, 255, 255, 0}},
        {"#", std::nullopt},
        {"#12", std::nullopt},
        {"#12345", std::nullopt},
        {"#1234567", std::nullopt},
        {"#123456789", std::nullopt},
        {"#GG0000", std::nullopt},
        {"FF0000", std::nullopt},
        {" #FF0000", std::nullopt},
        {"#FF0000 ", std::nullopt},
        {"red", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        // Labels any failing expectation with the row's text.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseAndroidHexColor(c.text), c.color);
    }
}

// parseVectorColor reads the Android hex forms first, so "#80FF0000" is red at alpha 128, and
// otherwise uses SVG colour syntax for names and rgb(). A resource reference is not a colour at
// all.
TEST(AndroidColor, OtherTextsFollowTheSvgColourSyntax) {
    EXPECT_EQ(parseVectorColor("#80FF0000"), (SVGColor{255, 0, 0, 128}));
    EXPECT_EQ(parseVectorColor("red"), (SVGColor{255, 0, 0, 255}));
    EXPECT_EQ(parseVectorColor("rgb(1, 2, 3)"), (SVGColor{1, 2, 3, 255}));
    // The SVG reading keeps the first six of more digits.
    EXPECT_EQ(parseVectorColor("#1234567"), (SVGColor{0x12, 0x34, 0x56, 255}));
    EXPECT_EQ(parseVectorColor("@color/accent"), std::nullopt);
}

// Both paint attributes take the Android forms ("#8000" is A=0x88 over black) and SVG names. A
// text starting with @ or ? is kept whole as a Reference paint of kind Other, not resolved.
TEST(AndroidColor, PathPaintsTakeTheAndroidFormsAndOtherwiseTheSvgPaintSyntax) {
    struct Case {
        const char* name;
        const char* value;
        SVGPaint expected;
    };
    const Case cases[] = {
        {"android:fillColor", "#FF000000", {SVGPaint::Color, SVGColor{0, 0, 0, 255}}},
        {"android:fillColor", "#4000FF00", {SVGPaint::Color, SVGColor{0, 255, 0, 64}}},
        {"android:strokeColor", "#8000", {SVGPaint::Color, SVGColor{0, 0, 0, 136}}},
        {"android:fillColor", "blue", {SVGPaint::Color, SVGColor{0, 0, 255, 255}}},
        {"android:fillColor", "@color/accent", {SVGPaint::Reference, SVGIRI{SVGIRI::Other, "@color/accent"}}},
        {"android:strokeColor",
         "?attr/colorControlNormal",
         {SVGPaint::Reference, SVGIRI{SVGIRI::Other, "?attr/colorControlNormal"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        XMLPath path;
        EXPECT_TRUE(path.setAttribute(c.name, c.value));
        // Only the two attribute names occur in the rows, so any name other than android:fillColor
        // selects the stroke.
        const bool fill = std::strcmp(c.name, "android:fillColor") == 0;
        const SVGProperty<SVGPaint>& paint = fill ? path.style.fill : path.style.stroke;
        EXPECT_EQ(paint.state, PropertyState::Set);
        EXPECT_EQ(paint.value, c.expected);
    }
}

// The plain SVG fill attribute reads "#80FF0000" by SVG rules: the first six digits, 80 FF 00, at
// full opacity.
TEST(AndroidColor, SvgPresentationAttributesKeepTheSvgReading) {
    XMLPath path;
    path.setAttribute("fill", "#80FF0000");
    EXPECT_EQ(path.style.fill.value, (SVGPaint{SVGPaint::Color, SVGColor{0x80, 0xFF, 0x00, 255}}));
}

}  // namespace
