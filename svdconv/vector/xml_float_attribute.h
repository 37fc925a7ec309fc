// Number attributes of vector-drawable elements: tables from attribute names to float members.
#pragma once

#include <cstddef>
#include <string_view>
#include <tuple>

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
bool applyFloatAttribute(Element& element, const XMLFloatAttribute<Element> (&table)[N], const char* name,
                         const char* value) {
    const XMLFloatAttribute<Element>* row = findNamedRow(table, name);
    if (!row) {
        return false;
    }
    element.*row->member = readAttributeFloat(value);
    return true;
}

// The member that animation key `key` sets when the table's rows stand for the keys from
// `firstKey` on, in order; null for a key outside the table.
template <typename Element, size_t N>
float* animatedFloat(Element& element, const XMLFloatAttribute<Element> (&table)[N], SVGAnimaKey firstKey,
                     SVGAnimaKey key) {
    const int row = static_cast<int>(key) - static_cast<int>(firstKey);
    return row >= 0 && row < static_cast<int>(N) ? &(element.*table[row].member) : nullptr;
}

// The members in table order from `values`, which holds at least as many.
template <typename Element, size_t N, typename Values>
void readFloatAttributes(Element& element, const XMLFloatAttribute<Element> (&table)[N], const Values& values) {
    static_assert(N <= std::tuple_size<Values>::value, "the record holds every member");
    for (size_t i = 0; i < N; ++i) {
        element.*table[i].member = values[i];
    }
}

// The members in table order into `values`, which holds at least as many.
template <typename Element, size_t N, typename Values>
void writeFloatAttributes(const Element& element, const XMLFloatAttribute<Element> (&table)[N], Values& values) {
    static_assert(N <= std::tuple_size<Values>::value, "the record holds every member");
    for (size_t i = 0; i < N; ++i) {
        values[i] = element.*table[i].member;
    }
}
