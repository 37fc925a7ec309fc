// The "group" container: children, attribute forwarding, drawing and the package record.
#include "vector/xml_group.h"

#include "gfx/canvas.h"
#include "package/svd_element.h"
#include "package/svd_package.h"
#include "svg/svg_draw_context.h"
#include "vector/xml_drawing_children.h"

void XMLGroup::onAddElement(std::shared_ptr<SVGElement> child) { children.add(style, std::move(child)); }

bool XMLGroup::onSetAttribute(const char* name, const char* value) {
    children.forwardAttribute(name, value);
    return XMLMatrix::onSetAttribute(name, value);
}

void XMLGroup::onDraw(SVGDrawContext& ctx) {
    buildTransform();
    tavix::gfx::Canvas* canvas = ctx.getCanvas();
    canvas->save();
    canvas->concat(*getTransform());
    ctx.drawChildren(children);
    canvas->restore();
}

void XMLGroup::onDump(SVDPackage* package) {
    // As for the vector: a group's own style reaches its children on attachment only.
    SVDElement& record = appendRecord(package, SVGStyleProperties(true));
    record.childCount = countDrawingChildren(children);
    XMLMatrix::onDump(package);
    dumpDrawingChildren(children, package);
}
