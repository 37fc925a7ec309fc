// The named colours accepted in colour attributes.
#include "values/svg_color_keywords.h"

#include <string_view>

#include "values/svg_element_attribute_table.h"

namespace {

struct NamedColor {
    std::string_view name;
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

// Searched in this order; the first equal name wins.
constexpr NamedColor kNamedColors[] = {
    {"red", 255, 0, 0},
    {"green", 0, 128, 0},
    {"blue", 0, 0, 255},
    {"yellow", 255, 255, 0},
    {"cyan", 0, 255, 255},
    {"magenta", 255, 0, 255},
    {"lime", 0, 255, 0},
    {"black", 0, 0, 0},
    {"gold", 255, 215, 0},
    {"grey", 128, 128, 128},
    {"gray", 128, 128, 128},
    {"orange", 255, 165, 0},
    {"pink", 255, 192, 203},
    {"purple", 128, 0, 128},
    {"white", 255, 255, 255},
};

}  // namespace

// The pointer becomes a string view over its whole NUL-terminated text, so a prefix such as "re"
// matches no row; "grey" and "gray" both give 128, 128, 128, and a missing name gives an empty
// optional.
std::optional<SVGColor> SVGColorKeywords::lookupColor(const char* name) {
    const NamedColor* row = findNamedRow(kNamedColors, name);
    if (!row) return std::nullopt;
    // The table holds only red, green and blue, so alpha is set to 255 here.
    return SVGColor{row->red, row->green, row->blue, 255};
}
