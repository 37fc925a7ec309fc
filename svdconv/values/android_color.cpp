// Vector-drawable colours: the Android hexadecimal forms, with the SVG syntax behind them.
#include "values/android_color.h"

#include "values/svg_attribute_parser.h"

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<SVGColor> parseAndroidHexColor(const char* text) {
    if (text[0] != '#') {
        return std::nullopt;
    }
    // The digits are read once, at most eight: a ninth character, or anything but a digit
    // before the end, rejects the text.
    const char* digits = text + 1;
    int digit[8];
    size_t count = 0;
    while (count < 8 && (digit[count] = hexDigit(digits[count])) >= 0) {
        ++count;
    }
    if (digits[count] != '\0' || (count != 3 && count != 4 && count != 6 && count != 8)) {
        return std::nullopt;
    }
    // One or two digits per channel, in the order (alpha,) red, green, blue.
    const size_t width = count >= 6 ? 2 : 1;
    const size_t channels = count / width;
    uint8_t values[4] = {255, 0, 0, 0};
    for (size_t c = 0; c < channels; ++c) {
        const int* channel = digit + c * width;
        const int value = width == 2 ? channel[0] * 16 + channel[1] : channel[0] * 17;
        values[4 - channels + c] = static_cast<uint8_t>(value);
    }
    return SVGColor{values[1], values[2], values[3], values[0]};
}

std::optional<SVGColor> parseVectorColor(const char* text) {
    if (std::optional<SVGColor> color = parseAndroidHexColor(text)) {
        return color;
    }
    return SVGAttributeParser(text).parse<SVGColor>();
}
