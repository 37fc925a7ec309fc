// XMLGroup: the "group" element of a vector drawable, a container with transform parameters.
#pragma once

#include <memory>

#include "svg/svg_element_children.h"
#include "vector/xml_matrix.h"

class XMLGroup : public XMLMatrix {
public:
    XMLGroup() : XMLMatrix(Type::Group) { childList_ = &children; }
    using XMLMatrix::onSetAttribute;

    // Inherit, then keep.
    void onAddElement(std::shared_ptr<SVGElement> child) override;
    // Forwarded to the children first, then handled as by XMLMatrix.
    bool onSetAttribute(const char* name, const char* value) override;
    // Draws the children inside the group's matrix (see XMLMatrix::buildTransform), restoring
    // the canvas afterwards.
    void onDraw(SVGDrawContext& ctx) override;
    // Own record (initial style, parameters, drawing children counted), then each drawing
    // child's subtree.
    void onDump(SVDPackage* package) override;

    SVGElementChildren children;
};
