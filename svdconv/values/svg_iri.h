// SVGIRI, a reference to another element or resource.
#pragma once

#include <cstdint>
#include <string>

struct SVGIRI {
    // The kind codes are written into packages.
    enum Kind : uint8_t {
        Fragment = 0,  // written with "#"; text holds the id without it
        Other = 1,     // text as written
    };

    uint8_t kind = Fragment;
    std::string text;

    bool operator==(const SVGIRI& other) const { return kind == other.kind && text == other.text; }
    bool operator!=(const SVGIRI& other) const { return !(*this == other); }
};
