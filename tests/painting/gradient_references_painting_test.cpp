// Documents whose paints come through gradient references or radial gradients, and smooth curves
// after curves of the other kind, painted from their packages as the picture tool paints them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cairo_canvas.h"
#include "package/svd_package.h"
#include "pixel_probes.h"
#include "svg_parser.h"

namespace {

// The document written into its package and read back, then painted at one pixel per unit.
RgbaPicture paintPackage(const std::string& text, int width, int height) {
    SVGParser parser;
    SVDPackage package;
    parser.createSVGDOM(text.data(), text.size())->dumpToSvd(&package);
    std::unique_ptr<SVGDOM> document = parser.buildDOM(package);
    CairoCanvas canvas(width, height);
    document->drawToRectDirectly(&canvas, 0, 0, static_cast<float>(width), static_cast<float>(height), nullptr);
    return canvas.pixels();
}

TEST(GradientReferencePainting, StopsThroughAReferenceToALaterGradientPaint) {
    // The gradient the rectangle names has no stops of its own: without its reference it would
    // paint nothing.
    const RgbaPicture picture = paintPackage(
        R"svg(<svg xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 0 40 10">
            <linearGradient id="shown" xlink:href="#stops"/><rect width="40" height="10" fill="url(#shown)"/>
            <linearGradient id="stops"><stop offset="0" stop-color="red"/><stop offset="1" stop-color="blue"/>
            </linearGradient></svg>)svg",
        40,
        10);
    EXPECT_TRUE(near(pixelAt(picture, 0, 5), {255, 0, 0, 255}, 8));
    EXPECT_TRUE(near(pixelAt(picture, 39, 5), {0, 0, 255, 255}, 8));
}

TEST(GradientReferencePainting, ARadialGradientPaintsItsAverageColour) {
    const RgbaPicture picture = paintPackage(
        R"svg(<svg viewBox="0 0 10 10"><radialGradient id="r"><stop offset="0" stop-color="red"/>
            <stop offset="1" stop-color="blue"/></radialGradient>
            <g fill="url(#r)"><rect width="10" height="10"/></g></svg>)svg",
        10,
        10);
    EXPECT_EQ(pixelAt(picture, 1, 1), (Rgba{128, 0, 128, 255}));
    EXPECT_EQ(pixelAt(picture, 8, 8), (Rgba{128, 0, 128, 255}));
}

TEST(SmoothCurvePainting, ASmoothCurveAfterTheOtherKindStartsStraight) {
    struct Case {
        const char* path;
        int x, y;  // where a reflected control point would have bent the curve
    };
    // After a cubic hump, T runs straight along y = 10; reflecting the cubic's control point
    // would pull it down to y = 15. After a quadratic hump, S starts along the baseline too.
    const Case cases[] = {
        {"M0 10 C0 0 10 0 10 10 T20 10 Z", 13, 12},
        {"M0 10 Q5 0 10 10 S20 10 20 10 Z", 16, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const RgbaPicture picture = paintPackage(
            std::string(R"svg(<svg viewBox="0 0 20 20"><path fill="red" d=")svg") + c.path + R"svg("/></svg>)svg",
            20,
            20);
        EXPECT_EQ(pixelAt(picture, 5, 7), (Rgba{255, 0, 0, 255}));
        EXPECT_EQ(pixelAt(picture, c.x, c.y)[3], 0);
    }
}

}  // namespace
