// SVGDOM: a parsed SVG document, its root element and its id map.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "svg/svg_element.h"

class SVGDOM {
public:
    // Takes over the root ("svg") element, which may be empty, and the map from id to element.
    SVGDOM(std::shared_ptr<SVGElement> root, std::unordered_map<std::string, SVGElement*> ids);

    // Null for an id the document does not know.
    SVGElement* findElementById(const char* id) const;
    // True when the element exists and handled the attribute.
    bool setAttributeById(const char* id, const char* name, const char* value);
    // The root's rough size (SVGSVG::getRoughWidth/Height); 0 without an "svg" root.
    float getWidth() const;
    float getHeight() const;
    // Appends the root's subtree to the package in pre-order; nothing without a root.
    void dumpToSvd(SVDPackage* package) const;

    const std::shared_ptr<SVGElement>& getRoot() const { return root_; }

private:
    std::shared_ptr<SVGElement> root_;
    std::unordered_map<std::string, SVGElement*> ids_;  // not owning: the tree owns the elements
};
