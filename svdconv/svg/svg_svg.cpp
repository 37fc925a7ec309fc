// The "svg" element: size and view box attributes, rough size, and its package record.
#include "svg/svg_svg.h"

#include "package/svd_element.h"
#include "package/svd_package.h"
#include "svg/svg_attribute_parser.h"
#include "svg/svg_element_attribute_table.h"

namespace {

constexpr float kDefaultSize = 128.0f;

// Resolution, viewport and font size all 0: only plain and pixel numbers keep a value.
float roughSize(const SVGLength& length, SVGLengthMeasure::Type direction, const std::vector<float>& viewBox,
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

void SVGSVG::onDump(SVDPackage* package) {
    SVDElement& record = appendRecord(package);
    record.childCount = static_cast<uint32_t>(children.size());
    record.lengths[0] = width;
    record.lengths[1] = height;
    if (viewBox.size() == 4) {
        for (size_t i = 0; i < 4; ++i) {
            record.values[i] = viewBox[i];
        }
        record.flag = true;
    }
    children.dump(package);
}
