// SVGAttributeParser: turns the text of one attribute into a typed value.
//
// Each parse<T>() reads from the cursor and returns an empty optional when the text is not
// accepted. The number syntax is shared with the path data and transform readers through
// readNumber() and the cursor accessors, so that every number in a document reads the same way.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "gfx/gradient.h"
#include "gfx/path.h"
#include "gfx/point.h"
#include "gfx/style.h"
#include "values/svg_attribute.h"
#include "gfx/svg_color.h"
#include "values/svg_iri.h"
#include "values/svg_length.h"
#include "values/svg_paint.h"
#include "values/svg_value_types.h"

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
    static bool readNumber(const char*& cursor, float& value) {
        if (const char* end = readPlainDecimal(cursor, value)) {
            cursor = end;
            return true;
        }
        return readOtherNumber(cursor, value);
    }
    // A number starts with a sign, a point or a digit. Path data and transform lists look for
    // numbers only there, so a lone exponent letter, which readNumber takes, is no number to them.
    static bool isNumberStart(char c) { return c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9'); }
    // The part of readNumber that is inline: a plain decimal of at most 15 digits without
    // exponent, by far the most common number. Returns the end of the number, or null, with
    // `value` untouched, for anything else.
    static inline const char* readPlainDecimal(const char* p, float& value);
    // readNumber for whatever readPlainDecimal leaves: exponents, more digits, a lone sign or
    // point, and text where no number starts. A caller that tried readPlainDecimal itself goes on
    // here rather than through readNumber, which would try it again.
    static bool readOtherNumber(const char*& cursor, float& value);

    // Space, tab, line feed, vertical tab, form feed, carriage return; never the terminating NUL.
    static bool isWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
    static const char* skipWhiteSpace(const char* text) {
        while (isWhiteSpace(*text))
            ++text;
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
    // Every power of ten up to 1e22 is exact in a double.
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // At most this many significant digits make an integer below 2^53, exact in a double.
    static constexpr size_t kMaxShortDigits = 15;

    static const char* readShortDecimal(const char* p, double& result);
    // Adds the digits at `p` to `mantissa` and returns their end. Past 19 digits the mantissa
    // wraps; readPlainDecimal counts the digits and leaves such numbers to readOtherNumber.
    static const char* takeDigits(const char* p, uint64_t& mantissa) {
        // The digit's value doubles as the test for a digit: the loop works out `*p - '0'` once.
        for (unsigned digit; (digit = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p) {
            mantissa = mantissa * 10 + digit;
        }
        return p;
    }

    const char* cursor_;
};

// The digits make an exact integer and the power of ten is exact, so the one division rounds the
// exact value once: the double from_chars returns.
inline const char* SVGAttributeParser::readPlainDecimal(const char* p, float& value) {
    const bool negative = *p == '-';
    if (negative || *p == '+') ++p;
    uint64_t mantissa = 0;
    const char* const integer = p;
    p = takeDigits(p, mantissa);
    size_t digits = static_cast<size_t>(p - integer);
    size_t fractionDigits = 0;
    if (*p == '.') {
        const char* const fraction = ++p;
        p = takeDigits(p, mantissa);
        fractionDigits = static_cast<size_t>(p - fraction);
        digits += fractionDigits;
    }
    // digits - 1 wraps for no digits at all.
    if (digits - 1 >= kMaxShortDigits || *p == 'e' || *p == 'E') return nullptr;
    // Below 10^15 the mantissa converts exactly, and as a signed integer in one instruction.
    const double magnitude = static_cast<double>(static_cast<int64_t>(mantissa)) / kPowersOfTen[fractionDigits];
    value = static_cast<float>(negative ? -magnitude : magnitude);
    return p;
}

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
