// XMLElementFactory: creates the elements of vector drawables and animated vectors by tag name
// or by type code.
#pragma once

#include <cstddef>
#include <memory>

#include "svg/svg_element.h"

class XMLElementFactory {
public:
    // The first known name that equals `name` over its first `length` characters, tried in the
    // order "aapt:attr", "animated-vector", "group", "objectAnimator", "path",
    // "pathInterpolator", "set", "target", "vector" (so "g" builds a group and an empty name a
    // wrapper); `name` need not end with a NUL. Null for a name that matches nothing.
    static std::shared_ptr<SVGElement> createXMLNode(const char* name, size_t length);
    // Type codes 13 to 19, as a package reader meets them; 18 builds a wrapper (code 12). Null
    // for any other code, 12 included: wrappers are never stored.
    static std::shared_ptr<SVGElement> createXMLNode(unsigned char code);
};
