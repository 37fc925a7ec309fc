// Keyword enumerations of the animation attributes; their numbers are written into packages.
#pragma once

#include <cstdint>

enum class SVGValueType : uint8_t {
    NotGiven = 0,
    FloatType = 1,
    IntType = 2,
    ColorType = 3,
    PathType = 4,
};

enum class SVGAnimaRepeatMode : uint32_t {
    Restart = 1,
    Reverse = 2,
};

enum class SVGAnimaOrder : uint8_t {
    Together = 0,
    Sequentially = 1,
};
