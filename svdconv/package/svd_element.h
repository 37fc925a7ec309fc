// SVDElement: the package record of one element of a drawing (an SVG element, or a vector,
// group or path of a vector drawable).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "package/svd_value_serialize.h"
#include "values/svg_length.h"
#include "values/svg_path_command.h"
#include "values/svg_style_properties.h"

// What each slot means depends on `type`, the element's type code: the element classes list their
// slots in their recordLayout() (see svd_record_layout.h). Unused slots stay 0.
// A fresh record has every style property set to its initial value and everything else zero.
struct SVDElement {
    bool flag = false;        // a transform (or a four-number view box) is stored in values
    uint32_t childCount = 0;  // direct children, whose records follow in pre-order
    uint8_t type = 0;         // element type code
    std::string id;
    SVGStyleProperties style{true};
    std::array<SVGLength, 6> lengths{};
    std::array<float, 7> values{};
    std::array<uint8_t, 2> enums{};
    std::vector<SVGPathCommand> commands;

    SVDElement() = default;
    // A record of type `type` made with `style` in place, so that writers do not pay for the
    // initial style only to replace it.
    SVDElement(uint8_t type, const SVGStyleProperties& style) : type(type), style(style) {}
    SVDElement(uint8_t type, SVGStyleProperties&& style) : type(type), style(std::move(style)) {}

    // Smallest stored record: every count zero, every property without value.
    static constexpr size_t kMinStoredSize = 114;

    // The stored order differs from the declaration order.
    template <class Archive>
    void serialize(Archive& ar) {
        ar(flag, childCount, type, lengths, values, enums, style, id, commands);
    }

    // Compares what a package stores: "color" and "fill-rule" of the style are not compared.
    bool operator==(const SVDElement& other) const;
    bool operator!=(const SVDElement& other) const { return !(*this == other); }
};
