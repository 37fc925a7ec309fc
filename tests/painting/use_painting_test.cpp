// Uses painted through the Cairo canvas: copies paint at their use's place, originals in "defs"
// and symbols nowhere else.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cairo_canvas.h"
#include "pixel_probes.h"
#include "svg_parser.h"

namespace {

TEST(UsePainting, CopiesPaintWhereTheirUsePlacesThem) {
    // Picture pixels are half user units. The rectangle's copy lands at (12, 8) to (16, 12); the
    // symbol's unit view box is scaled by 4 into its 4 by 8 viewport, centred: (0, 12) to (4, 16).
    const std::string text = R"svg(<svg viewBox="0 0 20 20">
        <defs><rect id="r" width="4" height="4" fill="red"/></defs>
        <symbol id="s" viewBox="0 0 1 1"><rect width="1" height="1" fill="blue"/></symbol>
        <use href="#r" x="10" y="6" transform="translate(2 2)"/>
        <use href="#s" y="10" width="4" height="8"/>
    </svg>)svg";
    SVGParser parser;
    std::unique_ptr<SVGDOM> document = parser.createSVGDOM(text.data(), text.size());
    CairoCanvas canvas(40, 40);
    document->drawToRectDirectly(&canvas, 0, 0, 40, 40, nullptr);
    const RgbaPicture picture = canvas.pixels();

    EXPECT_EQ(paintedExtent(picture), (Extent{0, 16, 32, 32}));
    EXPECT_EQ(pixelAt(picture, 28, 20), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(picture, 4, 28), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(picture, 2, 2)[3], 0);   // the original in "defs"
    EXPECT_EQ(pixelAt(picture, 4, 20)[3], 0);  // above the centred symbol
}

}  // namespace
