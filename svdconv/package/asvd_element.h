// ASVDElement: the package record of one animation element (a set, an object animator or a
// path interpolator) of an animated vector.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "package/svd_value_serialize.h"
#include "values/svg_anima_value.h"
#include "values/svg_path_command.h"

// What each slot means depends on `type`, the element's type code: the animation classes list their
// slots in their recordLayout() (see svd_record_layout.h). A fresh record is all zero:
// empty name, every value the float 0, no commands.
struct ASVDElement {
    uint32_t childCount = 0;  // direct child animations, whose records follow in pre-order
    uint8_t type = 0;         // element type code
    std::string name;
    std::array<uint8_t, 4> enums{};
    std::array<int32_t, 3> ints{};
    std::array<SVGAnimaValue, 3> values{};
    std::vector<SVGPathCommand> commands;

    // Smallest stored record: empty name, three values of eight bytes, no commands.
    static constexpr size_t kMinStoredSize = 53;

    // Stored in declaration order.
    template <class Archive>
    void serialize(Archive& ar) {
        ar(childCount, type, name, enums, ints, values, commands);
    }

    bool operator==(const ASVDElement& other) const {
        return childCount == other.childCount && type == other.type && name == other.name && enums == other.enums &&
               ints == other.ints && values == other.values && commands == other.commands;
    }
    bool operator!=(const ASVDElement& other) const { return !(*this == other); }
};
