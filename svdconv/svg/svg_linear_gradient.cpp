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

constexpr auto SVGLinearGradient::recordLayout() {
    return std::make_tuple(inLengths(0, &SVGLinearGradient::x1),
                           inLengths(1, &SVGLinearGradient::y1),
                           inLengths(2, &SVGLinearGradient::x2),
                           inLengths(3, &SVGLinearGradient::y2));
}

void SVGLinearGradient::onDump(SVDPackage* package) {
    storeRecord(recordLayout(), *this, appendRecord(package), recordHandOver());
    SVGGradient::onDump(package);
}

void SVGLinearGradient::onSerialize(SVDElement& record) {
    loadRecord(recordLayout(), *this, record);
    SVGGradient::onSerialize(record);
}
