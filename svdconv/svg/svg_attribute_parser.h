// SVGAttributeParser: turns the text of one attribute into a typed value.
//
// Each parse<T>() reads from the cursor and returns an empty optional when the text is not
// accepted. The number syntax is shared with the path data and transform readers through
// readNumber() and the cursor accessors, so that every number in a document reads the same way.
#pragma once

#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "gfx/gradient.h"
#include "gfx/path.h"
#include "gfx/point.h"
#include "gfx/style.h"
#include "svg/svg_attribute.h"
#include "svg/svg_color.h"
#include "svg/svg_iri.h"
#include "svg/svg_length.h"
#include "svg/svg_paint.h"
#include "svg/svg_value_types.h"

struct SVGPathCommand;
class SVGMatrix;

class SVGAttributeParser {
 public:
  explicit SVGAttributeParser(const char* text) : cursor_(text) {}

  const char* cursor() const { return cursor_; }
  void setCursor(const char* cursor) { cursor_ = cursor; }

  template <typename T>
  std::optional<T> parse();

  // The hexadecimal ("#rgb", "#rrggbb") and "rgb(" forms of a colour at the cursor.
  std::optional<SVGColor> parserHEXColor();
  std::optional<SVGColor> parserRGBColor();

  // Reads one number at `cursor`: an optional sign, digits, optionally "." and digits, optionally
  // an exponent ("e" or "E" not followed by "m" or "x", so "em"/"ex" stay units) with its sign and
  // digits. At most 64 characters take part in the conversion; the rest are skipped. A lone sign,
  // point or exponent letter is consumed and reads as 0, so callers always move forward. Returns
  // false, with `cursor` unchanged and `value` untouched, when no number starts there.
  // The conversion does not depend on the process locale.
  static bool readNumber(const char*& cursor, float& value);

  // Space, tab, line feed, vertical tab, form feed, carriage return; never the terminating NUL.
  static bool isWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
  static const char* skipWhiteSpace(const char* text) {
    while (isWhiteSpace(*text)) ++text;
    return text;
  }

  // Splits one "style" declaration (its text without the ";") into its name, before the first
  // ":", and its value, after the colons; both without surrounding white space. False when the
  // declaration has no ":" (an empty one included): such a declaration names nothing.
  static bool splitDeclaration(std::string_view declaration, std::string_view& name, std::string_view& value);

  // Calls `visit(name, value)` for each declaration of a "style" text from the cursor on that
  // names something, in order, and leaves the cursor at the end of the text. The views point
  // into the text, so a caller copies only what it keeps.
  template <typename Visit>
  void forEachDeclaration(Visit visit);

 private:
  const char* cursor_;
};

template <typename Visit>
void SVGAttributeParser::forEachDeclaration(Visit visit) {
  while (*cursor_ != '\0') {
    const char* end = std::strchr(cursor_, ';');
    if (end == nullptr) end = cursor_ + std::strlen(cursor_);
    std::string_view name;
    std::string_view value;
    if (splitDeclaration(std::string_view(cursor_, end - cursor_), name, value)) visit(name, value);
    cursor_ = *end == ';' ? end + 1 : end;
  }
}

template <>
std::optional<int> SVGAttributeParser::parse();
template <>
std::optional<float> SVGAttributeParser::parse();
template <>
std::optional<SVGLength> SVGAttributeParser::parse();
template <>
std::optional<SVGColor> SVGAttributeParser::parse();
template <>
std::optional<SVGIRI> SVGAttributeParser::parse();
template <>
std::optional<SVGPaint> SVGAttributeParser::parse();
template <>
std::optional<tavix::gfx::Path::FillRule> SVGAttributeParser::parse();
template <>
std::optional<tavix::gfx::Style::StrokeCap> SVGAttributeParser::parse();
template <>
std::optional<tavix::gfx::Style::StrokeJoin> SVGAttributeParser::parse();
template <>
std::optional<tavix::gfx::Gradient::WrapMode> SVGAttributeParser::parse();
template <>
std::optional<SVGValueType> SVGAttributeParser::parse();
template <>
std::optional<SVGAnimaRepeatMode> SVGAttributeParser::parse();
template <>
std::optional<SVGAnimaOrder> SVGAttributeParser::parse();
// Exactly four numbers (a "viewBox").
template <>
std::optional<std::vector<float>> SVGAttributeParser::parse();
template <>
std::optional<std::vector<tavix::gfx::Point<float>>> SVGAttributeParser::parse();
// The declarations of a "style" attribute.
template <>
std::optional<std::vector<SVGAttribute>> SVGAttributeParser::parse();
// Path data and transform lists; defined beside their own readers.
template <>
std::optional<std::vector<SVGPathCommand>> SVGAttributeParser::parse();
template <>
std::optional<std::shared_ptr<SVGMatrix>> SVGAttributeParser::parse();
