// Strokes on the Cairo canvas: width, caps at a line's ends, joins and the miter limit.
#include <gtest/gtest.h>

#include "cairo_canvas.h"
#include "pixel_probes.h"

using tavix::gfx::Path;
using tavix::gfx::Style;

namespace {

struct CapCase {
    const char* name;
    Style::StrokeCap cap;
    Extent expected;
    int cornerAlpha;  // alpha at the outer corner of the cap's square, (16, 46)
};

// A line from (20, 50) to (80, 50), 10 wide: a square or round cap reaches 5 further at each end,
// and only the square one fills the corner.
const CapCase kCapCases[] = {
    {"Butt", Style::StrokeCap::Butt, {20, 45, 80, 55}, 0},
    {"Square", Style::StrokeCap::Square, {15, 45, 85, 55}, 255},
    {"Round", Style::StrokeCap::Round, {15, 45, 85, 55}, 0},
};

class CairoCanvasCap : public testing::TestWithParam<CapCase> {};

TEST_P(CairoCanvasCap, SetsHowFarTheStrokeReachesPastTheEnds) {
    CairoCanvas canvas(100, 100);
    canvas.drawLine(strokeStyle(10, GetParam().cap), 20, 50, 80, 50);
    const RgbaPicture image = canvas.pixels();
    EXPECT_EQ(paintedExtent(image), GetParam().expected);
    EXPECT_EQ(pixelAt(image, 15, 45)[3], GetParam().cornerAlpha);
    EXPECT_EQ(pixelAt(image, 50, 50), (Rgba{0, 0, 255, 255}));
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         CairoCanvasCap,
                         testing::ValuesIn(kCapCases),
                         [](const testing::TestParamInfo<CapCase>& info) { return info.param.name; });

struct JoinCase {
    const char* name;
    Style::StrokeJoin join;
    float miterLimit;
    int top;  // first row painted above the apex at y = 20
};

// A caret 10 wide with its apex at (50, 20): the outer edges meet 11.2 above the apex (a miter
// 2.24 times the width), a round join reaches 5 above it, a bevel 2.2; rows count from half cover.
const JoinCase kJoinCases[] = {
    {"Miter", Style::StrokeJoin::Miter, 4, 10},  // the sharp tip's first row covers under half a pixel
    {"MiterOverItsLimitBevels", Style::StrokeJoin::Miter, 2, 18},
    {"Round", Style::StrokeJoin::Round, 4, 15},
    {"Bevel", Style::StrokeJoin::Bevel, 4, 18},
};

class CairoCanvasJoin : public testing::TestWithParam<JoinCase> {};

TEST_P(CairoCanvasJoin, ShapesTheCornerOfAPath) {
    Path caret;
    caret.moveTo(20, 80);
    caret.lineTo(50, 20);
    caret.lineTo(80, 80);
    CairoCanvas canvas(100, 100);
    canvas.drawPath(caret, strokeStyle(10, Style::StrokeCap::Butt, GetParam().join, GetParam().miterLimit));
    EXPECT_EQ(paintedExtent(canvas.pixels()).top, GetParam().top);
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         CairoCanvasJoin,
                         testing::ValuesIn(kJoinCases),
                         [](const testing::TestParamInfo<JoinCase>& info) { return info.param.name; });

TEST(CairoCanvasStroke, AStrokeOutlinesAFigureWithoutFillingIt) {
    CairoCanvas canvas(100, 100);
    canvas.drawRect(strokeStyle(4), 20, 20, 60, 60);
    const RgbaPicture image = canvas.pixels();
    EXPECT_EQ(paintedExtent(image), (Extent{18, 18, 82, 82}));
    EXPECT_EQ(pixelAt(image, 50, 50)[3], 0);
    EXPECT_EQ(pixelAt(image, 50, 21)[3], 255);
}

TEST(CairoCanvasStroke, WidthScalesWithTheTransform) {
    CairoCanvas canvas(100, 100);
    canvas.scale(1, 3);
    canvas.drawLine(strokeStyle(2), 10, 10, 90, 10);
    EXPECT_EQ(paintedExtent(canvas.pixels()), (Extent{10, 27, 90, 33}));
}

TEST(CairoCanvasStroke, AWidthOfZeroOrBelowDrawsNothing) {
    CairoCanvas canvas(100, 100);
    canvas.drawLine(strokeStyle(0), 10, 10, 90, 10);
    canvas.drawRect(strokeStyle(-3), 20, 20, 60, 60);
    EXPECT_EQ(paintedExtent(canvas.pixels(), 1), Extent{});
}

}  // namespace
