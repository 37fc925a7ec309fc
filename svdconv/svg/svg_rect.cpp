// Rectangle geometry: attributes with the corner radii rule, bounding box, painting and package record.
#include "svg/svg_rect.h"

#include "gfx/canvas.h"
#include "package/svd_element.h"
#include "package/svd_package.h"
#include "values/svg_element_attribute_table.h"

// Base graphics attributes come first. The six names below are dispatched only when SVGGraphics
// rejects the name.
bool SVGRect::onSetAttribute(const char* name, const char* value) {
    static const SVGAttributeHandler<SVGRect> kHandlers[] = {
        {"x", &SVGRect::handleX},
        {"y", &SVGRect::handleY},
        {"width", &SVGRect::handleWidth},
        {"height", &SVGRect::handleHeight},
        {"rx", &SVGRect::handleRadiusX},
        {"ry", &SVGRect::handleRadiusY},
    };
    return SVGGraphics::onSetAttribute(name, value) || dispatchAttribute(*this, kHandlers, name, value);
}

// The radius is stored first, and `other` is overwritten only while its value is exactly 0,
// whatever its unit. For example, rx="5" then ry="3" gives (5, 5) and then (5, 3). rx="0" then
// ry="4" gives (0, 0) and then (4, 4), because an explicit 0 counts as unset.
void SVGRect::storeRadius(SVGLength& radius, SVGLength& other, const char* value) {
    storeLength(radius, value);
    if (other.value == 0.0f) {
        other = radius;
    }
}

// The box runs from (x, y) to (x + width, y + height). A negative width puts the second corner
// left of the first.
SVGBoundingBox SVGRect::onGetBounding(const SVGDrawContext& ctx) const {
    const float left = ctx.getHorizontalDimension(x);
    const float top = ctx.getVerticalDimension(y);
    return {{{left, top}, {left + ctx.getHorizontalDimension(width), top + ctx.getVerticalDimension(height)}}};
}

void SVGRect::onPaint(SVGDrawContext& ctx) {
    const float left = ctx.getHorizontalDimension(x);
    const float top = ctx.getVerticalDimension(y);
    const float w = ctx.getHorizontalDimension(width);
    const float h = ctx.getVerticalDimension(height);
    // Both radii resolve through getOtherDimension, unlike the position and size, which use the
    // horizontal and vertical dimensions.
    const float radiusX = ctx.getOtherDimension(rx);
    const float radiusY = ctx.getOtherDimension(ry);
    paintFillAndStroke(ctx, [&](const tavix::gfx::Style& paint) {
        // The corners are rounded only when both resolved radii are nonzero. Because a lone radius
        // is copied into the other, giving one of them is enough.
        if (radiusX != 0.0f && radiusY != 0.0f) {
            ctx.getCanvas()->drawRoundRect(paint, left, top, w, h, radiusX, radiusY);
        } else {
            ctx.getCanvas()->drawRect(paint, left, top, w, h);
        }
    });
}

// Slots 0 to 5 hold x, y, width, height, rx and ry, shared by onDump and onSerialize.
constexpr auto SVGRect::recordLayout() {
    return std::make_tuple(inLengths(0, &SVGRect::x),
                           inLengths(1, &SVGRect::y),
                           inLengths(2, &SVGRect::width),
                           inLengths(3, &SVGRect::height),
                           inLengths(4, &SVGRect::rx),
                           inLengths(5, &SVGRect::ry));
}

void SVGRect::onDump(SVDPackage* package) {
    storeRecord(recordLayout(), *this, appendRecord(package), recordHandOver());
    SVGTransform::onDump(package);
}

// The stored radii are read back as they are. The copy rule lives only in the attribute handlers,
// so it is not applied again on load.
void SVGRect::onSerialize(SVDElement& record) {
    loadRecord(recordLayout(), *this, record);
    SVGTransform::onSerialize(record);
}
