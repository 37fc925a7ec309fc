// Number attributes of vector-drawable elements: tables from attribute names to float members.
#pragma once

#include <cstddef>
#include <string_view>

#include "values/svg_anima_value.h"
#include "values/svg_attribute_parser.h"
#include "values/svg_element_attribute_table.h"

// Never fails: text that is not a number reads as 0.
inline float readAttributeFloat(const char* value) { return *SVGAttributeParser(value).parse<float>(); }

template <typename Element>
struct XMLFloatAttribute {
    std::string_view name;
    float Element::*member;
};

// Stores the number in the member of the first row named `name`; false when no row is.
template <typename Element, size_t N>
bool applyFloatAttribute(Element& element,
                         const XMLFloatAttribute<Element> (&table)[N],
                         const char* name,
                         const char* value) {
    const XMLFloatAttribute<Element>* row = findNamedRow(table, name);
    if (!row) {
        return false;
    }
    element.*row->member = readAttributeFloat(value);
    return true;
}

// The member that animation key `key` sets when the table's rows stand for the keys from
// `firstKey` on, in order; null for a key outside the table. `Element` may be const.
template <typename Element, typename Owner, size_t N>
auto animatedFloat(Element& element, const XMLFloatAttribute<Owner> (&table)[N], SVGAnimaKey firstKey, SVGAnimaKey key)
    -> decltype(&(element.*table[0].member)) {
    const int row = static_cast<int>(key) - static_cast<int>(firstKey);
    return row >= 0 && row < static_cast<int>(N) ? &(element.*table[row].member) : nullptr;
}
