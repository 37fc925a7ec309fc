// Line geometry: attributes, bounding box and package record.
#include "svg/svg_line.h"

#include "package/svd_element.h"
#include "package/svd_package.h"
#include "svg/svg_element_attribute_table.h"

bool SVGLine::onSetAttribute(const char* name, const char* value) {
    static const SVGAttributeHandler<SVGLine> kHandlers[] = {
        {"x1", &SVGLine::handleStartX},
        {"y1", &SVGLine::handleStartY},
        {"x2", &SVGLine::handleEndX},
        {"y2", &SVGLine::handleEndY},
    };
    return SVGGraphics::onSetAttribute(name, value) || dispatchAttribute(*this, kHandlers, name, value);
}

SVGBoundingBox SVGLine::onGetBounding(const SVGLengthMeasure& measure) const {
    return {{{measure.getUserUnits(x1, SVGLengthMeasure::Horizontal), measure.getUserUnits(y1, SVGLengthMeasure::Vertical)},
             {measure.getUserUnits(x2, SVGLengthMeasure::Horizontal), measure.getUserUnits(y2, SVGLengthMeasure::Vertical)}}};
}

void SVGLine::onDump(SVDPackage* package) {
    SVDElement& record = appendRecord(package);
    record.lengths[0] = x1;
    record.lengths[1] = y1;
    record.lengths[2] = x2;
    record.lengths[3] = y2;
    SVGTransform::onDump(package);
}
