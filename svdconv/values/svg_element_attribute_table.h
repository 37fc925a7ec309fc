// Tables keyed by name: attribute handlers of the element classes, and the lookup every such table uses.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// Whether `rowName` equals `name` over at most `length` characters, as strncmp says. `name` need
// not end with a NUL; one before `length` ends it, and `rowName` must then end there too.
// `named`, the name's own length (strnlen(name, length)), is worked out once for a whole table.
inline bool equalsOverLength(std::string_view rowName, const char* name, size_t named, size_t length) {
    if (named > 0 && (rowName.empty() || rowName[0] != name[0])) {
        return false;  // settles most rows without comparing further
    }
    const std::string_view text(name, named);
    return named < length ? rowName == text : rowName.substr(0, named) == text;
}

// The rows of a long table grouped by a small hash of their names' first byte and length, in
// table order within a group, so that a lookup compares only a few names and gives what
// findNamedRow gives. In the presentation table no group holds more than three rows, and most
// names looked up there (vector-drawable names, all starting with "android:") meet a group whose
// lengths differ at once. Build it once per table, as a function-local static.
template <typename Row, size_t N>
class SVGNamedRowIndex {
public:
    explicit SVGNamedRowIndex(const Row (&table)[N]) : table_(table) {
        static_assert(N < 256, "row numbers are bytes");
        for (const Row& row : table) {
            ++groupEnd_[group(row.name)];
        }
        for (size_t g = 1; g < kGroups; ++g) {
            groupEnd_[g] += groupEnd_[g - 1];
        }
        std::array<uint8_t, kGroups> next{};  // where each group's next row goes
        for (size_t g = 1; g < kGroups; ++g) {
            next[g] = groupEnd_[g - 1];
        }
        for (size_t i = 0; i < N; ++i) {
            rows_[next[group(table[i].name)]++] = static_cast<uint8_t>(i);
        }
    }

    const Row* find(std::string_view name) const {
        const size_t g = group(name);
        for (size_t i = g == 0 ? 0 : groupEnd_[g - 1]; i < groupEnd_[g]; ++i) {
            const Row& row = table_[rows_[i]];
            if (row.name == name) {
                return &row;
            }
        }
        return nullptr;
    }

private:
    static constexpr size_t kGroups = 64;
    // Equal names fall in one group; the factor 5 spreads the presentation names best.
    static size_t group(std::string_view name) {
        const size_t first = name.empty() ? 0 : static_cast<unsigned char>(name[0]);
        return (first + 5 * name.size()) % kGroups;
    }

    const Row (&table_)[N];
    std::array<uint8_t, kGroups> groupEnd_{};  // one past the last row of each group in rows_
    std::array<uint8_t, N> rows_{};
};

template <typename Element>
struct SVGAttributeHandler {
    std::string_view name;
    void (Element::*handle)(const char* value);
};

// Calls the handler of `row` with the value; false without a row.
template <typename Element>
bool callAttributeHandler(Element& element, const SVGAttributeHandler<Element>* row, const char* value) {
    if (!row) {
        return false;
    }
    (element.*row->handle)(value);
    return true;
}

// Calls the handler of the first row whose name equals `name` exactly; false when none does.
template <typename Element, size_t N>
bool dispatchAttribute(Element& element,
                       const SVGAttributeHandler<Element> (&table)[N],
                       const char* name,
                       const char* value) {
    return callAttributeHandler(element, findNamedRow(table, name), value);
}
