// Group transform parameters: attributes, animated values and their place in the record.
#include "vector/xml_matrix.h"

#include <cmath>

#include "gfx/matrix.h"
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
    // The base element's attributes are handled first. A name it takes never reaches the parameter
    // table.
    if (SVGElement::onSetAttribute(name, value)) {
        return true;
    }
    if (!applyFloatAttribute(*this, kParameters, name, value)) {
        return false;
    }
    // Only a parameter marks the matrix as stale; a base attribute leaves the cached transform as
    // it is.
    changed = true;
    return true;
}

bool XMLMatrix::onSetAttribute(SVGAnimaKey key, SVGAnimaValue& value) {
    if (SVGElement::onSetAttribute(key, value)) {
        return true;
    }
    // The key is mapped to a table row by its offset from Rotation. Keys before Rotation, or past
    // the last row, give null.
    float* parameter = animatedFloat(*this, kParameters, SVGAnimaKey::Rotation, key);
    if (!parameter) {
        return false;
    }
    // A value that does not hold a float leaves the parameter unchanged, but it still marks the
    // matrix stale and reports the key as handled.
    if (const float* number = std::get_if<float>(&value)) {
        *parameter = *number;
    }
    changed = true;
    return true;
}

std::optional<SVGAnimaValue> XMLMatrix::getAnimatedValue(SVGAnimaKey key) const {
    if (const float* parameter = animatedFloat(*this, kParameters, SVGAnimaKey::Rotation, key)) {
        return *parameter;
    }
    return std::nullopt;
}

constexpr auto XMLMatrix::recordLayout() { return std::make_tuple(inValuesByRows(0, kParameters)); }

void XMLMatrix::onDump(SVDPackage* package) {
    // The parameters go into the last record in the package, so the caller must append the group's
    // record first, as XMLGroup::onDump does. With no records, nothing is written.
    if (!package->elements.empty()) {
        storeRecord(recordLayout(), *this, package->elements.back(), recordHandOver());
    }
}

void XMLMatrix::onSerialize(SVDElement& record) {
    loadRecord(recordLayout(), *this, record);
    // Loaded parameters make the cached matrix stale, so the next draw rebuilds it.
    changed = true;
}

void XMLMatrix::buildTransform() {
    // The matrix is rebuilt only when a parameter has changed or none has been built yet.
    if (!changed && transform_) {
        return;
    }
    // translate(translate + pivot) * rotate * scale * translate(-pivot), with y pointing down.
    constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
    // As a worked example, take rotation 90, scales 1, pivot (10, 0) and no translation. Then a=0,
    // b=1, c=-1, d=0, e=10 and f=-10. Under x' = a·x + c·y + e and y' = b·x + d·y + f, the pivot
    // maps onto itself.
    const double cosine = std::cos(rotation * kRadiansPerDegree);
    const double sine = std::sin(rotation * kRadiansPerDegree);
    auto matrix = std::make_shared<tavix::gfx::Matrix>();
    matrix->a = static_cast<float>(scaleX * cosine);
    matrix->b = static_cast<float>(scaleX * sine);
    matrix->c = static_cast<float>(-scaleY * sine);
    matrix->d = static_cast<float>(scaleY * cosine);
    matrix->e = static_cast<float>(translateX + pivotX - (scaleX * cosine * pivotX - scaleY * sine * pivotY));
    matrix->f = static_cast<float>(translateY + pivotY - (scaleX * sine * pivotX + scaleY * cosine * pivotY));
    transform_ = std::move(matrix);
    changed = false;
}
