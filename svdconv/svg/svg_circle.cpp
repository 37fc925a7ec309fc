// Circle geometry: attributes, bounding box and package record.
#include "svg/svg_circle.h"

#include "package/svd_element.h"
#include "package/svd_package.h"
#include "svg/svg_element_attribute_table.h"

bool SVGCircle::onSetAttribute(const char* name, const char* value) {
    static const SVGAttributeHandler<SVGCircle> kHandlers[] = {
        {"cx", &SVGCircle::handleCenterX},
        {"cy", &SVGCircle::handleCenterY},
        {"r", &SVGCircle::handleRadius},
    };
    return SVGGraphics::onSetAttribute(name, value) || dispatchAttribute(*this, kHandlers, name, value);
}

SVGBoundingBox SVGCircle::onGetBounding(const SVGLengthMeasure& measure) const {
    const float x = measure.getUserUnits(cx, SVGLengthMeasure::Horizontal);
    const float y = measure.getUserUnits(cy, SVGLengthMeasure::Vertical);
    const float radius = measure.getUserUnits(r, SVGLengthMeasure::Other);
    return {{{x - radius, y - radius}, {x + radius, y + radius}}};
}

void SVGCircle::onDump(SVDPackage* package) {
    SVDElement& record = appendRecord(package);
    record.lengths[0] = cx;
    record.lengths[1] = cy;
    record.lengths[2] = r;
    SVGTransform::onDump(package);
}
