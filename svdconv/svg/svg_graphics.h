// SVGGraphics: the base of the six shapes, which paint themselves and report a bounding box.
#pragma once

#include <memory>
#include <vector>

#include "gfx/path.h"
#include "gfx/style.h"
#include "svg/svg_draw_context.h"
#include "values/svg_path_command.h"
#include "svg/svg_transform.h"

class SVGGraphics : public SVGTransform {
public:
    using SVGTransform::SVGTransform;

    // The outline is made ready (prepareOutline), the shape's box joins the context's bounding
    // boxes, then its style prepares the fill (stroke).
    void onPrepareFill(SVGDrawContext& ctx) override;
    void onPrepareStroke(SVGDrawContext& ctx) override;
    // onPaint inside the shape's own "transform".
    void onDraw(SVGDrawContext& ctx) override;

    // Paints the shape on the context's canvas: once with the fill style when a fill was
    // prepared, then once with the stroke style when a stroke was prepared.
    virtual void onPaint(SVGDrawContext& ctx) = 0;
    // The shape's box in user units, lengths resolved with the context: horizontal ones against
    // the viewport width, vertical ones against the height, radii in the direction other.
    virtual SVGBoundingBox onGetBounding(const SVGDrawContext& ctx) const = 0;

protected:
    // Shapes drawn from outline commands (path, polygon, polyline) build their framework path
    // here when they hold none. Paths are built when a drawing pass first needs them, never while
    // a document is read, so converting documents costs nothing for them.
    virtual void prepareOutline() {}
    // The framework path that paints and measures outline commands (see outlineOf).
    static std::shared_ptr<tavix::gfx::Path> makeGraphicsPath(const std::vector<SVGPathCommand>& commands);
    // Draws the path with the prepared paints; nothing without a path.
    static void paintPath(const SVGDrawContext& ctx, const tavix::gfx::Path* path);

    // Calls `paint` with the fill style, then with the stroke style, each only when the context
    // has that paint ready (SVGDrawContext::getFillPaint, getStrokePaint).
    template <typename Paint>
    static void paintFillAndStroke(const SVGDrawContext& ctx, Paint paint) {
        if (const tavix::gfx::Style* fill = ctx.getFillPaint()) {
            paint(*fill);
        }
        if (const tavix::gfx::Style* stroke = ctx.getStrokePaint()) {
            paint(*stroke);
        }
    }
};
