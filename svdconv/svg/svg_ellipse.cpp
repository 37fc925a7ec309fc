// Ellipse geometry: attributes, bounding box, painting and package record.
#include "svg/svg_ellipse.h"

#include "gfx/canvas.h"
#include "package/svd_element.h"
#include "package/svd_package.h"
#include "values/svg_element_attribute_table.h"

bool SVGEllipse::onSetAttribute(const char* name, const char* value) {
    // Built once on first call; searched only for names the SVGGraphics base does not take.
    static const SVGAttributeHandler<SVGEllipse> kHandlers[] = {
        {"cx", &SVGEllipse::handleCenterX},
        {"cy", &SVGEllipse::handleCenterY},
        {"rx", &SVGEllipse::handleRadiusX},
        {"ry", &SVGEllipse::handleRadiusY},
    };
    // The base is tried first, so a name it handles never reaches the table; false only when
    // neither knows the name.
    return SVGGraphics::onSetAttribute(name, value) || dispatchAttribute(*this, kHandlers, name, value);
}

SVGBoundingBox SVGEllipse::onGetBounding(const SVGDrawContext& ctx) const {
    const float x = ctx.getHorizontalDimension(cx);
    const float y = ctx.getVerticalDimension(cy);
    const float radiusX = ctx.getOtherDimension(rx);
    const float radiusY = ctx.getOtherDimension(ry);
    // Corners are center minus and plus the radii: cx 10, cy 20, rx 5, ry 3 give (5, 17) to (15,
    // 23).
    return {{{x - radiusX, y - radiusY}, {x + radiusX, y + radiusY}}};
}

void SVGEllipse::onPaint(SVGDrawContext& ctx) {
    const float x = ctx.getHorizontalDimension(cx);
    const float y = ctx.getVerticalDimension(cy);
    const float radiusX = ctx.getOtherDimension(rx);
    const float radiusY = ctx.getOtherDimension(ry);
    // The same resolved center and radii as onGetBounding, so the painted oval fills the reported
    // box.
    paintFillAndStroke(
        ctx, [&](const tavix::gfx::Style& paint) { ctx.getCanvas()->drawOval(paint, x, y, radiusX, radiusY); });
}

// One layout for store and load: lengths slots 0 to 3 hold cx, cy, rx, ry in that order.
constexpr auto SVGEllipse::recordLayout() {
    return std::make_tuple(inLengths(0, &SVGEllipse::cx),
                           inLengths(1, &SVGEllipse::cy),
                           inLengths(2, &SVGEllipse::rx),
                           inLengths(3, &SVGEllipse::ry));
}

void SVGEllipse::onDump(SVDPackage* package) {
    // The ellipse lengths go into the record appended here before SVGTransform::onDump adds its
    // part.
    storeRecord(recordLayout(), *this, appendRecord(package), recordHandOver());
    SVGTransform::onDump(package);
}

void SVGEllipse::onSerialize(SVDElement& record) {
    // Reads back in the same order onDump wrote: the ellipse slots, then the transform part.
    loadRecord(recordLayout(), *this, record);
    SVGTransform::onSerialize(record);
}
