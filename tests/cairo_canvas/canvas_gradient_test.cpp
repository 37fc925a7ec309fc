// Styles with a gradient shader on the Cairo canvas: the colours along the vector and beyond it for
// each wrap mode, the gradient's matrix, alphas, and the gradients that paint one colour or nothing.
#include <gtest/gtest.h>

#include <memory>

#include "cairo_canvas.h"
#include "pixel_probes.h"

using tavix::gfx::Gradient;
using tavix::gfx::Matrix;
using WrapMode = Gradient::WrapMode;

namespace {

// Red at 0, blue at 1, the vector from (25, 0) to (75, 0) unless a matrix places it.
std::shared_ptr<Gradient> redToBlue(WrapMode mode = WrapMode::Pad) {
    auto gradient = std::make_shared<Gradient>();
    gradient->addStop(kRed, 0);
    gradient->addStop(kBlue, 1);
    gradient->setVector({25, 0}, {75, 0});
    gradient->setWrapMode(mode);
    return gradient;
}

RgbaPicture paintStrip(std::shared_ptr<const Gradient> shader, float alpha = 1) {
    CairoCanvas canvas(100, 4);
    tavix::gfx::Style style = fillStyle();
    style.setShader(std::move(shader));
    style.setAlpha(alpha);
    canvas.drawRect(style, 0, 0, 100, 4);
    return canvas.pixels();
}

struct WrapCase {
    const char* name;
    WrapMode mode;
};

class CanvasGradientWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(CanvasGradientWrap, ColoursAlongAndBeyondTheVector) {
    const WrapMode mode = GetParam().mode;
    const RgbaPicture picture = paintStrip(redToBlue(mode));
    // Pixel centres from before the start to past the end (t = (x + 0.5 - 25) / 50).
    for (int x : {0, 12, 25, 49, 74, 87, 99}) {
        const double t = (x + 0.5 - 25) / 50;
        EXPECT_TRUE(near(pixelAt(picture, x, 2), gradientColour(kRed, kBlue, t, mode), 3)) << "x " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes,
                         CanvasGradientWrap,
                         testing::Values(WrapCase{"Pad", WrapMode::Pad},
                                         WrapCase{"Repeat", WrapMode::Repeat},
                                         WrapCase{"Reflect", WrapMode::Reflect}),
                         [](const testing::TestParamInfo<WrapCase>& info) { return info.param.name; });

TEST(CanvasGradient, TheMatrixPlacesTheVectorAndTheCanvasTransformMovesIt) {
    // The unit vector scaled by 50 and moved by 25 is the vector of redToBlue.
    std::shared_ptr<Gradient> unit = redToBlue();
    unit->setVector({0, 0}, {1, 0});
    unit->setMatrix(Matrix{50, 0, 0, 1, 25, 0});
    EXPECT_EQ(paintStrip(unit).rgba, paintStrip(redToBlue()).rgba);

    // Under a canvas transform the gradient moves with the figure it paints.
    CairoCanvas canvas(100, 4);
    canvas.translate(10, 0);
    tavix::gfx::Style style = fillStyle();
    style.setShader(redToBlue());
    canvas.drawRect(style, -10, 0, 100, 4);
    const RgbaPicture moved = canvas.pixels();
    EXPECT_TRUE(near(pixelAt(moved, 35, 2), gradientColour(kRed, kBlue, 0.01, WrapMode::Pad), 3));
    EXPECT_TRUE(near(pixelAt(moved, 60, 2), gradientColour(kRed, kBlue, 0.51, WrapMode::Pad), 3));
}

TEST(CanvasGradient, StopAlphaTimesStyleAlpha) {
    auto gradient = std::make_shared<Gradient>();
    gradient->addStop({255, 0, 0, 128}, 0);
    gradient->addStop({255, 0, 0, 128}, 1);
    gradient->setVector({0, 0}, {100, 0});
    const Rgba pixel = pixelAt(paintStrip(gradient, 0.5f), 50, 2);
    EXPECT_NEAR(pixel[3], 64, 1);
    EXPECT_EQ(pixel[0], 255);
}

TEST(CanvasGradient, OneStopOrAZeroVectorPaintsTheLastColourAndNoStopOrAFlatMatrixNothing) {
    auto one = std::make_shared<Gradient>();
    one->addStop(kBlue, 0.7f);
    one->setVector({25, 0}, {75, 0});
    const RgbaPicture single = paintStrip(one);
    EXPECT_EQ(pixelAt(single, 5, 2), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(single, 95, 2), (Rgba{0, 0, 255, 255}));

    std::shared_ptr<Gradient> point = redToBlue(WrapMode::Repeat);
    point->setVector({50, 0}, {50, 0});
    EXPECT_EQ(pixelAt(paintStrip(point), 5, 2), (Rgba{0, 0, 255, 255}));

    auto none = std::make_shared<Gradient>();
    none->setVector({0, 0}, {100, 0});
    EXPECT_EQ(paintedExtent(paintStrip(none), 1), Extent{});

    std::shared_ptr<Gradient> flat = redToBlue();
    flat->setMatrix(Matrix{1, 0, 0, 0, 0, 0});
    EXPECT_EQ(paintedExtent(paintStrip(flat), 1), Extent{});
    // The canvas goes on painting afterwards.
    CairoCanvas canvas(10, 10);
    tavix::gfx::Style style = fillStyle();
    style.setShader(flat);
    canvas.drawRect(style, 0, 0, 10, 10);
    canvas.drawRect(fillStyle(), 0, 0, 5, 5);
    EXPECT_EQ(paintedExtent(canvas.pixels()), (Extent{0, 0, 5, 5}));
}

TEST(CanvasGradient, StrokesPaintWithTheShaderToo) {
    CairoCanvas canvas(100, 10);
    tavix::gfx::Style style = strokeStyle(4);
    style.setShader(redToBlue());
    canvas.drawLine(style, 0, 5, 100, 5);
    const RgbaPicture picture = canvas.pixels();
    EXPECT_TRUE(near(pixelAt(picture, 10, 5), gradientColour(kRed, kBlue, 0, WrapMode::Pad), 3));
    EXPECT_TRUE(near(pixelAt(picture, 90, 5), gradientColour(kRed, kBlue, 1, WrapMode::Pad), 3));
    EXPECT_EQ(pixelAt(picture, 50, 0)[3], 0);
}

}  // namespace
