// Linear gradient: its vector attributes and package record.
#include "svg/svg_linear_gradient.h"

#include "package/svd_element.h"
#include "package/svd_package.h"
#include "values/svg_element_attribute_table.h"

bool SVGLinearGradient::onSetAttribute(const char* name, const char* value) {
    static const SVGAttributeHandler<SVGLinearGradient> kHandlers[] = {
        {"x1", &SVGLinearGradient::handleStartX},
        {"y1", &SVGLinearGradient::handleStartY},
        {"x2", &SVGLinearGradient::handleEndX},
        {"y2", &SVGLinearGradient::handleEndY},
    };
    return SVGGradient::onSetAttribute(name, value) || dispatchAttribute(*this, kHandlers, name, value);
}

void SVGLinearGradient::onDump(SVDPackage* package) {
    SVDElement& record = appendRecord(package);
    record.lengths[0] = x1;
    record.lengths[1] = y1;
    record.lengths[2] = x2;
    record.lengths[3] = y2;
    SVGGradient::onDump(package);
}

void SVGLinearGradient::onSerialize(SVDElement& record) {
    x1 = record.lengths[0];
    y1 = record.lengths[1];
    x2 = record.lengths[2];
    y2 = record.lengths[3];
    SVGGradient::onSerialize(record);
}
