// The "vector" element: size and viewport attributes, rough size, drawing, and its package
// record.
#include "vector/xml_vector.h"

#include <algorithm>

#include "gfx/canvas.h"
#include "package/svd_element.h"
#include "package/svd_package.h"
#include "svg/svg_draw_context.h"
#include "values/svg_element_attribute_table.h"
#include "vector/xml_drawing_children.h"
#include "vector/xml_float_attribute.h"

namespace {

// Resolution, viewport and font size all 0: only plain and pixel numbers keep a value.
float roughSize(const SVGLength& length, SVGLengthMeasure::Type direction, float viewportSize) {
    return length.value != 0.0f ? SVGLengthMeasure{}.getUserUnits(length, direction) : viewportSize;
}

}  // namespace

void XMLVector::onAddElement(std::shared_ptr<SVGElement> child) { children.add(style, std::move(child)); }

bool XMLVector::onSetAttribute(const char* name, const char* value) {
    static constexpr SVGAttributeHandler<XMLVector> kHandlers[] = {
        {"android:width", &XMLVector::handleWidth},
        {"android:height", &XMLVector::handleHeight},
        {"android:tint", &XMLVector::handleIgnored},
        {"android:tintMode", &XMLVector::handleIgnored},
        {"android:autoMirrored", &XMLVector::handleIgnored},
        {"android:alpha", &XMLVector::handleIgnored},
    };
    static constexpr XMLFloatAttribute<XMLVector> kViewport[] = {
        {"android:viewportWidth", &XMLVector::viewportWidth},
        {"android:viewportHeight", &XMLVector::viewportHeight},
    };
    children.forwardAttribute(name, value);
    // The vector's own names first: none is an id or a presentation attribute, so the order
    // changes no result, and size and viewport skip the base attributes' lookups.
    return dispatchAttribute(*this, kHandlers, name, value) || applyFloatAttribute(*this, kViewport, name, value) ||
           SVGElement::onSetAttribute(name, value);
}

float XMLVector::getRoughWidth() const { return roughSize(width, SVGLengthMeasure::Horizontal, viewportWidth); }

float XMLVector::getRoughHeight() const { return roughSize(height, SVGLengthMeasure::Vertical, viewportHeight); }

void XMLVector::onDraw(SVGDrawContext& ctx) {
    tavix::gfx::Canvas* canvas = ctx.getCanvas();
    if (viewportWidth * viewportHeight != 0.0f) {
        const float scale = std::min(ctx.getViewportWidth() / viewportWidth, ctx.getViewportHeight() / viewportHeight);
        canvas->scale(scale, scale);
    } else {
        const float w = ctx.getHorizontalDimension(width);
        const float h = ctx.getVerticalDimension(height);
        if (w * h != 0.0f) {
            canvas->scale(ctx.getViewportWidth() / w, ctx.getViewportHeight() / h);
        }
    }
    ctx.drawChildren(children);
}

constexpr auto XMLVector::recordLayout() {
    return std::make_tuple(inLengths(0, &XMLVector::width),
                           inLengths(1, &XMLVector::height),
                           inValues(0, &XMLVector::viewportWidth),
                           inValues(1, &XMLVector::viewportHeight));
}

void XMLVector::onDump(SVDPackage* package) {
    // The record keeps the initial style: a vector's own presentation attributes reach its
    // children when they are attached, not through the package.
    SVDElement& record = appendRecord(package, SVGStyleProperties(true));
    record.childCount = countDrawingChildren(children);
    storeRecord(recordLayout(), *this, record, recordHandOver());
    dumpDrawingChildren(children, package);
}

void XMLVector::onSerialize(SVDElement& record) { loadRecord(recordLayout(), *this, record); }
