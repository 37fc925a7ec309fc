// Container children: inheritance on arrival, attribute forwarding and the pre-order dump.
#include "svg/svg_element_children.h"

// Inheritance runs before the child joins the list, so a listed child already holds the parent's
// inherited values.
void SVGElementChildren::add(const SVGStyleProperties& parentStyle, std::shared_ptr<SVGElement> child) {
    child->onInheritProperties(parentStyle);
    append(std::move(child));
}

void SVGElementChildren::forwardAttribute(const char* name, const char* value) const {
    for (const std::shared_ptr<SVGElement>& child : list_) {
        child->setAttribute(name, value);
    }
}

void SVGElementChildren::dump(SVDPackage* package) const {
    // Called after the container has written its own record, so each child's subtree follows its
    // parent's record in the package.
    for (const std::shared_ptr<SVGElement>& child : list_) {
        child->onDump(package);
    }
}
