// Ellipse geometry: attributes, bounding box and package record.
#include "svg/svg_ellipse.h"

#include "package/svd_element.h"
#include "package/svd_package.h"
#include "svg/svg_element_attribute_table.h"

bool SVGEllipse::onSetAttribute(const char* name, const char* value) {
    static const SVGAttributeHandler<SVGEllipse> kHandlers[] = {
        {"cx", &SVGEllipse::handleCenterX},
        {"cy", &SVGEllipse::handleCenterY},
        {"rx", &SVGEllipse::handleRadiusX},
        {"ry", &SVGEllipse::handleRadiusY},
    };
    return SVGGraphics::onSetAttribute(name, value) || dispatchAttribute(*this, kHandlers, name, value);
}

SVGBoundingBox SVGEllipse::onGetBounding(const SVGLengthMeasure& measure) const {
    const float x = measure.getUserUnits(cx, SVGLengthMeasure::Horizontal);
    const float y = measure.getUserUnits(cy, SVGLengthMeasure::Vertical);
    const float radiusX = measure.getUserUnits(rx, SVGLengthMeasure::Other);
    const float radiusY = measure.getUserUnits(ry, SVGLengthMeasure::Other);
    return {{{x - radiusX, y - radiusY}, {x + radiusX, y + radiusY}}};
}

void SVGEllipse::onDump(SVDPackage* package) {
    SVDElement& record = appendRecord(package);
    record.lengths[0] = cx;
    record.lengths[1] = cy;
    record.lengths[2] = rx;
    record.lengths[3] = ry;
    SVGTransform::onDump(package);
}
