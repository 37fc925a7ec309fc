// Which children of a drawing container write records into the drawing list.
#include "vector/xml_drawing_children.h"

#include "vector/xml_default_element.h"

namespace {

// Wrappers are looked through first, so an "aapt:attr" holding a path counts as a path. A wrapper
// with no child resolves to null and counts as nothing.
bool writesDrawingRecord(const std::shared_ptr<SVGElement>& child) {
    const SVGElement* element = XMLDefaultElement::resolve(child.get());
    if (!element) {
        return false;
    }
    const SVGElement::Type type = element->getType();
    return type == SVGElement::Type::Vector || type == SVGElement::Type::Group || type == SVGElement::Type::VectorPath;
}

}  // namespace

// This uses the same test as dumpDrawingChildren, so the count stored in the parent's record
// matches the records that follow it.
uint32_t countDrawingChildren(const SVGElementChildren& children) {
    uint32_t count = 0;
    for (const std::shared_ptr<SVGElement>& child : children.list()) {
        count += writesDrawingRecord(child) ? 1 : 0;
    }
    return count;
}

void dumpDrawingChildren(const SVGElementChildren& children, SVDPackage* package) {
    for (const std::shared_ptr<SVGElement>& child : children.list()) {
        if (writesDrawingRecord(child)) {
            // The child itself is dumped, not the resolved element, and a wrapper's onDump passes
            // on to the element it holds.
            child->onDump(package);
        }
    }
}
