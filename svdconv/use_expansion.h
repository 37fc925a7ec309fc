// Use expansion: a document's "use" elements turned into groups holding copies of the elements
// they name, on the document's node trees, before any element is built from them.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "values/conversion_losses.h"
#include "xml/xml_node.h"

// How deeply uses may nest (a use inside a copy made for a use, and so on) before one is refused.
constexpr int kMaxUseNesting = 8;
// What copies may add to a document (node records and attribute text, in bytes): past it a use
// is refused, so that uses naming uses many times over cannot exhaust memory.
constexpr size_t kMaxUseCopyBytes = size_t{32} << 20;

// The top-level nodes of `text` (tokenized in place, see XMLParser) with their trees, each "use"
// replaced by a "g" carrying the use's other attributes and its transform followed by its (x, y)
// translation, holding a copy of the element the use names without its ids (a "symbol" becomes
// a "g" mapping its view box onto the use's width and height, with the symbol's children).
// Symbols themselves are left out: they draw only where used. A use naming no element of the
// document, one inside what it names (directly or through other uses), one nested deeper than
// kMaxUseNesting and one past kMaxUseCopyBytes are left out, each counted in `losses`; so is
// what lies more than 1024 elements deep, where the document's own elements go in unexpanded.
// `exceededDepth` tells whether the text nested elements deeper than the reader takes
// (XMLDOMBuilder::kMaxDepth); they are left out.
std::vector<std::shared_ptr<XMLNode>> readExpandingUses(char* text,
                                                        size_t length,
                                                        ConversionLosses& losses,
                                                        bool& exceededDepth);
