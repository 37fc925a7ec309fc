// The "group" container: children, attribute forwarding and the package record.
#include "vector/xml_group.h"

#include "package/svd_element.h"
#include "package/svd_package.h"
#include "vector/xml_drawing_children.h"

void XMLGroup::onAddElement(std::shared_ptr<SVGElement> child) { children.add(style, std::move(child)); }

bool XMLGroup::onSetAttribute(const char* name, const char* value) {
    children.forwardAttribute(name, value);
    return XMLMatrix::onSetAttribute(name, value);
}

void XMLGroup::onDump(SVDPackage* package) {
    SVDElement& record = appendRecord(package);
    // As for the vector: a group's own style reaches its children on attachment only.
    record.style = SVGStyleProperties(true);
    record.childCount = countDrawingChildren(children);
    XMLMatrix::onDump(package);
    dumpDrawingChildren(children, package);
}
