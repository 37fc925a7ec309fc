// Rectangle geometry: attributes with the corner radii rule, bounding box and package record.
#include "svg/svg_rect.h"

#include "package/svd_element.h"
#include "package/svd_package.h"
#include "svg/svg_element_attribute_table.h"

bool SVGRect::onSetAttribute(const char* name, const char* value) {
    static const SVGAttributeHandler<SVGRect> kHandlers[] = {
        {"x", &SVGRect::handleX},
        {"y", &SVGRect::handleY},
        {"width", &SVGRect::handleWidth},
        {"height", &SVGRect::handleHeight},
        {"rx", &SVGRect::handleRadiusX},
        {"ry", &SVGRect::handleRadiusY},
    };
    return SVGGraphics::onSetAttribute(name, value) || dispatchAttribute(*this, kHandlers, name, value);
}

void SVGRect::storeRadius(SVGLength& radius, SVGLength& other, const char* value) {
    storeLength(radius, value);
    if (other.value == 0.0f) {
        other = radius;
    }
}

SVGBoundingBox SVGRect::onGetBounding(const SVGLengthMeasure& measure) const {
    const float left = measure.getUserUnits(x, SVGLengthMeasure::Horizontal);
    const float top = measure.getUserUnits(y, SVGLengthMeasure::Vertical);
    return {{{left, top},
             {left + measure.getUserUnits(width, SVGLengthMeasure::Horizontal),
              top + measure.getUserUnits(height, SVGLengthMeasure::Vertical)}}};
}

void SVGRect::onDump(SVDPackage* package) {
    SVDElement& record = appendRecord(package);
    record.lengths[0] = x;
    record.lengths[1] = y;
    record.lengths[2] = width;
    record.lengths[3] = height;
    record.lengths[4] = rx;
    record.lengths[5] = ry;
    SVGTransform::onDump(package);
}
