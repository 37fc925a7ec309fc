// Line geometry: attributes, bounding box, painting and package record.
#include "svg/svg_line.h"

#include "gfx/canvas.h"
#include "package/svd_element.h"
#include "package/svd_package.h"
#include "values/svg_element_attribute_table.h"

// Base graphics attributes are tried first. Only a name that SVGGraphics rejects reaches the
// end-point table below.
bool SVGLine::onSetAttribute(const char* name, const char* value) {
    static const SVGAttributeHandler<SVGLine> kHandlers[] = {
        {"x1", &SVGLine::handleStartX},
        {"y1", &SVGLine::handleStartY},
        {"x2", &SVGLine::handleEndX},
        {"y2", &SVGLine::handleEndY},
    };
    // The || stops at the first handler that accepts the name, so dispatchAttribute runs only when
    // the base rejects it. The result is true when either of them takes the attribute.
    return SVGGraphics::onSetAttribute(name, value) || dispatchAttribute(*this, kHandlers, name, value);
}

// The x lengths resolve in the horizontal direction and the y lengths in the vertical one, each on
// its own.
SVGBoundingBox SVGLine::onGetBounding(const SVGDrawContext& ctx) const {
    return {{{ctx.getHorizontalDimension(x1), ctx.getVerticalDimension(y1)},
             {ctx.getHorizontalDimension(x2), ctx.getVerticalDimension(y2)}}};
}

void SVGLine::onPaint(SVGDrawContext& ctx) {
    // The bounding box doubles as the two resolved end points: index 0 is (x1, y1) and index 1 is
    // (x2, y2).
    const SVGBoundingBox ends = onGetBounding(ctx);
    // The lambda is called for each paint style that paintFillAndStroke chooses, and every call
    // draws the same resolved segment.
    paintFillAndStroke(ctx, [&](const tavix::gfx::Style& paint) {
        ctx.getCanvas()->drawLine(paint, ends[0].x, ends[0].y, ends[1].x, ends[1].y);
    });
}

// Slots 0 to 3 of the length list hold x1, y1, x2 and y2. This one tuple drives both storeRecord
// and loadRecord, so changing an index changes what is written and what is read.
constexpr auto SVGLine::recordLayout() {
    return std::make_tuple(
        inLengths(0, &SVGLine::x1), inLengths(1, &SVGLine::y1), inLengths(2, &SVGLine::x2), inLengths(3, &SVGLine::y2));
}

void SVGLine::onDump(SVDPackage* package) {
    // The line's own record is appended before SVGTransform::onDump runs, and onSerialize reads it
    // back in the same order.
    storeRecord(recordLayout(), *this, appendRecord(package), recordHandOver());
    SVGTransform::onDump(package);
}

void SVGLine::onSerialize(SVDElement& record) {
    loadRecord(recordLayout(), *this, record);
    SVGTransform::onSerialize(record);
}
