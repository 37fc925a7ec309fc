// Vector-drawable colours: the Android hexadecimal forms, with the SVG syntax behind them.
#include "vector/android_color.h"

#include <cstring>

#include "svg/svg_attribute_parser.h"

namespace {

// -1 marks a character that is no hexadecimal digit; the same function checks the digits and reads
// them.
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
    const char* digits = text + 1;
    const size_t count = std::strlen(digits);
    // Three or four digits are one per channel, six or eight are two; any other length is not this
    // form.
    if (count != 3 && count != 4 && count != 6 && count != 8) {
        return std::nullopt;
    }
    for (size_t i = 0; i < count; ++i) {
        if (hexDigit(digits[i]) < 0) {
            return std::nullopt;
        }
    }
    // One or two digits per channel, in the order (alpha,) red, green, blue.
    const size_t width = count >= 6 ? 2 : 1;
    // "#F00" gives 3 channels of one digit, "#80FF0000" gives 4 channels of two.
    const size_t channels = count / width;
    uint8_t values[4] = {255, 0, 0, 0};
    for (size_t c = 0; c < channels; ++c) {
        const char* channel = digits + c * width;
        // A single digit is repeated, so F × 17 = 255, the same as "FF".
        const int value = width == 2 ? hexDigit(channel[0]) * 16 + hexDigit(channel[1]) : hexDigit(channel[0]) * 17;
        // Channels fill from the end, so with three channels the alpha keeps its 255.
        values[4 - channels + c] = static_cast<uint8_t>(value);
    }
    // values[0] is the alpha and goes last.
    return SVGColor{values[1], values[2], values[3], values[0]};
}

std::optional<SVGColor> parseVectorColor(const char* text) {
    if (std::optional<SVGColor> color = parseAndroidHexColor(text)) {
        return color;
    }
    // Text that is not the Android hexadecimal form, such as a five-digit "#12345", is read with
    // the SVG colour syntax.
    return SVGAttributeParser(text).parse<SVGColor>();
}
