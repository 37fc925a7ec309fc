// The "transform" attribute and its place in an element's package record.
#include "svg/svg_transform.h"

#include <cstring>

#include "package/svd_element.h"
#include "package/svd_package.h"

bool SVGTransform::onSetAttribute(const char* name, const char* value) {
    if (SVGElement::onSetAttribute(name, value)) {
        return true;
    }
    if (std::strcmp(name, "transform") == 0) {
        handleTransform(value);
        return true;
    }
    return false;
}

void SVGTransform::handleTransform(const char* value) { storeMatrix(transform, value); }

void SVGTransform::onDump(SVDPackage* package) {
    if (!transform || package->elements.empty()) {
        return;
    }
    writeMatrix(*transform, package->elements.back());
}

void SVGTransform::onSerialize(SVDElement& record) { transform = readMatrix(record); }
