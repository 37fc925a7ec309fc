// The transform and clip of the Cairo canvas: translate, scale, concat, clipRect, the states
// save and restore keep, and offscreen layers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cairo_canvas.h"
#include "pixel_probes.h"

using tavix::gfx::Matrix;

namespace {

// A 10 x 10 square at the origin, after the given transform steps.
Extent squareExtent(void (*transform)(CairoCanvas&)) {
    CairoCanvas canvas(100, 100);
    transform(canvas);
    canvas.drawRect(fillStyle(), 0, 0, 10, 10);
    return paintedExtent(canvas.pixels());
}

struct TransformCase {
    const char* name;
    void (*transform)(CairoCanvas&);
    Extent expected;
};

const TransformCase kTransformCases[] = {
    {"Translate", [](CairoCanvas& c) { c.translate(20, 30); }, {20, 30, 30, 40}},
    {"Scale", [](CairoCanvas& c) { c.scale(2, 3); }, {0, 0, 20, 30}},
    {"TranslateThenScale",
     [](CairoCanvas& c) {
         c.translate(20, 30);
         c.scale(2, 3);
     },
     {20, 30, 40, 60}},
    {"ScaleThenTranslate",
     [](CairoCanvas& c) {
         c.scale(2, 3);
         c.translate(20, 10);
     },
     {40, 30, 60, 60}},
    // x' = a x + c y + e, y' = b x + d y + f: a quarter turn moved right.
    {"ConcatQuarterTurn",
     [](CairoCanvas& c) {
         c.concat(Matrix{0, 1, -1, 0, 50, 5});
     },
     {40, 5, 50, 15}},
    {"ConcatShearX",
     [](CairoCanvas& c) {
         c.concat(Matrix{1, 0, 2, 1, 0, 0});
     },
     {1, 0, 29, 10}},  // x' = x + 2 y
    {"ConcatAfterTranslate",
     [](CairoCanvas& c) {
         c.translate(10, 10);
         c.concat(Matrix{2, 0, 0, 2, 5, 0});
     },
     {15, 10, 35, 30}},
};

class CairoCanvasTransform : public testing::TestWithParam<TransformCase> {};

TEST_P(CairoCanvasTransform, MovesTheSquare) { EXPECT_EQ(squareExtent(GetParam().transform), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Cases,
                         CairoCanvasTransform,
                         testing::ValuesIn(kTransformCases),
                         [](const testing::TestParamInfo<TransformCase>& info) { return info.param.name; });

TEST(CairoCanvasState, RestoreBringsBackTheTransformAndClipOfItsSave) {
    CairoCanvas canvas(100, 100);
    canvas.save();
    canvas.translate(50, 50);
    canvas.clipRect(0, 0, 5, 5);
    canvas.restore();
    canvas.drawRect(fillStyle(), 0, 0, 10, 10);
    EXPECT_EQ(paintedExtent(canvas.pixels()), (Extent{0, 0, 10, 10}));
}

TEST(CairoCanvasState, ClipRectKeepsPaintInsideAndClipsIntersect) {
    CairoCanvas canvas(100, 100);
    canvas.translate(10, 10);
    canvas.clipRect(0, 0, 50, 50);  // in the translated space
    canvas.clipRect(20, -100, 100, 200);
    canvas.drawRect(fillStyle(), -10, -10, 100, 100);
    EXPECT_EQ(paintedExtent(canvas.pixels()), (Extent{30, 10, 60, 60}));
}

TEST(CairoCanvasState, ARestoreWithoutASaveChangesNothing) {
    CairoCanvas canvas(100, 100);
    canvas.translate(20, 20);
    canvas.restore();
    canvas.drawRect(fillStyle(), 0, 0, 10, 10);
    EXPECT_EQ(paintedExtent(canvas.pixels()), (Extent{20, 20, 30, 30}));
}

TEST(CairoCanvasState, AFlatTransformDrawsNothingUntilItsStateIsRestored) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (Matrix flat : {Matrix{0, 0, 0, 1, 0, 0}, Matrix{1, 2, 2, 4, 0, 0}, Matrix{1, 0, 0, 1, nan, 0}}) {
        CairoCanvas canvas(100, 100);
        canvas.save();
        canvas.concat(flat);
        canvas.translate(1, 1);
        canvas.drawRect(fillStyle(), 0, 0, 10, 10);
        EXPECT_EQ(paintedExtent(canvas.pixels(), 1), Extent{});
        canvas.restore();
        canvas.drawRect(fillStyle(), 0, 0, 10, 10);
        EXPECT_EQ(paintedExtent(canvas.pixels()), (Extent{0, 0, 10, 10}));
    }
    CairoCanvas scaled(100, 100);
    scaled.scale(0, 1);
    scaled.drawRect(fillStyle(), 0, 0, 10, 10);
    EXPECT_EQ(paintedExtent(scaled.pixels(), 1), Extent{});
}

TEST(CanvasLayer, CompositesWhatWasDrawnInsideClippedToItsRectangle) {
    CairoCanvas canvas(40, 40);
    canvas.drawRect(fillStyle(kBlue), 0, 0, 40, 10);
    canvas.saveLayer(5, 5, 20, 20);
    canvas.translate(5, 0);  // ended by restoreLayer
    canvas.drawRect(fillStyle(), 0, 0, 40, 40);
    // Inside the layer, nothing shows until it is composited.
    EXPECT_EQ(pixelAt(canvas.pixels(), 10, 20), (Rgba{0, 0, 0, 0}));
    canvas.restoreLayer();
    const RgbaPicture picture = canvas.pixels();
    EXPECT_EQ(paintedExtent(picture), (Extent{0, 0, 40, 25}));
    EXPECT_EQ(pixelAt(picture, 10, 7), (Rgba{255, 0, 0, 255}));  // over the blue band
    EXPECT_EQ(pixelAt(picture, 2, 7), (Rgba{0, 0, 255, 255}));   // outside the layer
    EXPECT_EQ(pixelAt(picture, 30, 20), (Rgba{0, 0, 0, 0}));

    // The transform and clip are those from before the layer.
    canvas.drawRect(fillStyle(), 30, 30, 5, 5);
    EXPECT_EQ(pixelAt(canvas.pixels(), 32, 32), (Rgba{255, 0, 0, 255}));
}

TEST(CanvasLayer, SavesInsideEndWithItAndUnmatchedCallsAreIgnored) {
    CairoCanvas canvas(20, 20);
    canvas.restoreLayer();  // no layer: nothing happens
    canvas.save();
    canvas.translate(10, 0);
    canvas.saveLayer(0, 0, 20, 20);
    canvas.restore();  // cannot reach below the layer
    canvas.save();
    canvas.scale(2, 2);
    canvas.restoreLayer();
    canvas.drawRect(fillStyle(), 0, 0, 5, 5);  // still translated by the save before the layer
    EXPECT_EQ(paintedExtent(canvas.pixels()), (Extent{10, 0, 15, 5}));
    canvas.restore();
    canvas.drawRect(fillStyle(kBlue), 0, 10, 5, 5);
    EXPECT_EQ(pixelAt(canvas.pixels(), 2, 12), (Rgba{0, 0, 255, 255}));
}

}  // namespace
