// Shapes in a drawing pass: their box and their paints are prepared before they draw.
#include "svg/svg_graphics.h"

#include "gfx/canvas.h"

void SVGGraphics::onPrepareFill(SVGDrawContext& ctx) {
    ctx.addBoundingBox(onGetBounding(ctx));
    ctx.prepareFill(style);
}

void SVGGraphics::onPrepareStroke(SVGDrawContext& ctx) {
    ctx.addBoundingBox(onGetBounding(ctx));
    ctx.prepareStroke(style);
}

std::shared_ptr<tavix::gfx::Path> SVGGraphics::makeGraphicsPath(const std::vector<SVGPathCommand>&) { return nullptr; }

void SVGGraphics::paintPath(const SVGDrawContext& ctx, const tavix::gfx::Path* path) {
    if (path) {
        paintFillAndStroke(ctx, [&](const tavix::gfx::Style& paint) { ctx.getCanvas()->drawPath(*path, paint); });
    }
}
