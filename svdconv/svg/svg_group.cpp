// Group and defs containers: children, attribute forwarding, drawing and the package records.
#include "svg/svg_group.h"

#include "package/svd_element.h"
#include "package/svd_package.h"

void SVGGroup::onAddElement(std::shared_ptr<SVGElement> child) { children.add(style, std::move(child)); }

bool SVGGroup::onSetAttribute(const char* name, const char* value) {
    // Every child sees the attribute, whatever the group itself does with it; only SVGTransform's
    // answer is returned.
    children.forwardAttribute(name, value);
    return SVGTransform::onSetAttribute(name, value);
}

void SVGGroup::onDraw(SVGDrawContext& ctx) {
    // Children draw inside the group's transform, so theirs composes with it.
    drawTransformed(ctx, [&] { ctx.drawChildren(children); });
}

void SVGGroup::onDump(SVDPackage* package) {
    // The child count is set before any child is dumped, telling a reader how many subtrees follow
    // this record.
    appendRecord(package).childCount = static_cast<uint32_t>(children.size());
    SVGTransform::onDump(package);
    children.dump(package);
}
