// Colours, references and paints.
#include <cstdio>
#include <cstring>
#include <string>

#include "values/svg_attribute_parser.h"
#include "values/svg_color_keywords.h"

namespace {

bool startsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The common forms, "#" with six digits or with three that end the text, read directly:
// sscanf gives the same colour for them, at many times the cost.
std::optional<SVGColor> readPlainHexColor(const char* text) {
    int digits[6];
    size_t count = 0;
    while (count < 6 && (digits[count] = hexDigit(text[count + 1])) >= 0)
        ++count;
    SVGColor color;
    if (count == 6) {
        color.red = static_cast<uint8_t>(digits[0] * 16 + digits[1]);
        color.green = static_cast<uint8_t>(digits[2] * 16 + digits[3]);
        color.blue = static_cast<uint8_t>(digits[4] * 16 + digits[5]);
        return color;
    }
    if (count == 3 && text[4] == '\0') {
        color.red = static_cast<uint8_t>(digits[0] * 17);
        color.green = static_cast<uint8_t>(digits[1] * 17);
        color.blue = static_cast<uint8_t>(digits[2] * 17);
        return color;
    }
    return std::nullopt;
}

}  // namespace

std::optional<SVGColor> SVGAttributeParser::parserHEXColor() {
    if (std::optional<SVGColor> plain = readPlainHexColor(cursor_)) return plain;
    // sscanf's reading is the rule, quirks included: digits past the sixth (an alpha) are ignored,
    // and "#1a2b3" reads as 1a, 2b, 3.
    SVGColor color;
    if (std::sscanf(cursor_, "#%2hhx%2hhx%2hhx", &color.red, &color.green, &color.blue) == 3) return color;
    if (std::sscanf(cursor_, "#%1hhx%1hhx%1hhx", &color.red, &color.green, &color.blue) == 3) {
        // One digit d stands for dd.
        color.red = static_cast<uint8_t>(color.red * 17);
        color.green = static_cast<uint8_t>(color.green * 17);
        color.blue = static_cast<uint8_t>(color.blue * 17);
        return color;
    }
    return std::nullopt;
}

std::optional<SVGColor> SVGAttributeParser::parserRGBColor() {
    SVGColor color;
    if (std::sscanf(cursor_, "rgb(%hhu, %hhu, %hhu)", &color.red, &color.green, &color.blue) == 3) return color;
    if (std::sscanf(cursor_, "rgb(%hhu%%, %hhu%%, %hhu%%)", &color.red, &color.green, &color.blue) == 3) {
        // Percentages above 100 would wrap around in 8 bits; they mean full intensity.
        for (uint8_t* channel : {&color.red, &color.green, &color.blue}) {
            const int scaled = 255 * *channel / 100;
            *channel = static_cast<uint8_t>(scaled > 255 ? 255 : scaled);
        }
        return color;
    }
    return std::nullopt;
}

template <>
std::optional<SVGColor> SVGAttributeParser::parse() {
    cursor_ = skipWhiteSpace(cursor_);
    if (*cursor_ == '#') return parserHEXColor();
    if (startsWith(cursor_, "rgb(")) return parserRGBColor();
    if (*cursor_ == '\0') return std::nullopt;
    return SVGColorKeywords::lookupColor(cursor_);
}

template <>
std::optional<SVGIRI> SVGAttributeParser::parse() {
    cursor_ = skipWhiteSpace(cursor_);
    if (*cursor_ == '\0') return std::nullopt;
    SVGIRI iri;
    if (*cursor_ == '#') {
        iri.kind = SVGIRI::Fragment;
        ++cursor_;
    } else if (startsWith(cursor_, "url(")) {
        // The text inside the parentheses is a reference of its own; it is strictly shorter,
        // so the nesting ends.
        const char* inner = cursor_ + 4;
        const char* close = std::strchr(inner, ')');
        if (close == nullptr) return std::nullopt;
        const std::string innerText(inner, close);
        cursor_ = close + 1;
        return SVGAttributeParser(innerText.c_str()).parse<SVGIRI>();
    } else {
        iri.kind = SVGIRI::Other;
    }
    iri.text = cursor_;
    if (iri.text.empty()) return std::nullopt;
    cursor_ += iri.text.size();
    return iri;
}

template <>
std::optional<SVGPaint> SVGAttributeParser::parse() {
    SVGPaint paint;
    if (std::strcmp(cursor_, "none") == 0) {
        paint.kind = SVGPaint::None;
        cursor_ += 4;
        return paint;
    }
    const char* start = cursor_;
    if (std::optional<SVGColor> color = parse<SVGColor>()) {
        paint.kind = SVGPaint::Color;
        paint.value = *color;
        return paint;
    }
    cursor_ = start;
    if (std::optional<SVGIRI> iri = parse<SVGIRI>()) {
        paint.kind = SVGPaint::Reference;
        paint.value = std::move(*iri);
        return paint;
    }
    return std::nullopt;
}
