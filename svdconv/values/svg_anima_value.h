// SVGAnimaKey, the animatable properties, and SVGAnimaValue, the value an animation carries.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "gfx/svg_color.h"

struct SVGPathCommand;

// The numbers are written into packages; 0 means no key.
enum class SVGAnimaKey : uint8_t {
    None = 0,
    Alpha = 1,
    Rotation = 2,
    PivotX = 3,
    PivotY = 4,
    ScaleX = 5,
    ScaleY = 6,
    TranslateX = 7,
    TranslateY = 8,
    PathData = 9,
    FillColor = 10,
    FillAlpha = 11,
    StrokeColor = 12,
    StrokeWidth = 13,
    StrokeAlpha = 14,
    TrimPathStart = 15,
    TrimPathEnd = 16,
    TrimPathOffset = 17,
};

// The alternative order is written into packages: 0 float, 1 int, 2 colour, 3 path commands.
using SVGAnimaValue = std::variant<float, int, SVGColor, std::vector<SVGPathCommand>>;
