// SVGPaint: how a shape is filled or stroked (nothing, a colour, or a reference to a paint server).
#pragma once

#include <cstdint>
#include <variant>

#include "gfx/svg_color.h"
#include "values/svg_iri.h"

struct SVGPaint {
    // The kind codes are written into packages.
    enum Kind : uint8_t { None = 0, Color = 1, Reference = 2 };

    uint8_t kind = None;
    // A colour for None (opaque black) and Color, a reference for Reference.
    std::variant<SVGColor, SVGIRI> value;

    bool operator==(const SVGPaint& other) const { return kind == other.kind && value == other.value; }
    bool operator!=(const SVGPaint& other) const { return !(*this == other); }
};
