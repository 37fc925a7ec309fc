// Attribute value parsing: numbers, lengths, colours, paints, references, keywords and lists.
#include "values/svg_attribute_parser.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

// `consumed` is how many characters the cursor moves past, which can differ from the length of the
// text.
struct NumberCase {
    const char* text;
    float value;
    size_t consumed;
};

TEST(AttributeParserNumber, ReadsTheNumberSyntax) {
    // "2em" consumes only "2", because an 'e' followed by a letter is not an exponent. "1e" and
    // "1e+" consume a dangling exponent marker but still read 1. "3.5.5" stops at the second dot.
    // A lone sign or dot is consumed and reads 0. Exponents beyond float range give ±infinity, or
    // 0 for "1e-999", instead of failing.
    const NumberCase cases[] = {
        {"0", 0.0f, 1},
        {"12", 12.0f, 2},
        {"-.5", -0.5f, 3},
        {"+2.5", 2.5f, 4},
        {".5", 0.5f, 2},
        {"5.", 5.0f, 2},
        {"1e3", 1000.0f, 3},
        {"1E-2", 0.01f, 4},
        {"1e", 1.0f, 2},
        {"1e+", 1.0f, 3},
        {"2em", 2.0f, 1},
        {"2ex", 2.0f, 1},
        {"3.5.5", 3.5f, 3},
        {"10,20", 10.0f, 2},
        {"-", 0.0f, 1},
        {".", 0.0f, 1},
        {"+e", 0.0f, 2},
        {"1e999", std::numeric_limits<float>::infinity(), 5},
        {"-1e999", -std::numeric_limits<float>::infinity(), 6},
        {"1e-999", 0.0f, 6},
        {"1e39", std::numeric_limits<float>::infinity(), 4},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        SVGAttributeParser parser(c.text);
        EXPECT_EQ(parser.parse<float>(), c.value);
        EXPECT_EQ(parser.cursor(), c.text + c.consumed);
    }
}

TEST(AttributeParserNumber, NoNumberLeavesTheCursorAndReadsZero) {
    // Leading white space and a leading comma are not skipped. Here parse<float> still yields 0,
    // while readNumber reports false and leaves both the cursor and the output value untouched.
    for (const char* text : {"", " 1", "abc", "em", ",5"}) {
        SCOPED_TRACE(text);
        SVGAttributeParser parser(text);
        EXPECT_EQ(parser.parse<float>(), 0.0f);
        EXPECT_EQ(parser.cursor(), text);
        const char* cursor = text;
        float value = 7.0f;
        EXPECT_FALSE(SVGAttributeParser::readNumber(cursor, value));
        EXPECT_EQ(cursor, text);
        EXPECT_EQ(value, 7.0f);
    }
}

TEST(AttributeParserNumber, OnlyTheFirst64CharactersCount) {
    // All of it would read as 1; the first 64 characters hold only zeros.
    const std::string digits = "0." + std::string(70, '0') + "1e71";
    SVGAttributeParser parser(digits.c_str());
    EXPECT_EQ(parser.parse<float>(), 0.0f);
    // Only the conversion is limited to 64 characters; the cursor still moves past every digit and
    // the exponent.
    EXPECT_EQ(parser.cursor(), digits.c_str() + digits.size());
}

TEST(AttributeParserNumber, IgnoresTheProcessLocale) {
    // A locale whose decimal separator is a comma would break a locale-bound conversion.
    const char* comma = nullptr;
    // setlocale returns null for a locale that is not installed, so the names are tried in turn
    // until one takes.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"}) {
        if ((comma = std::setlocale(LC_NUMERIC, name)) != nullptr) break;
    }
    if (comma == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";
    SVGAttributeParser parser("1.5");
    const std::optional<float> value = parser.parse<float>();
    // The C locale is restored before checking, so the rest of the test process runs with a dot
    // separator whatever the outcome.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(value, 1.5f);
}

struct IntCase {
    const char* text;
    int value;
    size_t consumed;
};

// "12.7" stops at the dot and "x" consumes nothing. Values beyond int range clamp to the int
// limits instead of wrapping, and the cursor still passes all the digits.
TEST(AttributeParserInt, ReadsSignAndDigitsAndSaturates) {
    const IntCase cases[] = {
        {"12.7", 12, 2},
        {"-40", -40, 3},
        {"+7", 7, 2},
        {"x", 0, 0},
        {"-", 0, 1},
        {"2147483647", 2147483647, 10},
        {"99999999999", std::numeric_limits<int>::max(), 11},
        {"-99999999999", std::numeric_limits<int>::min(), 12},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.text);
        SVGAttributeParser parser(c.text);
        EXPECT_EQ(parser.parse<int>(), c.value);
        EXPECT_EQ(parser.cursor(), c.text + c.consumed);
    }
}

struct LengthCase {
    const char* text;
    SVGLength length;
};

// A unit is recognised only when it is exactly the rest of the text and in lower case. Trailing or
// inner white space, or "PX", leave the unit as Number. With no number, "em" still gets its unit
// with value 0, while an unknown tail like "abc" gives Number 0.
TEST(AttributeParserLength, UnitIsTheWholeRestOfTheText) {
    const LengthCase cases[] = {
        {"10px", {10, SVGLength::Px}},
        {"10px ", {10, SVGLength::Number}},
        {"10 px", {10, SVGLength::Number}},
        {"10PX", {10, SVGLength::Number}},
        {"50%", {50, SVGLength::Percent}},
        {"2em", {2, SVGLength::Em}},
        {"1.5ex", {1.5f, SVGLength::Ex}},
        {"3cm", {3, SVGLength::Cm}},
        {"4mm", {4, SVGLength::Mm}},
        {"1in", {1, SVGLength::In}},
        {"72pt", {72, SVGLength::Pt}},
        {"6pc", {6, SVGLength::Pc}},
        {"1e2mm", {100, SVGLength::Mm}},
        {"em", {0, SVGLength::Em}},
        {"abc", {0, SVGLength::Number}},
        {"", {0, SVGLength::Number}},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SVGAttributeParser(c.text).parse<SVGLength>(), c.length);
    }
}

TEST(LengthMeasure, ConvertsEveryUnitToUserUnits) {
    SVGLengthMeasure measure;
    measure.resolution = 96;
    measure.viewportWidth = 200;
    measure.viewportHeight = 100;
    measure.fontSize = 10;
    // Other percentages are taken of sqrt(w² + h²) / sqrt(2): sqrt(200² + 100²) = sqrt(50000) ≈
    // 223.6, divided by 1.4142 gives about 158.1, and 50% of that is about 79.06.
    const float diagonal = 50.0f / 100.0f * std::sqrt(50000.0f) / 1.4142135f;
    struct Case {
        SVGLength length;
        SVGLengthMeasure::Type type;
        float expected;
    } cases[] = {
        {{50, SVGLength::Percent}, SVGLengthMeasure::Horizontal, 100},
        {{50, SVGLength::Percent}, SVGLengthMeasure::Vertical, 50},
        {{50, SVGLength::Percent}, SVGLengthMeasure::Other, diagonal},
        {{50, SVGLength::Percent}, static_cast<SVGLengthMeasure::Type>(3), 0},
        {{7, SVGLength::Number}, SVGLengthMeasure::Horizontal, 7},
        {{7, SVGLength::Px}, SVGLengthMeasure::Vertical, 7},
        {{2, SVGLength::Em}, SVGLengthMeasure::Other, 20},
        {{2, SVGLength::Ex}, SVGLengthMeasure::Other, 2 * 10 * 0.52f},
        {{2.54f, SVGLength::Cm}, SVGLengthMeasure::Other, 96},
        {{25.4f, SVGLength::Mm}, SVGLengthMeasure::Other, 96},
        {{1, SVGLength::In}, SVGLengthMeasure::Other, 96},
        {{72, SVGLength::Pt}, SVGLengthMeasure::Other, 96},
        {{6, SVGLength::Pc}, SVGLengthMeasure::Other, 96},
        {{6, 10}, SVGLengthMeasure::Other, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << c.length.unit << " type " << c.type);
        EXPECT_FLOAT_EQ(measure.getUserUnits(c.length, c.type), c.expected);
    }
    EXPECT_NEAR(diagonal, 79.06f, 0.01f);
    // With a zero font size, em lengths become 0 as well.
    measure.fontSize = 0;
    EXPECT_EQ(measure.getUserUnits({2, SVGLength::Em}, SVGLengthMeasure::Other), 0.0f);
}

struct ColorCase {
    const char* text;
    std::optional<SVGColor> color;
};

TEST(AttributeParserColor, AcceptsHexRgbAndNames) {
    // "#80ff0000" takes only the first three digit pairs, and the alpha stays 255. In "#abcdeg",
    // the 'e' is followed by a non-hex 'g', so it reads alone as 0x0e without doubling.
    const ColorCase cases[] = {
        {"#80ff0000", SVGColor{128, 255, 0, 255}},
        {"#f00", SVGColor{255, 0, 0, 255}},
        {"#ff0000", SVGColor{255, 0, 0, 255}},
        {"#1a2b3", SVGColor{26, 43, 3, 255}},
        {"#ff00", SVGColor{255, 255, 0, 255}},
        {"#ABC", SVGColor{0xaa, 0xbb, 0xcc, 255}},
        // Digits read two at a time first, white space skipped between them, then one at a time.
        {"#ABCDEF0", SVGColor{0xab, 0xcd, 0xef, 255}},
        {"#abcdeg", SVGColor{0xab, 0xcd, 0x0e, 255}},
        {"#abc;", SVGColor{0xaa, 0xbb, 0xcc, 255}},
        {"#abc 1", SVGColor{0xab, 0x0c, 0x01, 255}},
        {"# 1 2 3", SVGColor{1, 2, 3, 255}},
        {"#xyz", std::nullopt},
        {"#", std::nullopt},
        {"rgb(255,0,0)", SVGColor{255, 0, 0, 255}},
        {"rgb(1, 2,3", SVGColor{1, 2, 3, 255}},
        {"rgb(256,0,0)", SVGColor{0, 0, 0, 255}},
        {"rgb( 255 , 0 , 0 )", std::nullopt},
        {"rgb(100%, 50%, 0%)", SVGColor{255, 127, 0, 255}},
        {"rgb(101%,0%,0%)", SVGColor{255, 0, 0, 255}},
        {"RGB(1,2,3)", std::nullopt},
        {"rgb(", std::nullopt},
        {" red", SVGColor{255, 0, 0, 255}},
        {"red ", std::nullopt},
        {"Red", std::nullopt},
        {"gold", SVGColor{255, 215, 0, 255}},
        {"grey", SVGColor{128, 128, 128, 255}},
        {"pink", SVGColor{255, 192, 203, 255}},
        {"", std::nullopt},
        {" \t\n", std::nullopt},
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SVGAttributeParser(c.text).parse<SVGColor>(), c.color);
    }
}

struct IRICase {
    const char* text;
    std::optional<SVGIRI> iri;
};

TEST(AttributeParserIRI, FragmentUrlAndOtherReferences) {
    // Leading white space is skipped but trailing white space stays in a bare fragment. Inside
    // url() the white space is skipped, and text after ')' is ignored. An unterminated url( or an
    // empty fragment yields nothing, and any other word becomes an Other reference.
    const IRICase cases[] = {
        {"#grad", SVGIRI{SVGIRI::Fragment, "grad"}},
        {"  #grad ", SVGIRI{SVGIRI::Fragment, "grad "}},
        {"url(#grad)", SVGIRI{SVGIRI::Fragment, "grad"}},
        {"url(a.svg)", SVGIRI{SVGIRI::Other, "a.svg"}},
        {"url( #g)x", SVGIRI{SVGIRI::Fragment, "g"}},
        {"other", SVGIRI{SVGIRI::Other, "other"}},
        {"url(#grad", std::nullopt},
        {"url()", std::nullopt},
        {"#", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const IRICase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SVGAttributeParser(c.text).parse<SVGIRI>(), c.iri);
    }
}

SVGPaint colorPaint(uint8_t r, uint8_t g, uint8_t b) { return SVGPaint{SVGPaint::Color, SVGColor{r, g, b, 255}}; }
SVGPaint referencePaint(uint8_t kind, const char* text) { return SVGPaint{SVGPaint::Reference, SVGIRI{kind, text}}; }

struct PaintCase {
    const char* text;
    std::optional<SVGPaint> paint;
};

TEST(AttributeParserPaint, NoneColourOrReference) {
    // Only the exact text "none" is the None paint, which carries opaque black. With white space
    // around it, the text falls through to an Other reference; leading white space is dropped and
    // trailing white space is kept.
    const PaintCase cases[] = {
        {"none", SVGPaint{SVGPaint::None, SVGColor{0, 0, 0, 255}}},
        {"#00f", colorPaint(0, 0, 255)},
        {" blue", colorPaint(0, 0, 255)},
        {"url(#g1)", referencePaint(SVGIRI::Fragment, "g1")},
        {"currentColor", referencePaint(SVGIRI::Other, "currentColor")},
        {" none", referencePaint(SVGIRI::Other, "none")},
        {"none ", referencePaint(SVGIRI::Other, "none ")},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"#", std::nullopt},
        {"url(#g1", std::nullopt},
    };
    for (const PaintCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SVGAttributeParser(c.text).parse<SVGPaint>(), c.paint);
    }
}

template <typename T>
struct KeywordCase {
    const char* text;
    std::optional<T> value;
};

template <typename T, size_t N>
void expectKeywords(const KeywordCase<T> (&cases)[N]) {
    for (const KeywordCase<T>& c : cases) {
        SCOPED_TRACE(c.text);
        SVGAttributeParser parser(c.text);
        EXPECT_EQ(parser.parse<T>(), c.value);
        // A matched keyword must have consumed the whole text, leaving the cursor on the
        // terminating NUL.
        if (c.value) {
            EXPECT_EQ(*parser.cursor(), '\0');
        }
    }
}

// The stored numbers differ between enums that share a word: "round" is 2 as a cap but 1 as a
// join, and "repeat" is 1 while "reflect" is 2. The sizes asserted below fix how many bytes each
// enum takes.
TEST(AttributeParserKeywords, WholeTextIsOneKeywordWithItsStoredNumber) {
    using tavix::gfx::Gradient;
    using tavix::gfx::Path;
    using tavix::gfx::Style;
    expectKeywords<Path::FillRule>({{"nonzero", Path::FillRule{0}},
                                    {"evenodd", Path::FillRule{1}},
                                    {"evenodd ", std::nullopt},
                                    {"EvenOdd", std::nullopt}});
    expectKeywords<Style::StrokeCap>({{"butt", Style::StrokeCap{0}},
                                      {"round", Style::StrokeCap{2}},
                                      {"square", Style::StrokeCap{1}},
                                      {"", std::nullopt}});
    expectKeywords<Style::StrokeJoin>({{"miter", Style::StrokeJoin{0}},
                                       {"round", Style::StrokeJoin{1}},
                                       {"bevel", Style::StrokeJoin{2}},
                                       {" bevel", std::nullopt}});
    expectKeywords<Gradient::WrapMode>({{"pad", Gradient::WrapMode{0}},
                                        {"reflect", Gradient::WrapMode{2}},
                                        {"repeat", Gradient::WrapMode{1}},
                                        {"repeated", std::nullopt}});
    expectKeywords<SVGValueType>({{"floatType", SVGValueType{1}},
                                  {"intType", SVGValueType{2}},
                                  {"colorType", SVGValueType{3}},
                                  {"pathType", SVGValueType{4}},
                                  {"float", std::nullopt}});
    expectKeywords<SVGAnimaRepeatMode>(
        {{"restart", SVGAnimaRepeatMode{1}}, {"reverse", SVGAnimaRepeatMode{2}}, {"infinite", std::nullopt}});
    expectKeywords<SVGAnimaOrder>(
        {{"together", SVGAnimaOrder{0}}, {"sequentially", SVGAnimaOrder{1}}, {"Together", std::nullopt}});
    static_assert(sizeof(Path::FillRule) == 1 && sizeof(Style::StrokeCap) == 1 && sizeof(Style::StrokeJoin) == 1 &&
                  sizeof(Gradient::WrapMode) == 1 && sizeof(SVGValueType) == 1 && sizeof(SVGAnimaOrder) == 1 &&
                  sizeof(SVGAnimaRepeatMode) == 4);
}

struct FourNumbersCase {
    const char* text;
    std::optional<std::vector<float>> numbers;
};

TEST(AttributeParserFourNumbers, ExactlyFourNumbersOrNothing) {
    // Commas, white space and even '%' separate the numbers, and text after the fourth number is
    // ignored. "auto" reads as four zeros, while "0 0 100 " with a missing fourth number yields
    // nothing.
    const FourNumbersCase cases[] = {
        {"0 0 100 100", std::vector<float>{0, 0, 100, 100}},
        {"0,0,100,100", std::vector<float>{0, 0, 100, 100}},
        {" 1, 2 ,3%4 trailing", std::vector<float>{1, 2, 3, 4}},
        {"auto", std::vector<float>{0, 0, 0, 0}},
        {"0 0 100", std::nullopt},
        {"0 0 100 ", std::nullopt},
        {"", std::nullopt},
    };
    for (const FourNumbersCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SVGAttributeParser(c.text).parse<std::vector<float>>(), c.numbers);
    }
}

using Points = std::vector<tavix::gfx::Point<float>>;

struct PointsCase {
    const char* text;
    std::optional<std::vector<float>> coordinates;  // x0, y0, x1, y1, ...
};

TEST(AttributeParserPoints, PairsNumbersWithOneSeparatorBetween) {
    // An empty text is an empty list rather than nothing. A sign can start the next number with no
    // separator, as in "1-2-3-4". An odd count or a trailing separator yields nothing.
    const PointsCase cases[] = {
        {"", std::vector<float>{}},
        {"0,0 10,0", std::vector<float>{0, 0, 10, 0}},
        {"0 0 10 0", std::vector<float>{0, 0, 10, 0}},
        {"1-2-3-4", std::vector<float>{1, -2, -3, -4}},
        {"0, 5", std::nullopt},                      // the blank after the comma reads as a 0 ...
        {"0, 5 1", std::vector<float>{0, 0, 5, 1}},  // ... and pairs the rest differently
        {"0,0 ", std::nullopt},
        {"1 2 3", std::nullopt},
        {"1 2 x", std::nullopt},
        {"10 -", std::vector<float>{10, 0}},  // a lone sign is consumed and reads as 0
    };
    for (const PointsCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Points> points = SVGAttributeParser(c.text).parse<Points>();
        ASSERT_EQ(points.has_value(), c.coordinates.has_value());
        if (!points) continue;
        std::vector<float> coordinates;
        for (const auto& point : *points) {
            coordinates.push_back(point.x);
            coordinates.push_back(point.y);
        }
        EXPECT_EQ(coordinates, *c.coordinates);
    }
}

struct DeclarationCase {
    const char* text;
    std::vector<std::pair<std::string, std::string>> declarations;
};

TEST(AttributeParserDeclarations, SplitsStyleTextIntoNamesAndValues) {
    // The first colon splits name from value. Colons and white space right after it are skipped
    // ("fill::  red" gives "red"), but a later colon stays in the value. A declaration with no
    // colon, or an empty one, is dropped, while an empty value is kept.
    const DeclarationCase cases[] = {
        {"", {}},
        {"fill:red;stroke:blue", {{"fill", "red"}, {"stroke", "blue"}}},
        {"fill : red ; stroke:blue", {{"fill", "red"}, {"stroke", "blue"}}},
        {"fill:;stroke:red", {{"fill", ""}, {"stroke", "red"}}},
        {"fill::  red;", {{"fill", "red"}}},
        {"font:a:b", {{"font", "a:b"}}},
        {"  ; ;fill;stroke:red;;", {{"stroke", "red"}}},
        {"\tfill\n:\rred\t", {{"fill", "red"}}},
    };
    for (const DeclarationCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<std::vector<SVGAttribute>> parsed =
            SVGAttributeParser(c.text).parse<std::vector<SVGAttribute>>();
        ASSERT_TRUE(parsed.has_value());
        std::vector<std::pair<std::string, std::string>> declarations;
        for (const SVGAttribute& attribute : *parsed)
            declarations.emplace_back(attribute.name, attribute.value);
        EXPECT_EQ(declarations, c.declarations);
    }
}

}  // namespace
