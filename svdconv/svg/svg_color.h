// SVGColor, an 8-bit RGBA colour, and SVGColorKeywords, the table of named colours.
#pragma once

#include <cstdint>
#include <optional>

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

class SVGColorKeywords {
 public:
  // Exact, case-sensitive match of the whole name; every named colour is opaque.
  static std::optional<SVGColor> lookupColor(const char* name);
};
