// Shapes in a drawing pass: their outline, box and paints are prepared before they paint inside
// their own transform.
#include "svg/svg_graphics.h"

#include "gfx/canvas.h"
#include "values/svg_path_outline.h"

void SVGGraphics::onPrepareFill(SVGDrawContext& ctx) {
    prepareOutline();
    ctx.addBoundingBox(onGetBounding(ctx));
    ctx.prepareFill(style);
}

void SVGGraphics::onPrepareStroke(SVGDrawContext& ctx) {
    prepareOutline();
    ctx.addBoundingBox(onGetBounding(ctx));
    ctx.prepareStroke(style);
}

void SVGGraphics::onDraw(SVGDrawContext& ctx) {
    drawTransformed(ctx, [&] { onPaint(ctx); });
}

std::shared_ptr<tavix::gfx::Path> SVGGraphics::makeGraphicsPath(const std::vector<SVGPathCommand>& commands) {
    return std::make_shared<tavix::gfx::Path>(outlineOf(commands));
}

void SVGGraphics::paintPath(const SVGDrawContext& ctx, const tavix::gfx::Path* path) {
    if (path) {
        paintFillAndStroke(ctx, [&](const tavix::gfx::Style& paint) { ctx.getCanvas()->drawPath(*path, paint); });
    }
}
