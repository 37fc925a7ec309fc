// The factory table: vector-drawable element names and type codes to element classes.
#include "vector/xml_element_factory.h"

#include <string_view>

#include "values/svg_element_attribute_table.h"
#include "vector/xml_animate_set.h"
#include "vector/xml_default_element.h"
#include "vector/xml_group.h"
#include "vector/xml_object_animate.h"
#include "vector/xml_path.h"
#include "vector/xml_path_interpolator.h"
#include "vector/xml_vector.h"

namespace {

using Type = SVGElement::Type;

// One entry per known tag. Several tags share Type::Default, and each of these builds a wrapper.
struct FactoryRow {
    std::string_view name;
    Type type;  // of the element the row creates
    std::shared_ptr<SVGElement> (*create)();
};

template <typename Element>
std::shared_ptr<SVGElement> create() {
    return std::make_shared<Element>();
}

// Names are tried in this order.
constexpr FactoryRow kRows[] = {
    {"aapt:attr", Type::Default, &create<XMLDefaultElement>},
    {"animated-vector", Type::Default, &create<XMLDefaultElement>},
    {"group", Type::Group, &create<XMLGroup>},
    {"objectAnimator", Type::ObjectAnimator, &create<XMLObjectAnimate>},
    {"path", Type::VectorPath, &create<XMLPath>},
    {"pathInterpolator", Type::PathInterpolator, &create<XMLPathInterpolator>},
    {"set", Type::Set, &create<XMLAnimateSet>},
    {"target", Type::Default, &create<XMLDefaultElement>},
    {"vector", Type::Vector, &create<XMLVector>},
};

}  // namespace

// The compared name is cut at the first NUL within `length`. Rows are tried in table order and the
// first match returns, so the order of kRows decides which element a name builds when several rows
// could match.
std::shared_ptr<SVGElement> XMLElementFactory::createXMLNode(const char* name, size_t length) {
    const size_t named = strnlen(name, length);
    for (const FactoryRow& row : kRows) {
        if (equalsOverLength(row.name, name, named, length)) {
            return row.create();
        }
    }
    return nullptr;
}

std::shared_ptr<SVGElement> XMLElementFactory::createXMLNode(unsigned char code) {
    // Wrappers have no record and so no code of their own; 18 stands for them.
    if (code == static_cast<unsigned char>(Type::Unnamed)) {
        return std::make_shared<XMLDefaultElement>();
    }
    // Codes outside the range from Group to Vector are rejected without a lookup, and this
    // includes the code of Type::Default.
    if (code < static_cast<unsigned char>(Type::Group) || code > static_cast<unsigned char>(Type::Vector)) {
        return nullptr;
    }
    // The first row of the matching type builds the element. A code in range that no row carries
    // gives null.
    for (const FactoryRow& row : kRows) {
        if (static_cast<unsigned char>(row.type) == code) {
            return row.create();
        }
    }
    return nullptr;
}
