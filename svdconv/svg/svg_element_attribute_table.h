// Tables keyed by name: attribute handlers of the element classes, and the lookup every such table uses.
#pragma once

#include <cstddef>
#include <string_view>

// The first row of `table` whose `name` equals `name`, or null. Names are string views so that
// lengths are compared first: that alone tells most names of a table apart (many vector-drawable
// names share their "android:" start), and bytes are compared only for names of equal length.
template <typename Row, size_t N>
const Row* findNamedRow(const Row (&table)[N], std::string_view name) {
    for (const Row& row : table) {
        if (row.name == name) {
            return &row;
        }
    }
    return nullptr;
}

template <typename Element>
struct SVGAttributeHandler {
    std::string_view name;
    void (Element::*handle)(const char* value);
};

// Calls the handler of the first row whose name equals `name` exactly; false when none does.
template <typename Element, size_t N>
bool dispatchAttribute(Element& element, const SVGAttributeHandler<Element> (&table)[N], const char* name,
                       const char* value) {
    const SVGAttributeHandler<Element>* row = findNamedRow(table, name);
    if (!row) {
        return false;
    }
    (element.*row->handle)(value);
    return true;
}
