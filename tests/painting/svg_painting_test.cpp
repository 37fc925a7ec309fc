// SVG documents painted through the Cairo canvas, checked by the colour at chosen points.
#include <gtest/gtest.h>

#include <memory>

#include "cairo_canvas.h"
#include "pixel_probes.h"
#include "svg_parser.h"

namespace {

RgbaPicture paint(const char* text, int width, int height) {
    SVGParser parser;
    std::unique_ptr<SVGDOM> document = parser.createSVGDOM(text, std::char_traits<char>::length(text));
    CairoCanvas canvas(width, height);
    document->drawToRectDirectly(&canvas, 0, 0, static_cast<float>(width), static_cast<float>(height), nullptr);
    return canvas.pixels();
}

TEST(SvgPainting, ADocumentWithoutShapesLeavesThePictureClear) {
    const RgbaPicture picture = paint(R"svg(<svg viewBox="0 0 10 10"><g><defs/></g></svg>)svg", 20, 20);
    EXPECT_EQ(paintedExtent(picture, 1), Extent{});
}

}  // namespace
