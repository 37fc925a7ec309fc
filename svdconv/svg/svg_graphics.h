// SVGGraphics: the base of the six shapes, which paint themselves and report a bounding box.
#pragma once

#include <array>

#include "gfx/point.h"
#include "svg/svg_length.h"
#include "svg/svg_transform.h"

// Top-left and bottom-right corners.
using SVGBoundingBox = std::array<tavix::gfx::Point<float>, 2>;

class SVGGraphics : public SVGTransform {
public:
    using SVGTransform::SVGTransform;

    // Painting goes through the framework canvas, which the converter never uses; shapes
    // paint here once a host supplies one.
    virtual void onPaint(SVGDrawContext&) {}
    // The shape's box in user units, its lengths resolved with `measure` (the draw context's
    // viewport measure): horizontal lengths against the viewport width, vertical ones against
    // the height, radii in the direction other.
    virtual SVGBoundingBox onGetBounding(const SVGLengthMeasure& measure) const = 0;
};
