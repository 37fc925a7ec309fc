// Group transform parameters: attributes, animated values and their place in the record.
#include "vector/xml_matrix.h"

#include "package/svd_element.h"
#include "package/svd_package.h"
#include "vector/xml_float_attribute.h"

namespace {

// Row i is also animation key 2 + i and record value i.
constexpr XMLFloatAttribute<XMLMatrix> kParameters[] = {
    {"android:rotation", &XMLMatrix::rotation},
    {"android:pivotX", &XMLMatrix::pivotX},
    {"android:pivotY", &XMLMatrix::pivotY},
    {"android:scaleX", &XMLMatrix::scaleX},
    {"android:scaleY", &XMLMatrix::scaleY},
    {"android:translateX", &XMLMatrix::translateX},
    {"android:translateY", &XMLMatrix::translateY},
};

}  // namespace

bool XMLMatrix::onSetAttribute(const char* name, const char* value) {
    return SVGElement::onSetAttribute(name, value) || applyFloatAttribute(*this, kParameters, name, value);
}

bool XMLMatrix::onSetAttribute(SVGAnimaKey key, SVGAnimaValue& value) {
    if (SVGElement::onSetAttribute(key, value)) {
        return true;
    }
    float* parameter = animatedFloat(*this, kParameters, SVGAnimaKey::Rotation, key);
    if (!parameter) {
        return false;
    }
    if (const float* number = std::get_if<float>(&value)) {
        *parameter = *number;
    }
    changed = true;
    return true;
}

constexpr auto XMLMatrix::recordLayout() { return std::make_tuple(inValuesByRows(0, kParameters)); }

void XMLMatrix::onDump(SVDPackage* package) {
    if (!package->elements.empty()) {
        storeRecord(recordLayout(), *this, package->elements.back(), recordHandOver());
    }
}

void XMLMatrix::onSerialize(SVDElement& record) { loadRecord(recordLayout(), *this, record); }
