// Comparison of element records over what a package stores of them.
#include "package/svd_element.h"

namespace {

// Must name the same eleven properties that serialize(Archive&, SVGStyleProperties&) writes; a
// property stored but left out here would let records with different stored bytes compare equal.
bool sameStoredStyle(const SVGStyleProperties& a, const SVGStyleProperties& b) {
    return a.fill == b.fill && a.fillOpacity == b.fillOpacity && a.stroke == b.stroke &&
           a.strokeLineCap == b.strokeLineCap && a.strokeLineJoin == b.strokeLineJoin &&
           a.strokeMiterLimit == b.strokeMiterLimit && a.strokeOpacity == b.strokeOpacity &&
           a.strokeWidth == b.strokeWidth && a.opacity == b.opacity && a.stopColor == b.stopColor &&
           a.stopOpacity == b.stopOpacity;
}

}  // namespace

bool SVDElement::operator==(const SVDElement& other) const {
    // The && chain stops at the first difference, so records that differ in flag, childCount, type
    // or id are told apart before the style, arrays and command lists are compared.
    return flag == other.flag && childCount == other.childCount && type == other.type && id == other.id &&
           sameStoredStyle(style, other.style) && lengths == other.lengths && values == other.values &&
           enums == other.enums && commands == other.commands;
}
