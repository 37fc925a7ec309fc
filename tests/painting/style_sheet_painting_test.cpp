// A document styled by its style sheet, compiled into a package and painted from it through the
// Cairo canvas: class-selected shapes show the sheet's colours.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cairo_canvas.h"
#include "package/svd_package.h"
#include "pixel_probes.h"
#include "support/temp_dir.h"
#include "svg_parser.h"

namespace {

TEST(StyleSheetPainting, ClassSelectedShapesPaintTheSheetColours) {
    // The sheet stands after the shapes, as some exporters write it; the second square's "style"
    // attribute outranks the sheet, the third's presentation attribute does not.
    const std::string text = R"svg(<svg viewBox="0 0 30 10">
        <g class="row"><rect class="on" width="10" height="10"/>
        <rect class="on" x="10" width="10" height="10" style="fill:#00f"/>
        <rect class="on off" x="20" width="10" height="10" fill="#00f"/></g>
        <style><![CDATA[ .row > .on { fill: #f00 } .on.off { fill: #0f0 } ]]></style></svg>)svg";
    TempDir dir;
    SVGParser parser;
    std::unique_ptr<SVGDOM> document = parser.createSVGDOM(dir.write("in.svg", text));
    ASSERT_TRUE(document);
    SVDPackage package;
    document->dumpToSvd(&package);
    package.serializeToFile(dir.file("in.svd"));
    std::unique_ptr<SVGDOM> compiled = parser.createSVGDOMBySVD(dir.file("in.svd"));
    ASSERT_TRUE(compiled);

    CairoCanvas canvas(30, 10);
    compiled->drawToRectDirectly(&canvas, 0, 0, 30, 10, nullptr);
    const RgbaPicture picture = canvas.pixels();
    EXPECT_EQ(pixelAt(picture, 5, 5), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(picture, 15, 5), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(picture, 25, 5), (Rgba{0, 255, 0, 255}));
}

}  // namespace
