// Circle geometry: attributes, bounding box, painting and package record.
#include "svg/svg_circle.h"

#include "gfx/canvas.h"
#include "package/svd_element.h"
#include "package/svd_package.h"
#include "values/svg_element_attribute_table.h"

bool SVGCircle::onSetAttribute(const char* name, const char* value) {
    static const SVGAttributeHandler<SVGCircle> kHandlers[] = {
        {"cx", &SVGCircle::handleCenterX},
        {"cy", &SVGCircle::handleCenterY},
        {"r", &SVGCircle::handleRadius},
    };
    // The base graphics level is tried first, so a name it handles never reaches the circle's
    // table. The result is false only when neither level knows the name.
    return SVGGraphics::onSetAttribute(name, value) || dispatchAttribute(*this, kHandlers, name, value);
}

// The box is the square that circumscribes the circle. The centre is resolved horizontally and
// vertically, and the radius by the "other" dimension. For example, cx 10, cy 20 and r 5 give the
// box (5, 15)–(15, 25).
SVGBoundingBox SVGCircle::onGetBounding(const SVGDrawContext& ctx) const {
    const float x = ctx.getHorizontalDimension(cx);
    const float y = ctx.getVerticalDimension(cy);
    const float radius = ctx.getOtherDimension(r);
    return {{{x - radius, y - radius}, {x + radius, y + radius}}};
}

void SVGCircle::onPaint(SVGDrawContext& ctx) {
    const float x = ctx.getHorizontalDimension(cx);
    const float y = ctx.getVerticalDimension(cy);
    const float radius = ctx.getOtherDimension(r);
    // The lengths are resolved once, outside the lambda. The lambda captures them by reference and
    // draws the same circle with whichever of the fill and stroke styles paintFillAndStroke hands
    // it.
    paintFillAndStroke(ctx, [&](const tavix::gfx::Style& paint) { ctx.getCanvas()->drawCircle(paint, x, y, radius); });
}

// Slots 0, 1 and 2 hold cx, cy and r. Both onDump and onSerialize use this one tuple, so writing
// and reading a record agree slot for slot.
constexpr auto SVGCircle::recordLayout() {
    return std::make_tuple(inLengths(0, &SVGCircle::cx), inLengths(1, &SVGCircle::cy), inLengths(2, &SVGCircle::r));
}

void SVGCircle::onDump(SVDPackage* package) {
    // storeRecord fills the record at once through the reference appendRecord returns, which stays
    // valid only until another record is appended. Members are copied or moved as recordHandOver
    // decides.
    storeRecord(recordLayout(), *this, appendRecord(package), recordHandOver());
    SVGTransform::onDump(package);
}

void SVGCircle::onSerialize(SVDElement& record) {
    loadRecord(recordLayout(), *this, record);
    SVGTransform::onSerialize(record);
}
