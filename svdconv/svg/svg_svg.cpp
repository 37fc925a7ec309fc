// The "svg" element: size and view box attributes, rough size, viewport mapping, and its package
// record.
#include "svg/svg_svg.h"

#include <algorithm>

#include "gfx/canvas.h"
#include "package/svd_element.h"
#include "package/svd_package.h"
#include "values/svg_attribute_parser.h"
#include "svg/svg_draw_context.h"
#include "values/svg_element_attribute_table.h"

namespace {

constexpr float kDefaultSize = 128.0f;

// Resolution, viewport and font size all 0: only plain and pixel numbers keep a value.
float roughSize(const SVGLength& length,
                SVGLengthMeasure::Type direction,
                const std::vector<float>& viewBox,
                size_t viewBoxIndex) {
    if (length.value != 0.0f) {
        return SVGLengthMeasure{}.getUserUnits(length, direction);
    }
    return viewBox.size() == 4 ? viewBox[viewBoxIndex] : kDefaultSize;
}

}  // namespace

void SVGSVG::onAddElement(std::shared_ptr<SVGElement> child) { children.add(style, std::move(child)); }

bool SVGSVG::onSetAttribute(const char* name, const char* value) {
    static const SVGAttributeHandler<SVGSVG> kHandlers[] = {
        {"width", &SVGSVG::handleWidth},
        {"height", &SVGSVG::handleHeight},
        {"viewBox", &SVGSVG::handleViewBox},
    };
    children.forwardAttribute(name, value);
    return SVGElement::onSetAttribute(name, value) || dispatchAttribute(*this, kHandlers, name, value);
}

void SVGSVG::handleViewBox(const char* value) {
    if (std::optional<std::vector<float>> numbers = SVGAttributeParser(value).parse<std::vector<float>>()) {
        viewBox = std::move(*numbers);
    }
}

float SVGSVG::getRoughWidth() const { return roughSize(width, SVGLengthMeasure::Horizontal, viewBox, 2); }

float SVGSVG::getRoughHeight() const { return roughSize(height, SVGLengthMeasure::Vertical, viewBox, 3); }

void SVGSVG::onDraw(SVGDrawContext& ctx) {
    const float w = ctx.getHorizontalDimension(width);
    const float h = ctx.getVerticalDimension(height);
    tavix::gfx::Canvas* canvas = ctx.getCanvas();
    if (viewBox.size() == 4) {
        // An empty view box leaves nothing to show, and its scale would be infinite.
        if (viewBox[2] <= 0.0f || viewBox[3] <= 0.0f) {
            return;
        }
        // One scale for both directions, the content at the top left: no centring, no other
        // alignment.
        const float scale = std::min(ctx.getViewportWidth() / viewBox[2], ctx.getViewportHeight() / viewBox[3]);
        canvas->scale(scale, scale);
        canvas->translate(-viewBox[0], -viewBox[1]);
        ctx.updateViewportSize(viewBox[2], viewBox[3]);
    } else if (w * h != 0.0f) {
        canvas->scale(ctx.getViewportWidth() / w, ctx.getViewportHeight() / h);
        ctx.updateViewportSize(w, h);
    }
    ctx.drawChildren(children);
}

constexpr auto SVGSVG::recordLayout() {
    return std::make_tuple(inLengths(0, &SVGSVG::width), inLengths(1, &SVGSVG::height), inViewBox(&SVGSVG::viewBox));
}

void SVGSVG::onDump(SVDPackage* package) {
    SVDElement& record = appendRecord(package);
    record.childCount = static_cast<uint32_t>(children.size());
    storeRecord(recordLayout(), *this, record, recordHandOver());
    children.dump(package);
}

void SVGSVG::onSerialize(SVDElement& record) { loadRecord(recordLayout(), *this, record); }
