// SVGAttribute, one name/value declaration of a "style" attribute.
#pragma once

#include <string>

// Owns copies of both strings; std::string keeps short declarations off the heap.
struct SVGAttribute {
    std::string name;
    std::string value;
};
