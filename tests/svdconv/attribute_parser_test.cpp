// Attribute value parsing: numbers, lengths, colours, paints, references, keywords and lists.
#include "svg/svg_attribute_parser.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

struct NumberCase {
  const char* text;
  float value;
  size_t consumed;
};

TEST(AttributeParserNumber, ReadsTheNumberSyntax) {
  const NumberCase cases[] = {
      {"0", 0.0f, 1},        {"12", 12.0f, 2},      {"-.5", -0.5f, 3},    {"+2.5", 2.5f, 4},
      {".5", 0.5f, 2},       {"5.", 5.0f, 2},       {"1e3", 1000.0f, 3},  {"1E-2", 0.01f, 4},
      {"1e", 1.0f, 2},       {"1e+", 1.0f, 3},      {"2em", 2.0f, 1},     {"2ex", 2.0f, 1},
      {"3.5.5", 3.5f, 3},    {"10,20", 10.0f, 2},   {"-", 0.0f, 1},       {".", 0.0f, 1},
      {"+e", 0.0f, 2},       {"1e999", std::numeric_limits<float>::infinity(), 5},
      {"-1e999", -std::numeric_limits<float>::infinity(), 6},  {"1e-999", 0.0f, 6},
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
  EXPECT_EQ(parser.cursor(), digits.c_str() + digits.size());
}

TEST(AttributeParserNumber, IgnoresTheProcessLocale) {
  // A locale whose decimal separator is a comma would break a locale-bound conversion.
  const char* comma = nullptr;
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"}) {
    if ((comma = std::setlocale(LC_NUMERIC, name)) != nullptr) break;
  }
  if (comma == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";
  SVGAttributeParser parser("1.5");
  const std::optional<float> value = parser.parse<float>();
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(value, 1.5f);
}

struct IntCase {
  const char* text;
  int value;
  size_t consumed;
};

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

}  // namespace
