// SVGElementFactory: creates SVG elements by tag name or by type code.
#pragma once

#include <cstddef>
#include <memory>

#include "svg/svg_element.h"

class SVGElementFactory {
public:
    // The first element name that equals `name` over at most `length` characters (so "circ"
    // builds a circle, "poly" a polygon, and an empty name a circle); `name` need not end with
    // a NUL. Names of the elements with type codes are tried first, then "radialGradient", which
    // has none. Null for a name that matches nothing.
    static std::shared_ptr<SVGElement> createSVGNode(const char* name, size_t length);
    // Type codes 0 to 11; null for any other.
    static std::shared_ptr<SVGElement> createSVGNode(unsigned char type);
};
