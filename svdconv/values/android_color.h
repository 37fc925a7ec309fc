// Colours as vector drawables write them: "#RGB", "#ARGB", "#RRGGBB", "#AARRGGBB".
#pragma once

#include <optional>

#include "gfx/svg_color.h"

// The whole of `text` in one of the four forms (hexadecimal digits of either case): alpha from
// the A digits (opaque without them), one digit d standing for d x 17. Empty for any other text,
// which callers read with the SVG colour syntax instead: read that way, "#AARRGGBB" would take
// its first six digits as red, green and blue.
std::optional<SVGColor> parseAndroidHexColor(const char* text);

// The colour of a vector-drawable attribute: the four forms above, otherwise the SVG colour
// syntax (keywords, "rgb(...)"). Empty when neither reads the text.
std::optional<SVGColor> parseVectorColor(const char* text);
