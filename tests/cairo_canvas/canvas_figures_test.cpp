// Filled figures on the Cairo canvas, checked by the colour at chosen points and the box of the
// painted pixels.
#include <gtest/gtest.h>

#include <limits>

#include "cairo_canvas.h"
#include "pixel_probes.h"

using tavix::gfx::Path;

namespace {

// The pixel a fully covered fill with the default fillStyle() is expected to leave; kClear is what
// pixels outside every figure read as.
constexpr Rgba kOpaqueRed{255, 0, 0, 255};
constexpr Rgba kClear{0, 0, 0, 0};

TEST(CairoCanvasFill, RectanglePaintsItsInsideOnlyOnATransparentSurface) {
    CairoCanvas canvas(100, 80);
    // With a minimum alpha of 1 any trace of paint would count, so an empty extent here shows the
    // new canvas starts fully transparent.
    EXPECT_EQ(paintedExtent(canvas.pixels(), 1), Extent{});
    canvas.drawRect(fillStyle(), 10, 20, 30, 40);
    const RgbaPicture image = canvas.pixels();
    EXPECT_EQ(pixelAt(image, 10, 20), kOpaqueRed);
    EXPECT_EQ(pixelAt(image, 39, 59), kOpaqueRed);
    EXPECT_EQ(pixelAt(image, 9, 30), kClear);
    EXPECT_EQ(pixelAt(image, 40, 30), kClear);
    // A rectangle 30 wide and 40 high at (10, 20) covers columns 10 to 39 and rows 20 to 59. That
    // is why (39, 59) is the last red pixel and the extent, whose right and bottom are exclusive,
    // is {10, 20, 40, 60}.
    EXPECT_EQ(paintedExtent(image, 1), (Extent{10, 20, 40, 60}));
}

TEST(CairoCanvasFill, EdgesOffThePixelGridAreAntiAliased) {
    CairoCanvas canvas(20, 20);
    // The left edge at x = 2.5 covers half of column 2, so its alpha is near 255 / 2, about 128.
    canvas.drawRect(fillStyle(), 2.5f, 2, 10, 10);
    const RgbaPicture image = canvas.pixels();
    EXPECT_NEAR(pixelAt(image, 2, 5)[3], 128, 2);
    EXPECT_EQ(pixelAt(image, 2, 5)[0], 255);  // straight colour, alpha apart
}

TEST(CairoCanvasFill, ColourAlphaAndStyleAlphaMultiply) {
    CairoCanvas canvas(10, 10);
    tavix::gfx::Style style = fillStyle({0, 128, 255, 128});
    // The colour's alpha of 128 times the style alpha of 0.5 gives about 64. The colour channels
    // are read back unblended, so they keep 0, 128 and 255 within a rounding tolerance.
    style.setAlpha(0.5f);
    canvas.drawRect(style, 0, 0, 10, 10);
    const Rgba pixel = pixelAt(canvas.pixels(), 5, 5);
    EXPECT_NEAR(pixel[3], 64, 1);
    EXPECT_NEAR(pixel[0], 0, 2);
    EXPECT_NEAR(pixel[1], 128, 3);
    EXPECT_NEAR(pixel[2], 255, 2);
}

TEST(CairoCanvasFill, OverlappingPaintsCompositeOver) {
    CairoCanvas canvas(10, 10);
    canvas.drawRect(fillStyle(kBlue), 0, 0, 10, 10);
    // Red at alpha 128 over opaque blue gives red 255 × 128/255 ≈ 128 and blue 255 × 127/255 ≈
    // 127, and the result stays opaque.
    canvas.drawRect(fillStyle({255, 0, 0, 128}), 0, 0, 10, 10);
    const Rgba pixel = pixelAt(canvas.pixels(), 5, 5);
    EXPECT_EQ(pixel[3], 255);
    EXPECT_NEAR(pixel[0], 128, 2);
    EXPECT_NEAR(pixel[2], 127, 2);
}

// Two squares drawn the same way round, the small one inside the large one.
Path nestedSquares(Path::FillRule rule) {
    Path path;
    path.setFillRule(rule);
    // Inset 10 gives the square from 10 to 90 and inset 30 the one from 30 to 70.
    for (float inset : {10.0f, 30.0f}) {
        path.moveTo(inset, inset);
        path.lineTo(100 - inset, inset);
        path.lineTo(100 - inset, 100 - inset);
        path.lineTo(inset, 100 - inset);
        path.close();
    }
    return path;
}

TEST(CairoCanvasFill, EvenOddLeavesTheInnerSquareEmptyAndNonZeroFillsIt) {
    CairoCanvas nonZero(100, 100);
    nonZero.drawPath(nestedSquares(Path::FillRule::NonZero), fillStyle());
    CairoCanvas evenOdd(100, 100);
    evenOdd.drawPath(nestedSquares(Path::FillRule::EvenOdd), fillStyle());
    // (50, 50) lies in both squares, a winding count of 2 that non-zero fills but even-odd, with
    // two crossings, leaves empty. (20, 50) lies only in the outer square and (5, 50) in neither.
    EXPECT_EQ(pixelAt(nonZero.pixels(), 50, 50), kOpaqueRed);
    EXPECT_EQ(pixelAt(evenOdd.pixels(), 50, 50), kClear);
    EXPECT_EQ(pixelAt(evenOdd.pixels(), 20, 50), kOpaqueRed);
    EXPECT_EQ(pixelAt(evenOdd.pixels(), 5, 50), kClear);
}

TEST(CairoCanvasFill, PathCubicsBulgeAndCloseBackToTheStart) {
    Path path;
    path.moveTo(10, 50);
    // The curve's midpoint is 1/8·50 + 3/8·10 + 3/8·10 + 1/8·50 = 20, its highest point, and the
    // closing line along y = 50 bounds the bottom.
    path.cubicTo(10, 10, 90, 10, 90, 50);  // apex at y = 20
    path.close();
    CairoCanvas canvas(100, 100);
    canvas.drawPath(path, fillStyle());
    EXPECT_EQ(paintedExtent(canvas.pixels()), (Extent{10, 20, 90, 50}));
}

TEST(CairoCanvasFill, PathArcsAndQuadraticsAreDrawnAsCurves) {
    Path arc;  // half a circle of radius 30 over (50, 50), drawn the positive way round: over the top
    arc.moveTo(20, 50);
    arc.arcTo(30, 30, 0, false, true, 80, 50);
    arc.close();
    CairoCanvas arcCanvas(100, 100);
    arcCanvas.drawPath(arc, fillStyle());
    EXPECT_EQ(paintedExtent(arcCanvas.pixels()), (Extent{20, 20, 80, 50}));
    // The centre of pixel (24, 24) is about 36 from (50, 50), more than the radius of 30.
    EXPECT_EQ(pixelAt(arcCanvas.pixels(), 24, 24)[3], 0);  // outside the circle, inside its box

    Path quad;
    quad.moveTo(10, 90);
    // The midpoint is 1/4·90 + 1/2·50 + 1/4·90 = 70.
    quad.quadTo(50, 50, 90, 90);  // apex at y = 70
    quad.close();
    CairoCanvas quadCanvas(100, 100);
    quadCanvas.drawPath(quad, fillStyle());
    EXPECT_EQ(paintedExtent(quadCanvas.pixels()),
              (Extent{11, 70, 90, 90}));  // the sharp tip at x = 10 covers under half a pixel
}

TEST(CairoCanvasFill, CircleAndOvalCoverTheirRadii) {
    CairoCanvas circle(100, 100);
    circle.drawCircle(fillStyle(), 50, 50, 20);
    // drawCircle takes a centre and a radius: 50 ± 20 gives 30 to 70 both ways.
    EXPECT_EQ(paintedExtent(circle.pixels()), (Extent{30, 30, 70, 70}));
    // (33.5, 33.5) is about 23.3 from the centre, outside the radius of 20.
    EXPECT_EQ(pixelAt(circle.pixels(), 33, 33), kClear);  // outside, in the box's corner

    CairoCanvas oval(100, 100);
    oval.drawOval(fillStyle(), 50, 40, 30, 10);
    // drawOval also takes a centre and two radii: 50 ± 30 across and 40 ± 10 down.
    EXPECT_EQ(paintedExtent(oval.pixels()), (Extent{20, 30, 80, 50}));
}

TEST(CairoCanvasFill, ZeroOrEndlessSizesDrawNoEllipseAndLeaveTheCanvasWorking) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    CairoCanvas canvas(20, 20);
    // Each call below has a zero, negative, NaN or infinite size or position, and none may paint.
    // The rectangle drawn afterwards shows that later drawing still works.
    canvas.drawCircle(fillStyle(), 10, 10, 0);
    canvas.drawOval(fillStyle(), 10, 10, 5, 0);
    canvas.drawOval(fillStyle(), 10, 10, -5, 5);
    canvas.drawOval(fillStyle(), nan, 10, 5, 5);
    canvas.drawCircle(fillStyle(), 10, 10, inf);
    canvas.drawRoundRect(fillStyle(), 0, 0, inf, 10, 3, 3);
    EXPECT_EQ(paintedExtent(canvas.pixels(), 1), Extent{});
    canvas.drawRect(fillStyle(), 0, 0, 4, 4);
    EXPECT_EQ(paintedExtent(canvas.pixels()), (Extent{0, 0, 4, 4}));
}

TEST(CairoCanvasFill, RoundRectCornersAreEllipticalAndSidesStraight) {
    CairoCanvas canvas(100, 100);
    // The box spans 10 to 90 across and 10 to 70 down, with corner radii of 20 across and 10 down.
    canvas.drawRoundRect(fillStyle(), 10, 10, 80, 60, 20, 10);
    const RgbaPicture image = canvas.pixels();
    EXPECT_EQ(paintedExtent(image), (Extent{10, 10, 90, 70}));
    EXPECT_EQ(pixelAt(image, 11, 11), kClear);
    EXPECT_EQ(pixelAt(image, 88, 68), kClear);
    EXPECT_EQ(pixelAt(image, 50, 10), kOpaqueRed);  // top side between the corners
    EXPECT_EQ(pixelAt(image, 10, 40), kOpaqueRed);  // left side
    // The corner's ellipse passes 20 across and 10 down: (14, 12) is outside it, (24, 12) inside.
    EXPECT_EQ(pixelAt(image, 14, 12)[3], 0);
    // With the corner ellipse centred at (30, 20), the centre (24.5, 12.5) gives (5.5/20)² +
    // (7.5/10)² ≈ 0.64, inside it. The centre (14.5, 12.5) gives (15.5/20)² + 0.5625 ≈ 1.16,
    // outside.
    EXPECT_EQ(pixelAt(image, 24, 12), kOpaqueRed);
}

TEST(CairoCanvasFill, RoundRectRadiiAreClampedToHalfTheSides) {
    // Radii larger than the box make the ellipse inscribed in it.
    CairoCanvas clamped(100, 100);
    // The radii 100 and 50 become half of 80 and 60, that is 40 and 30. This matches an oval
    // centred at (50, 40) with those radii, so the two pictures must agree byte for byte.
    clamped.drawRoundRect(fillStyle(), 10, 10, 80, 60, 100, 50);
    CairoCanvas oval(100, 100);
    oval.drawOval(fillStyle(), 50, 40, 40, 30);
    EXPECT_EQ(clamped.pixels().rgba, oval.pixels().rgba);
}

TEST(CairoCanvasFill, RoundRectWithAZeroRadiusIsARectangle) {
    CairoCanvas canvas(100, 100);
    // With a vertical radius of 0 the corner stays square, even though the horizontal radius is
    // 20, so the corner pixel (10, 10) is fully painted.
    canvas.drawRoundRect(fillStyle(), 10, 10, 80, 60, 20, 0);
    EXPECT_EQ(pixelAt(canvas.pixels(), 10, 10), kOpaqueRed);
}

}  // namespace
