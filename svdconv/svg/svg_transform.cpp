// The "transform" attribute, its place in an element's package record, and the framework matrix
// it becomes for drawing.
#include "svg/svg_transform.h"

#include <cstring>

#include "package/svd_element.h"
#include "package/svd_package.h"

// Copies the six coefficients field by field, a to a through f to f, with no reordering or
// scaling.
tavix::gfx::Matrix frameworkMatrix(const SVGMatrix& matrix) {
    tavix::gfx::Matrix result;
    result.a = matrix.a;
    result.b = matrix.b;
    result.c = matrix.c;
    result.d = matrix.d;
    result.e = matrix.e;
    result.f = matrix.f;
    return result;
}

bool SVGTransform::onSetAttribute(const char* name, const char* value) {
    // The base attributes are tried first, so a base handler that claims a name keeps it from this
    // class.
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

constexpr auto SVGTransform::recordLayout() { return std::make_tuple(inMatrix(&SVGTransform::transform)); }

void SVGTransform::onDump(SVDPackage* package) {
    // Without a record to fill in, the dump does nothing; it never appends one of its own.
    if (!package->elements.empty()) {
        storeRecord(recordLayout(), *this, package->elements.back(), recordHandOver());
    }
}

void SVGTransform::onSerialize(SVDElement& record) { loadRecord(recordLayout(), *this, record); }
