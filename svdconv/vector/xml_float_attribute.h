// Number attributes of vector-drawable elements: tables from attribute names to float members.
#pragma once

#include <cstddef>
#include <cstring>

#include "svg/svg_attribute_parser.h"

// Never fails: text that is not a number reads as 0.
inline float readAttributeFloat(const char* value) { return *SVGAttributeParser(value).parse<float>(); }

template <typename Element>
struct XMLFloatAttribute {
    const char* name;
    float Element::*member;
};

// Stores the number in the member of the first row named `name`; false when no row is.
template <typename Element, size_t N>
bool applyFloatAttribute(Element& element, const XMLFloatAttribute<Element> (&table)[N], const char* name,
                         const char* value) {
    for (const XMLFloatAttribute<Element>& row : table) {
        if (std::strcmp(row.name, name) == 0) {
            element.*row.member = readAttributeFloat(value);
            return true;
        }
    }
    return false;
}
