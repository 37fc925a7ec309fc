// Vector drawables painted through the Cairo canvas, checked by the colour at chosen points: the
// viewport mapping, fills and their alphas, group matrices, fill types, strokes and trims; and
// every corpus drawable that asks for a visible figure paints one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cairo_canvas.h"
#include "../svdconv/recording_canvas.h"
#include "../svdconv/svd_test_files.h"
#include "pixel_probes.h"
#include "svg_parser.h"
#include "vector/xml_animator.h"

namespace {

// Every drawing here is 10 x 10 viewport units painted on 100 x 100 pixels: one unit is 10 pixels.
constexpr int kSize = 100;

std::unique_ptr<XMLAnimator> parse(const std::string& body) {
    const std::string text = R"xml(<vector xmlns:android="http://schemas.android.com/apk/res/android"
        android:width="10dp" android:height="10dp" android:viewportWidth="10" android:viewportHeight="10">)xml" +
                             body + "</vector>";
    return SVGParser().createXMLAnimator(text.data(), text.size());
}

RgbaPicture paint(const XMLAnimator& animator) {
    CairoCanvas canvas(kSize, kSize);
    animator.drawToRect(&canvas, 0, 0, kSize, kSize);
    return canvas.pixels();
}

RgbaPicture paint(const std::string& body) {
    std::unique_ptr<XMLAnimator> animator = parse(body);
    if (!animator) {
        ADD_FAILURE() << "not a vector drawable: " << body;
        return RgbaPicture{};
    }
    return paint(*animator);
}

// A path element with the given attributes.
std::string path(const std::string& attributes) { return "<path " + attributes + "/>"; }

constexpr const char* kSquare = R"(android:pathData="M2 2 H8 V8 H2 Z")";

TEST(VectorPainting, FillsAPathInViewportUnits) {
    const RgbaPicture picture = paint(path(std::string(kSquare) + R"( android:fillColor="#ff0000")"));
    EXPECT_EQ(paintedExtent(picture), (Extent{20, 20, 80, 80}));
    EXPECT_EQ(pixelAt(picture, 50, 50), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(picture, 10, 10)[3], 0);
    // Without a fill colour a path is not filled.
    EXPECT_EQ(paintedExtent(paint(path(kSquare)), 1), Extent{});
}

TEST(VectorPainting, MultipliesTheColourAlphaWithTheFillAndStrokeAlphas) {
    struct Case {
        const char* attributes;
        int alpha;  // at the square's middle
    };
    const Case cases[] = {
        {R"(android:fillColor="#ff0000")", 255},
        {R"(android:fillColor="#80ff0000")", 128},
        {R"(android:fillColor="#ff0000" android:fillAlpha="0.5")", 128},
        {R"(android:fillColor="#80ff0000" android:fillAlpha="0.5")", 64},
        {R"(android:fillColor="#ff0000" android:fillAlpha="0")", 0},
        // A stroke wider than the square covers its middle.
        {R"(android:strokeColor="#ff0000" android:strokeWidth="20" android:strokeAlpha="0.25")", 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        const RgbaPicture picture = paint(path(std::string(kSquare) + " " + c.attributes));
        EXPECT_NEAR(pixelAt(picture, 50, 50)[3], c.alpha, 1);
    }
}

TEST(VectorPainting, GroupsScaleRotateAndTranslateAboutTheirPivot) {
    // A 4 x 2 bar at (4, 4) inside the groups; the extent where it lands, in pixels.
    const std::string bar = path(R"(android:pathData="M4 4 H8 V6 H4 Z" android:fillColor="#ff0000")");
    struct Case {
        const char* name;
        std::string body;
        Extent extent;
    };
    const Case cases[] = {
        {"no group", bar, {40, 40, 80, 60}},
        {"translation",
         R"(<group android:translateX="1" android:translateY="2">)" + bar + "</group>",
         {50, 60, 90, 80}},
        {"scale about the pivot",
         R"(<group android:scaleX="0.5" android:scaleY="2" android:pivotX="4" android:pivotY="5">)" + bar + "</group>",
         {40, 30, 60, 70}},
        {"scale about the origin", R"(<group android:scaleX="0.5">)" + bar + "</group>", {20, 40, 40, 60}},
        // Positive degrees turn clockwise on screen: the bar, pointing right, points down.
        {"rotation about the pivot",
         R"(<group android:rotation="90" android:pivotX="5" android:pivotY="5">)" + bar + "</group>",
         {40, 40, 60, 80}},
        // Scaled first, then turned: the halved length ends up vertical.
        {"scale then rotation",
         R"(<group android:rotation="90" android:scaleX="0.5" android:pivotX="5" android:pivotY="5">)" + bar +
             "</group>",
         {40, 45, 60, 65}},
        {"translation after rotation",
         R"(<group android:rotation="-90" android:pivotX="4" android:pivotY="4" android:translateX="1">)" + bar +
             "</group>",
         {50, 0, 70, 40}},
        // The inner group's matrix applies first.
        {"nested groups",
         R"(<group android:translateX="-2"><group android:rotation="90" android:pivotX="5" android:pivotY="5">)" + bar +
             "</group></group>",
         {20, 40, 40, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(paintedExtent(paint(c.body)), c.extent);
    }
}

TEST(VectorPainting, FillTypeDecidesWhetherAnInnerContourIsAHole) {
    // Two squares drawn in the same direction: a hole only with the even-odd rule.
    const std::string rings = R"(android:pathData="M1 1 H9 V9 H1 Z M3 3 H7 V7 H3 Z" android:fillColor="#ff0000")";
    struct Case {
        const char* fillType;
        bool hole;
    };
    const Case cases[] = {{"", false}, {"nonZero", false}, {"evenOdd", true}, {"evenodd", true}, {"nonzero", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fillType);
        const std::string type = *c.fillType ? std::string(" android:fillType=\"") + c.fillType + "\"" : "";
        const RgbaPicture picture = paint(path(rings + type));
        EXPECT_EQ(pixelAt(picture, 20, 50)[3], 255);
        EXPECT_EQ(pixelAt(picture, 50, 50)[3], c.hole ? 0 : 255);
    }
}

TEST(VectorPainting, StrokesWithTheirWidthCapsAndJoins) {
    const std::string line = R"(android:pathData="M2 5 H8" android:strokeColor="#0000ff")";
    struct Case {
        const char* attributes;
        Extent extent;
    };
    const Case cases[] = {
        {R"(android:strokeWidth="2")", {20, 40, 80, 60}},
        {R"(android:strokeWidth="2" android:strokeLineCap="square")", {10, 40, 90, 60}},
        {R"(android:strokeWidth="2" android:strokeLineCap="round")", {10, 40, 90, 60}},
        {R"(android:strokeWidth="0")", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        const RgbaPicture picture = paint(path(line + " " + c.attributes));
        EXPECT_EQ(paintedExtent(picture), c.extent);
    }
    // A round cap leaves the corner beyond the line's end clear; a square cap covers it.
    EXPECT_EQ(pixelAt(paint(path(line + R"( android:strokeWidth="2" android:strokeLineCap="round")")), 11, 41)[3], 0);
    EXPECT_EQ(pixelAt(paint(path(line + R"( android:strokeWidth="2" android:strokeLineCap="square")")), 11, 41)[3],
              255);

    // A sharp corner at (5, 2): its miter reaches 1.1 units above, past y = 1.3 where the probe
    // is, unless the join is beveled or rounded or the miter limit (2.24 needed) cuts it off.
    const std::string corner = R"(android:pathData="M2 8 L5 2 L8 8" android:strokeColor="#0000ff" )"
                               R"(android:strokeWidth="1")";
    struct JoinCase {
        const char* attributes;
        bool tipPainted;
    };
    const JoinCase joins[] = {
        {R"(android:strokeLineJoin="miter")", true},
        {R"(android:strokeLineJoin="miter" android:strokeMiterLimit="2")", false},
        {R"(android:strokeLineJoin="bevel")", false},
        {R"(android:strokeLineJoin="round")", false},
    };
    for (const JoinCase& c : joins) {
        SCOPED_TRACE(c.attributes);
        const RgbaPicture picture = paint(path(corner + " " + c.attributes));
        EXPECT_EQ(pixelAt(picture, 49, 13)[3] > 128, c.tipPainted);
        EXPECT_EQ(pixelAt(picture, 49, 22)[3], 255);  // the corner itself
    }
}

// Which tenths of a stroked line from (0, 5) to (10, 5) are painted, as "#" or ".".
std::string paintedTenths(const RgbaPicture& picture) {
    std::string tenths;
    for (int x = 5; x < kSize; x += 10) {
        tenths += pixelAt(picture, x, 50)[3] > 128 ? '#' : '.';
    }
    return tenths;
}

TEST(VectorPainting, TrimsKeepTheOffsetRangeOfTheLengthWrappingPastTheEnd) {
    const std::string line = R"(android:pathData="M0 5 H10" android:strokeColor="#0000ff" android:strokeWidth="2" )";
    struct Case {
        const char* trims;
        const char* tenths;
    };
    const Case cases[] = {
        {"", "##########"},
        {R"(android:trimPathStart="0.2" android:trimPathEnd="0.6")", "..####...."},
        {R"(android:trimPathEnd="0.5" android:trimPathOffset="0.3")", "...#####.."},
        {R"(android:trimPathStart="0.5" android:trimPathOffset="0.3")", "###.....##"},
        {R"(android:trimPathStart="0.6" android:trimPathEnd="0.2")", "##....####"},
        {R"(android:trimPathStart="0.25" android:trimPathEnd="1.25")", ".........."},
        {R"(android:trimPathStart="0.3" android:trimPathEnd="0.3")", ".........."},
        // Start 0 and end 1 keep everything, whatever the offset.
        {R"(android:trimPathOffset="0.5")", "##########"},
        // The start moved below 0 stays below 0 (the remainder keeps the sign) and is clamped to
        // the line's start.
        {R"(android:trimPathEnd="0.5" android:trimPathOffset="-0.2")", "###......."},
        {R"(android:trimPathStart="0.5" android:trimPathOffset="-0.2")", "...#####.."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trims);
        EXPECT_EQ(paintedTenths(paint(path(line + c.trims))), c.tenths);
    }
}

TEST(VectorPainting, TrimsMeasureTheClosingLineAndEveryContour) {
    // The square's sides run top, right, bottom, then left (the closing line); 6 units each.
    const std::string square = std::string(kSquare) + R"( android:strokeColor="#0000ff" android:strokeWidth="1" )";
    struct Case {
        const char* trims;
        bool top, right, bottom, left;
    };
    const Case cases[] = {
        {R"(android:trimPathEnd="0.5")", true, true, false, false},
        {R"(android:trimPathStart="0.75")", false, false, false, true},
        {R"(android:trimPathStart="0.5" android:trimPathEnd="0.75" android:trimPathOffset="0.5")",
         true,
         false,
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trims);
        const RgbaPicture picture = paint(path(square + c.trims));
        EXPECT_EQ(pixelAt(picture, 50, 20)[3] > 128, c.top);
        EXPECT_EQ(pixelAt(picture, 80, 50)[3] > 128, c.right);
        EXPECT_EQ(pixelAt(picture, 50, 80)[3] > 128, c.bottom);
        EXPECT_EQ(pixelAt(picture, 20, 50)[3] > 128, c.left);
    }
    // Two lines of 10 units in one path: the first half of the length is the first line.
    const RgbaPicture two =
        paint(path(R"(android:pathData="M0 2 H10 M0 8 H10" android:strokeColor="#0000ff" android:strokeWidth="1" )"
                   R"(android:trimPathStart="0.25" android:trimPathEnd="0.75")"));
    EXPECT_EQ(pixelAt(two, 25, 20)[3], 0);
    EXPECT_EQ(pixelAt(two, 75, 20)[3], 255);
    EXPECT_EQ(pixelAt(two, 25, 80)[3], 255);
    EXPECT_EQ(pixelAt(two, 75, 80)[3], 0);
}

TEST(VectorPainting, ADrawingFollowsAttributesSetAfterItWasPainted) {
    std::unique_ptr<XMLAnimator> animator = parse(
        R"(<group android:name="g"><path android:name="p" android:pathData="M0 5 H10" android:strokeColor="#0000ff" )"
        R"(android:strokeWidth="2"/></group>)");
    ASSERT_TRUE(animator);
    EXPECT_EQ(paintedTenths(paint(*animator)), "##########");
    ASSERT_TRUE(animator->setAttributeById("p", "android:trimPathEnd", "0.4"));
    EXPECT_EQ(paintedTenths(paint(*animator)), "####......");
    ASSERT_TRUE(animator->setAttributeById("p", "android:pathData", "M5 5 H10"));
    EXPECT_EQ(paintedTenths(paint(*animator)), ".....##...");
    ASSERT_TRUE(animator->setAttributeById("g", "android:translateX", "-5"));
    EXPECT_EQ(paintedTenths(paint(*animator)), "##........");
}

}  // namespace

// Whether a recorded drawing pass asks for a visible figure on the picture: a path painted with a
// colour that is not fully transparent (a stroke also needs a width) whose box, with half the
// stroke around it, lands on the picture under the transform the calls before it set up and
// covers at least a pixel each way.
bool asksForPaint(const RecordingCanvas& canvas) {
    using tavix::gfx::Matrix;
    // x' = a*x + c*y + e, y' = b*x + d*y + f: `m` applied first, then `current`.
    auto times = [](const Matrix& current, const Matrix& m) {
        return Matrix{current.a * m.a + current.c * m.b,
                      current.b * m.a + current.d * m.b,
                      current.a * m.c + current.c * m.d,
                      current.b * m.c + current.d * m.d,
                      current.a * m.e + current.c * m.f + current.e,
                      current.b * m.e + current.d * m.f + current.f};
    };
    std::vector<Matrix> stack{Matrix{}};
    for (const RecordingCanvas::Call& call : canvas.calls) {
        const std::vector<float>& v = call.args;
        if (call.name == "save") {
            stack.push_back(stack.back());
        } else if (call.name == "restore") {
            stack.pop_back();
        } else if (call.name == "translate") {
            stack.back() = times(stack.back(), Matrix{1, 0, 0, 1, v[0], v[1]});
        } else if (call.name == "scale") {
            stack.back() = times(stack.back(), Matrix{v[0], 0, 0, v[1], 0, 0});
        } else if (call.name == "concat") {
            stack.back() = times(stack.back(), Matrix{v[0], v[1], v[2], v[3], v[4], v[5]});
        } else if (call.name == "drawPath") {
            const tavix::gfx::Style& style = *call.style;
            const bool stroke = style.getPaint() == tavix::gfx::Style::Paint::Stroke;
            if (style.getColor().alpha * style.getAlpha() == 0 || (stroke && !(style.getStrokeWidth() > 0))) {
                continue;
            }
            const tavix::gfx::Path::Bounds box = call.path->getBounds();
            const float margin = stroke ? style.getStrokeWidth() / 2 : 0;
            if (stroke ? box.width + box.height == 0 : box.width * box.height == 0) {
                continue;
            }
            float left = kSize, top = kSize, right = 0, bottom = 0;
            for (float x : {box.left - margin, box.left + box.width + margin}) {
                for (float y : {box.top - margin, box.top + box.height + margin}) {
                    const Matrix& m = stack.back();
                    left = std::min(left, m.a * x + m.c * y + m.e);
                    right = std::max(right, m.a * x + m.c * y + m.e);
                    top = std::min(top, m.b * x + m.d * y + m.f);
                    bottom = std::max(bottom, m.b * x + m.d * y + m.f);
                }
            }
            // At least a pixel each way: a sliver of a figure may leave no pixel painted.
            if (left < kSize && right > 0 && top < kSize && bottom > 0 && right - left >= 1 && bottom - top >= 1) {
                return true;
            }
        }
    }
    return false;
}

TEST(VectorPaintingCorpus, EveryDrawableThatAsksForPaintPaintsSomething) {
    size_t painted = 0;
    for (const char* folder : {"vd", "avd"}) {
        const std::filesystem::path corpus = std::filesystem::path(CORPUS_DIR) / folder;
        if (!std::filesystem::is_directory(corpus)) {
            continue;
        }
        for (const std::filesystem::path& file : corpusFiles(corpus, ".xml")) {
            SCOPED_TRACE(file.string());
            std::unique_ptr<XMLAnimator> animator = SVGParser().createXMLAnimator(file.string());
            if (!animator) {
                continue;  // not a drawable
            }
            RecordingCanvas recording;
            animator->drawToRect(&recording, 0, 0, kSize, kSize);
            if (!asksForPaint(recording)) {
                continue;
            }
            ++painted;
            EXPECT_FALSE(paintedExtent(paint(*animator), 1) == Extent{});
        }
    }
    if (painted == 0) {
        GTEST_SKIP() << "no vector drawables under " << CORPUS_DIR;
    }
}
