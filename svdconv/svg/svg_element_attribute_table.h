// Attribute handler tables: each element class maps its own attribute names to member handlers.
#pragma once

#include <cstddef>
#include <cstring>

template <typename Element>
struct SVGAttributeHandler {
    const char* name;
    void (Element::*handle)(const char* value);
};

// Calls the handler of the first row whose name equals `name` exactly; false when none does.
template <typename Element, size_t N>
bool dispatchAttribute(Element& element, const SVGAttributeHandler<Element> (&table)[N], const char* name,
                       const char* value) {
    for (const SVGAttributeHandler<Element>& row : table) {
        if (std::strcmp(row.name, name) == 0) {
            (element.*row.handle)(value);
            return true;
        }
    }
    return false;
}
