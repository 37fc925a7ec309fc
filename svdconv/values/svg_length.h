// SVGLength, a number with its unit, and SVGLengthMeasure, which turns lengths into user units.
#pragma once

#include <cstdint>

struct SVGLength {
    // The unit codes are written into packages.
    enum Unit : uint32_t {
        Number = 0,
        Percent = 1,
        Em = 2,
        Ex = 3,
        Px = 4,
        Cm = 5,
        Mm = 6,
        In = 7,
        Pt = 8,
        Pc = 9,
    };

    float value = 0.0f;
    uint32_t unit = Number;

    bool operator==(const SVGLength& other) const { return value == other.value && unit == other.unit; }
    bool operator!=(const SVGLength& other) const { return !(*this == other); }
};

struct SVGLengthMeasure {
    enum Type { Horizontal = 0, Vertical = 1, Other = 2 };

    float resolution = 0.0f;  // pixels per inch
    float viewportWidth = 0.0f;
    float viewportHeight = 0.0f;
    float fontSize = 0.0f;

    // Single-precision arithmetic in a fixed order; an unknown unit or direction gives 0.
    float getUserUnits(const SVGLength& length, Type type) const;
};
