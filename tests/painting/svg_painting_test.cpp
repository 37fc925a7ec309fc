// SVG documents painted through the Cairo canvas, checked by the colour at chosen points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "cairo_canvas.h"
#include "pixel_probes.h"
#include "svg_parser.h"

using WrapMode = tavix::gfx::Gradient::WrapMode;

namespace {

// Expected pixel values are compared exactly with EXPECT_EQ, so a pixel no shape touched must be
// zero in all four channels, alpha included.
const Rgba kClear{0, 0, 0, 0};
const Rgba kOpaqueRed{255, 0, 0, 255};
const Rgba kOpaqueBlue{0, 0, 255, 255};

// Parses the markup from its buffer and byte length. The caller owns the returned document.
std::unique_ptr<SVGDOM> read(const std::string& text) {
    SVGParser parser;
    return parser.createSVGDOM(text.data(), text.size());
}

// Draws the whole document into a rectangle that spans the canvas from (0, 0), so the view box or
// document size is mapped onto exactly width by height pixels. The host style is passed through to
// drawing; its alpha multiplies every shape's alpha, as the alpha cases below show.
RgbaPicture paint(const std::string& text, int width, int height, const tavix::gfx::Style* host = nullptr) {
    std::unique_ptr<SVGDOM> document = read(text);
    CairoCanvas canvas(width, height);
    document->drawToRectDirectly(&canvas, 0, 0, static_cast<float>(width), static_cast<float>(height), host);
    return canvas.pixels();
}

// A group holding only "defs" gives no shape to paint, so no pixel is touched and the extent is
// empty.
TEST(SvgPainting, ADocumentWithoutShapesLeavesThePictureClear) {
    const RgbaPicture picture = paint(R"svg(<svg viewBox="0 0 10 10"><g><defs/></g></svg>)svg", 20, 20);
    EXPECT_EQ(paintedExtent(picture, 1), Extent{});
}

TEST(SvgPainting, AFilledRectangleCoversItsInsideOnly) {
    // The view box is scaled by 2 onto the picture.
    const RgbaPicture picture =
        paint(R"svg(<svg viewBox="0 0 20 20"><rect x="5" y="4" width="10" height="6" fill="red"/></svg>)svg", 40, 40);
    // Scaled by 2, x 5..15 becomes 10..30 and y 4..10 becomes 8..20. The extent is left, top,
    // right, bottom, with right and bottom one past the last painted pixel.
    EXPECT_EQ(paintedExtent(picture, 1), (Extent{10, 8, 30, 20}));
    EXPECT_EQ(pixelAt(picture, 20, 14), kOpaqueRed);
    EXPECT_EQ(pixelAt(picture, 5, 5), kClear);
}

// Physical units are resolved at 96 pixels per inch, as SVG renderers do: a document 36pt wide
// without a view box is 48 user units wide, and a half-inch rectangle in it fills that width.
TEST(SvgPainting, PhysicalUnitsAreNinetySixPixelsPerInch) {
    // 36pt is half an inch, which is 48 pixels at 96 per inch. The rectangle is 0.5in = 48 wide,
    // and 6.35mm = 0.25in = 24 high, so it paints 48 by 24.
    const RgbaPicture picture = paint(
        R"svg(<svg width="36pt" height="36pt"><rect width="0.5in" height="6.35mm" fill="red"/></svg>)svg", 48, 48);
    EXPECT_EQ(paintedExtent(picture, 1), (Extent{0, 0, 48, 24}));
}

TEST(SvgPainting, StrokeWidthAndCaps) {
    struct Case {
        const char* cap;
        Extent extent;
        bool cornerPainted;  // the pixel just inside the corner of the square cap's box
    };
    // The line runs from x 10 to 30 at y 10 with width 4, so it covers y 8..12. Butt caps stop at
    // the end points. Square and round caps reach half the width, 2, past each end, giving x
    // 8..32. At pixel (8, 8), whose centre is (8.5, 8.5), the point lies about 2.12 from the cap
    // centre (10, 10). That is outside a round cap of radius 2 but inside a square cap.
    const Case cases[] = {
        {"butt", {10, 8, 30, 12}, false},
        {"square", {8, 8, 32, 12}, true},
        {"round", {8, 8, 32, 12}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cap);
        // The cap value is spliced into the attribute. With no view box or size on the document,
        // user units map one to one onto the 40 by 20 picture.
        const RgbaPicture picture = paint(std::string(R"svg(<svg><line x1="10" y1="10" x2="30" y2="10" stroke="blue"
            stroke-width="4" stroke-linecap=")svg") +
                                              c.cap + R"svg("/></svg>)svg",
                                          40,
                                          20);
        EXPECT_EQ(paintedExtent(picture), c.extent);
        EXPECT_EQ(pixelAt(picture, 20, 9), kOpaqueBlue);
        // Index 3 is alpha. Comparing against half-opaque tolerates antialiased edge pixels.
        EXPECT_EQ(pixelAt(picture, 8, 8)[3] > 128, c.cornerPainted);
    }
}

// The outer square spans 2..18 and the inner one 6..14. Both run right, down, left, so inside the
// inner square the winding number is 2. Non-zero keeps that region filled; even-odd counts two
// crossings and leaves a hole.
TEST(SvgPainting, EvenOddLeavesHolesNonZeroFillsThem) {
    // Two squares drawn the same way round, one inside the other.
    const char* squares = "M2 2 H18 V18 H2 Z M6 6 H14 V14 H6 Z";
    for (const char* rule : {"evenodd", "nonzero"}) {
        SCOPED_TRACE(rule);
        const RgbaPicture picture = paint(std::string(R"svg(<svg><path fill="red" fill-rule=")svg") + rule +
                                              R"svg(" d=")svg" + squares + R"svg("/></svg>)svg",
                                          20,
                                          20);
        // (4, 10) lies in the ring between the squares, where both rules fill.
        EXPECT_EQ(pixelAt(picture, 4, 10), kOpaqueRed);
        EXPECT_EQ(pixelAt(picture, 10, 10), std::string(rule) == "evenodd" ? kClear : kOpaqueRed);
    }
    // The rule reaches a path through inheritance too.
    const RgbaPicture inherited =
        paint(std::string(R"svg(<svg fill-rule="evenodd"><path d=")svg") + squares + R"svg("/></svg>)svg", 20, 20);
    // The path has no fill attribute of its own, so only the hole is checked, not the colour.
    EXPECT_EQ(pixelAt(inherited, 10, 10), kClear);
}

TEST(SvgPainting, ArcsReachTheirExtremePoints) {
    // Half a circle of radius 8 around (10, 10) over the top, closed by its diameter; then a
    // polygon and a polyline painted from their points.
    const RgbaPicture arc = paint(R"svg(<svg><path fill="red" d="M2 10 A8 8 0 0 1 18 10 Z"/></svg>)svg", 20, 20);
    EXPECT_EQ(paintedExtent(arc), (Extent{2, 2, 18, 10}));
    EXPECT_EQ(pixelAt(arc, 10, 3), kOpaqueRed);
    EXPECT_EQ(pixelAt(arc, 3, 3), kClear);  // outside the curve, inside its control box

    // Radii too small for the end points are scaled up: the same half circle.
    const RgbaPicture small = paint(R"svg(<svg><path fill="red" d="M2 10 A1 1 0 0 1 18 10 Z"/></svg>)svg", 20, 20);
    EXPECT_EQ(small.rgba, arc.rgba);

    // The blue triangle has corners (10,18), (18,18) and (18,10), bounded by x + y = 28. Pixel
    // (16, 16) has centre sum 33, so it lies inside the blue triangle and outside the red one,
    // which covers x + y < 20.
    const RgbaPicture polygon =
        paint(R"svg(<svg><polygon points="2,2 18,2 2,18" fill="red"/><polyline points="10,18 18,18 18,10"
            fill="blue"/></svg>)svg",
              20,
              20);
    EXPECT_EQ(pixelAt(polygon, 4, 4), kOpaqueRed);
    EXPECT_EQ(pixelAt(polygon, 16, 16), kOpaqueBlue);  // an open outline is filled as if closed
}

TEST(SvgPainting, GroupAndShapeTransformsCompose) {
    // The red rectangle 0..5 is first moved by its own translate to y 5..10. Scaling by 2 gives
    // 0..10 by 10..20, and the outer translate gives x 10..20, y 10..20. (15, 5) stays clear
    // because the shape's translate applied before the scale.
    const RgbaPicture picture = paint(R"svg(<svg><g transform="translate(10 0)"><g transform="scale(2)">
            <rect width="5" height="5" fill="red" transform="translate(0 5)"/></g></g>
        <rect width="2" height="2" fill="blue"/></svg>)svg",
                                      40,
                                      40);
    EXPECT_EQ(paintedExtent(picture), (Extent{0, 0, 20, 20}));
    EXPECT_EQ(pixelAt(picture, 15, 15), kOpaqueRed);
    EXPECT_EQ(pixelAt(picture, 15, 5), kClear);
    EXPECT_EQ(pixelAt(picture, 1, 1), kOpaqueBlue);  // the transforms ended with their groups
}

TEST(SvgPainting, CurrentColourPaintsWithTheColourProperty) {
    // The third rectangle keeps the root's red for currentColor. Its stroke of width 2 around x =
    // 5 covers x 4..6, where (4, 14) lies.
    const RgbaPicture picture = paint(R"svg(<svg color="red">
        <rect width="10" height="10" fill="currentColor"/>
        <g color="blue"><rect x="10" width="10" height="10" fill="currentColor"/></g>
        <rect x="5" y="10" width="10" height="8" fill="url(#nothing)" stroke="currentColor" stroke-width="2"/>
    </svg>)svg",
                                      20,
                                      20);
    EXPECT_EQ(pixelAt(picture, 5, 5), kOpaqueRed);
    EXPECT_EQ(pixelAt(picture, 15, 5), kOpaqueBlue);
    EXPECT_EQ(pixelAt(picture, 10, 14), kClear);     // an unknown reference fills nothing
    EXPECT_EQ(pixelAt(picture, 4, 14), kOpaqueRed);  // but the stroke is painted

    // Without a "color" anywhere, currentColor is opaque black.
    const RgbaPicture black = paint(R"svg(<svg><rect width="4" height="4" fill="currentColor"/></svg>)svg", 4, 4);
    EXPECT_EQ(pixelAt(black, 2, 2), (Rgba{0, 0, 0, 255}));
}

TEST(SvgPainting, AlphaIsTheProductOfColourPaintOpacityHostAndOpacity) {
    struct Case {
        const char* markup;
        float hostAlpha;
        int alpha;
    };
    // The expected alpha is 255 times every opacity factor. For example, 255 × 0.5 × 0.5 × 0.5 ≈
    // 31.9, which rounds to 32. In the gradient case, stop-opacity, fill-opacity and host alpha
    // give the same product.
    const Case cases[] = {
        {R"svg(<rect width="4" height="4" fill="red"/>)svg", 1, 255},
        {R"svg(<rect width="4" height="4" fill="red" fill-opacity="0.5"/>)svg", 1, 128},
        {R"svg(<rect width="4" height="4" fill="red" fill-opacity="0.5" opacity="0.5"/>)svg", 1, 64},
        {R"svg(<rect width="4" height="4" fill="red" fill-opacity="0.5" opacity="0.5"/>)svg", 0.5f, 32},
        // "opacity" is inherited and applied to each shape; a stop's opacity is the colour's alpha.
        {R"svg(<g opacity="0.5"><rect width="4" height="4" fill="red"/></g>)svg", 1, 128},
        {R"svg(<linearGradient id="g"><stop stop-color="red" stop-opacity="0.5"/></linearGradient>
               <rect width="4" height="4" fill="url(#g)" fill-opacity="0.5"/>)svg",
         0.5f,
         32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        tavix::gfx::Style host;
        host.setAlpha(c.hostAlpha);
        const RgbaPicture picture = paint(std::string("<svg>") + c.markup + "</svg>", 4, 4, &host);
        const Rgba pixel = pixelAt(picture, 2, 2);
        // The tolerance of 1 absorbs rounding of the products.
        EXPECT_NEAR(pixel[3], c.alpha, 1);
        // The red channel must stay 255 whatever the alpha, so the picture's colours are not
        // premultiplied by alpha.
        EXPECT_EQ(pixel[0], 255);
    }
}

struct GradientCase {
    const char* name;
    // mode is the spread that gradientColour applies when computing the expected colour outside
    // 0..1.
    const char* attributes;  // of the gradient; its vector runs from x = 30 to x = 70 of the picture
    WrapMode mode;
};

class SvgGradientPainting : public testing::TestWithParam<GradientCase> {};

// The rectangle's box spans x 10..90, 80 wide. In box units, 25% gives 10 + 0.25 × 80 = 30 and 75%
// gives 70. In user space, percentages are of the 100-pixel-wide picture, so 30% and 70% also land
// on 30 and 70.
TEST_P(SvgGradientPainting, ColoursAtTheVectorsStartMiddleEndAndBeyond) {
    // The rectangle is the box: x from 10 to 90.
    const RgbaPicture picture = paint(std::string(R"svg(<svg><linearGradient id="g" )svg") + GetParam().attributes +
                                          R"svg(><stop offset="0" stop-color="red"/>
            <stop offset="1" stop-color="blue"/></linearGradient>
            <rect x="10" y="0" width="80" height="10" fill="url(#g)"/></svg>)svg",
                                      100,
                                      10);
    for (int x : {12, 30, 49, 69, 80, 88}) {
        // t is taken at the pixel centre. x = 12 gives t ≈ -0.44 and x = 88 gives t ≈ 1.46, so the
        // spreads differ there: repeat maps -0.44 to 0.56 and reflect maps it to 0.44.
        const double t = (x + 0.5 - 30) / 40;
        // The tolerance of 3 per channel absorbs interpolation rounding.
        EXPECT_TRUE(near(pixelAt(picture, x, 5), gradientColour(kRed, kBlue, t, GetParam().mode), 3))
            << "x " << x << " t " << t;
    }
    // Pad spread extends colour only inside the shape, so pixels left of x = 10 stay clear.
    EXPECT_EQ(pixelAt(picture, 5, 5), kClear);
}

// The name lambda turns each case's name into the test name's suffix.
INSTANTIATE_TEST_SUITE_P(
    UnitsAndSpread,
    SvgGradientPainting,
    testing::Values(
        GradientCase{"BoxPad", R"svg(x1="25%" x2="75%")svg", WrapMode::Pad},
        GradientCase{"BoxRepeat", R"svg(x1="0.25" x2="0.75" spreadMethod="repeat")svg", WrapMode::Repeat},
        GradientCase{"BoxReflect", R"svg(x1="25%" x2="0.75" spreadMethod="reflect")svg", WrapMode::Reflect},
        GradientCase{"UserPad", R"svg(gradientUnits="userSpaceOnUse" x1="30" x2="70")svg", WrapMode::Pad},
        GradientCase{"UserRepeat",
                     R"svg(gradientUnits="userSpaceOnUse" x1="30%" x2="70%" spreadMethod="repeat")svg",
                     WrapMode::Repeat},
        GradientCase{"UserReflect",
                     R"svg(gradientUnits="userSpaceOnUse" x1="30" x2="70" spreadMethod="reflect")svg",
                     WrapMode::Reflect},
        // The transform applies inside the units: in the box, half the box is 40 pixels.
        GradientCase{"BoxTransformed", R"svg(x2="0.5" gradientTransform="translate(0.25 0)")svg", WrapMode::Pad},
        GradientCase{"UserTransformed",
                     R"svg(gradientUnits="userSpaceOnUse" x2="20" gradientTransform="translate(30) scale(2)")svg",
                     WrapMode::Pad}),
    [](const testing::TestParamInfo<GradientCase>& info) { return info.param.name; });

TEST(SvgGradientPaintingRules, BoxUnitsFollowTheShapeAndItsTransform) {
    // A vertical vector through a quarter turn inside the box of a rectangle 20 wide and 40 high,
    // moved by the shape's own transform.
    const RgbaPicture picture = paint(R"svg(<svg><linearGradient id="g" gradientTransform="rotate(90)">
            <stop offset="0" stop-color="red"/><stop offset="1" stop-color="blue"/></linearGradient>
        <rect width="20" height="40" fill="url(#g)" transform="translate(10 0)"/></svg>)svg",
                                      40,
                                      40);
    EXPECT_EQ(paintedExtent(picture), (Extent{10, 0, 30, 40}));
    for (int y : {0, 19, 39}) {
        const double t = (y + 0.5) / 40;
        EXPECT_TRUE(near(pixelAt(picture, 12, y), gradientColour(kRed, kBlue, t, WrapMode::Pad), 3)) << "y " << y;
        EXPECT_EQ(pixelAt(picture, 12, y), pixelAt(picture, 28, y));
    }
}

TEST(SvgGradientPaintingRules, StopsAreClampedAndNeverFall) {
    // Offsets 0.6, 0.2 (raised to 0.6) and 1.5 (clamped to 1): red up to 0.6, then a sharp turn
    // to green, then green to blue.
    const RgbaPicture picture = paint(R"svg(<svg><linearGradient id="g">
            <stop offset="60%" stop-color="red"/><stop offset="0.2" stop-color="#0f0"/>
            <stop offset="1.5" stop-color="blue"/></linearGradient>
        <rect width="100" height="4" fill="url(#g)"/></svg>)svg",
                                      100,
                                      4);
    EXPECT_EQ(pixelAt(picture, 30, 2), kOpaqueRed);
    EXPECT_TRUE(near(pixelAt(picture, 61, 2), (Rgba{0, 255, 0, 255}), 20));
    EXPECT_TRUE(near(pixelAt(picture, 99, 2), kOpaqueBlue, 10));
}

TEST(SvgGradientPaintingRules, GradientsThatPaintOneColourOrNothing) {
    struct Case {
        const char* name;
        const char* gradient;
        const char* shape;
        Rgba centre;
    };
    // A single stop paints its colour at every point. No stops, or a transform of scale(0), paints
    // nothing. A horizontal line's box has zero height, so a box-unit gradient on it paints
    // nothing, while user-space units still paint. A reference to an element that is not a
    // gradient paints nothing as well.
    const Case cases[] = {
        {"OneStop",
         R"svg(<linearGradient id="g"><stop offset="0.5" stop-color="blue"/></linearGradient>)svg",
         R"svg(<rect width="20" height="20" fill="url(#g)"/>)svg",
         kOpaqueBlue},
        {"NoStop",
         R"svg(<linearGradient id="g"/>)svg",
         R"svg(<rect width="20" height="20" fill="url(#g)"/>)svg",
         kClear},
        {"FlatBox",
         R"svg(<linearGradient id="g"><stop stop-color="blue"/></linearGradient>)svg",
         R"svg(<line x1="0" y1="10" x2="20" y2="10" stroke="url(#g)" stroke-width="20"/>)svg",
         kClear},
        {"FlatBoxInUserSpace",
         R"svg(<linearGradient id="g" gradientUnits="userSpaceOnUse"><stop stop-color="blue"/></linearGradient>)svg",
         R"svg(<line x1="0" y1="10" x2="20" y2="10" stroke="url(#g)" stroke-width="20"/>)svg",
         kOpaqueBlue},
        {"FlatTransform",
         R"svg(<linearGradient id="g" gradientTransform="scale(0)"><stop/><stop offset="1"/></linearGradient>)svg",
         R"svg(<rect width="20" height="20" fill="url(#g)"/>)svg",
         kClear},
        {"NotAGradient",
         R"svg(<rect id="g" width="1" height="1" fill="none"/>)svg",
         R"svg(<rect width="20" height="20" fill="url(#g)"/>)svg",
         kClear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RgbaPicture picture = paint(std::string("<svg>") + c.gradient + c.shape + "</svg>", 20, 20);
        EXPECT_EQ(pixelAt(picture, 10, 10), c.centre);
        // For cases that paint nothing, the whole picture must be untouched, not just its centre.
        if (c.centre == kClear) {
            EXPECT_EQ(paintedExtent(picture, 1), Extent{});
        }
    }
}

// Layered and direct drawing must agree, both with and without a host alpha.
TEST(SvgPainting, InBitmapGivesTheSamePictureAsDirectly) {
    std::unique_ptr<SVGDOM> document = read(R"svg(<svg viewBox="0 0 20 20">
        <linearGradient id="g"><stop stop-color="red"/><stop offset="1" stop-color="blue" stop-opacity="0.5"/>
        </linearGradient>
        <circle cx="8" cy="8" r="7" fill="url(#g)" opacity="0.7"/>
        <rect x="6" y="6" width="12" height="12" fill="#0f0" fill-opacity="0.4" stroke="black" stroke-width="1.5"/>
        <path d="M0 20 L20 0" stroke="blue" stroke-opacity="0.6"/></svg>)svg");
    tavix::gfx::Style half;
    half.setAlpha(0.8f);
    const tavix::gfx::Style* host = &half;
    for (const tavix::gfx::Style* style : {static_cast<const tavix::gfx::Style*>(nullptr), host}) {
        CairoCanvas direct(50, 50);
        CairoCanvas layered(50, 50);
        for (CairoCanvas* canvas : {&direct, &layered}) {
            // Each canvas first gets a blue bar and a translate(2, 3), so both drawing paths must
            // composite over existing pixels and honour the canvas's current transform the same
            // way.
            canvas->drawRect(fillStyle(kBlue), 0, 0, 50, 10);  // something below to composite onto
            canvas->translate(2, 3);
        }
        document->drawToRectDirectly(&direct, 3, 4, 40, 40, style);
        document->drawToRectInBitmap(&layered, 3, 4, 40, 40, style);
        const RgbaPicture a = direct.pixels();
        const RgbaPicture b = layered.pixels();
        // ASSERT ends this pass before the loop could index past the shorter buffer.
        ASSERT_EQ(a.rgba.size(), b.rgba.size());
        int worst = 0;
        // worst is the largest difference in any single channel of any pixel.
        for (size_t i = 0; i < a.rgba.size(); ++i) {
            worst = std::max(worst, std::abs(a.rgba[i] - b.rgba[i]));
        }
        // Compositing a layer rounds once more than painting straight onto the picture.
        EXPECT_LE(worst, 1);
        // Equal extents check that neither path drops or adds faint edge pixels that the
        // per-channel bound alone could miss.
        EXPECT_EQ(paintedExtent(b, 1), paintedExtent(a, 1));
    }
}

}  // namespace
