// SVGColorKeywords, the table of named colours accepted in colour attributes.
#pragma once

#include <optional>

#include "gfx/svg_color.h"

class SVGColorKeywords {
public:
    // Exact, case-sensitive match of the whole name; every named colour is opaque.
    static std::optional<SVGColor> lookupColor(const char* name);
};
