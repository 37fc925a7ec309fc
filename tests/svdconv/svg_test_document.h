// Shared by the element tests: documents read from text through the document parser, and the
// element a test expects under an id.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "svg_parser.h"
#include "svg/svg_dom.h"

inline std::unique_ptr<SVGDOM> readSVG(const std::string& text) {
    SVGParser parser;
    return parser.createSVGDOM(text.data(), text.size());
}

template <typename Element>
Element& elementById(const SVGDOM& dom, const char* id) {
    SVGElement* element = dom.findElementById(id);
    if (!element) {
        throw std::runtime_error(std::string("no element with id ") + id);
    }
    return dynamic_cast<Element&>(*element);
}
