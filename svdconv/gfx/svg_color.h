// SVGColor, an 8-bit RGBA colour: the colour value of the graphics layer, of parsed attributes
// and of packages.
#pragma once

#include <cstdint>

struct SVGColor {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 255;

    bool operator==(const SVGColor& other) const {
        return red == other.red && green == other.green && blue == other.blue && alpha == other.alpha;
    }
    bool operator!=(const SVGColor& other) const { return !(*this == other); }
};
