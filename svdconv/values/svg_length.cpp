// Conversion of lengths into user units.
#include "values/svg_length.h"

#include <cmath>

namespace {
// Dividing the viewport diagonal by √2 makes a square viewport's "Other" percentage equal a
// side's: for 100×100, 50% gives 50 × √20000 / 100 / 1.4142 = 50.
constexpr float kSqrt2 = 1.4142135f;
// An ex is taken as 0.52 of the font size, with no font metrics.
constexpr float kExPerEm = 0.52f;
}  // namespace

float SVGLengthMeasure::getUserUnits(const SVGLength& length, Type type) const {
    const float v = length.value;
    const float r = resolution;
    switch (length.unit) {
    case SVGLength::Number:
    case SVGLength::Px:
        return v;
    case SVGLength::Percent:
        switch (type) {
        case Horizontal:
            return v / 100.0f * viewportWidth;
        case Vertical:
            return v / 100.0f * viewportHeight;
        case Other:
            return v / 100.0f * std::sqrt(viewportWidth * viewportWidth + viewportHeight * viewportHeight) / kSqrt2;
        }
        // Reached only for a direction outside the three enumerators.
        return 0.0f;
    case SVGLength::Em:
        return v * fontSize;
    case SVGLength::Ex:
        return v * fontSize * kExPerEm;
    // Absolute units scale by `resolution`, pixels per inch: at 96, 2.54cm, 1in, 72pt and 6pc each
    // give 96.
    case SVGLength::Cm:
        return v * r / 2.54f;
    case SVGLength::Mm:
        return v * r / 25.4f;
    case SVGLength::In:
        return v * r;
    case SVGLength::Pt:
        return v * r / 72.0f;
    case SVGLength::Pc:
        return v * r / 6.0f;
    default:
        return 0.0f;
    }
}
