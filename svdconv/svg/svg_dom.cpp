// The document: id lookups, rough size, the package dump and drawing onto a canvas, directly or
// through an offscreen layer.
#include "svg/svg_dom.h"

#include "gfx/canvas.h"
#include "gfx/style.h"
#include "svg/svg_draw_context.h"
#include "svg/svg_svg.h"

// Every element of the tree is pointed at this document as its id receiver, so ids announced later
// land in ids_ rather than with the parser. A null root skips this.
SVGDOM::SVGDOM(std::shared_ptr<SVGElement> root, SVGIDIndex ids) : root_(std::move(root)), ids_(std::move(ids)) {
    if (root_) {
        root_->setIDReceiverInTree(this);
    }
}

void SVGDOM::notifyID(const char* id, SVGElement* element) { ids_.announce(id, element); }

SVGElement* SVGDOM::findElementById(const char* id) const { return ids_.find(id); }

// An unknown id yields false without touching any element.
bool SVGDOM::setAttributeById(const char* id, const char* name, const char* value) {
    SVGElement* element = findElementById(id);
    return element && element->setAttribute(name, value);
}

// The static_cast is only reached after the type check confirms an "svg" root. Any other root, or
// none, gives 0.
float SVGDOM::getWidth() const {
    return root_ && root_->getType() == SVGElement::Type::SVG ? static_cast<const SVGSVG&>(*root_).getRoughWidth()
                                                              : 0.0f;
}

float SVGDOM::getHeight() const {
    return root_ && root_->getType() == SVGElement::Type::SVG ? static_cast<const SVGSVG&>(*root_).getRoughHeight()
                                                              : 0.0f;
}

void SVGDOM::dumpToSvd(SVDPackage* package) const {
    if (root_) {
        root_->onDump(package);
    }
}

void SVGDOM::drawToRectDirectly(
    tavix::gfx::Canvas* canvas, float x, float y, float width, float height, const tavix::gfx::Style* style) const {
    // Returns before the context is made or the canvas saved, so an empty rectangle leaves the
    // canvas untouched.
    if (width == 0.0f || height == 0.0f) {
        return;
    }
    // Each call builds a fresh context whose viewport is the rectangle's size, reading ids_
    // through its map by reference.
    SVGDrawContext ctx(canvas, ids_.map(), kPixelsPerInch, width, height);
    if (style) {
        ctx.setAlpha(style->getAlpha());
    }
    ctx.drawRootAt(root_.get(), x, y);
}

void SVGDOM::drawToRectInBitmap(
    tavix::gfx::Canvas* canvas, float x, float y, float width, float height, const tavix::gfx::Style* style) const {
    if (width == 0.0f || height == 0.0f) {
        return;
    }
    // The layer encloses a complete direct draw, which does its own save, clip and restore inside
    // it. The style's alpha still reaches each shape rather than the layer.
    canvas->saveLayer(x, y, width, height);
    drawToRectDirectly(canvas, x, y, width, height, style);
    canvas->restoreLayer();
}
