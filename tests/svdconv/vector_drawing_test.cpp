// Drawing vector drawables: the animator's rectangle, the vector's scaling, and the walk through
// groups (with their matrices) to the paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "svg_parser.h"
#include "recording_canvas.h"
#include "svd_test_files.h"
#include "svg/svg_draw_context.h"
#include "vector/xml_animator.h"

namespace fs = std::filesystem;

namespace {

// Reads a drawable from text through the same parser that reads files.
std::unique_ptr<XMLAnimator> readAnimator(const std::string& text) {
    SVGParser parser;
    return parser.createXMLAnimator(text.data(), text.size());
}

// One drawable's root attributes, the rectangle it is drawn into, and the scale drawToRect must
// issue.
struct VectorScaleCase {
    const char* attributes;
    float width, height;       // drawing rectangle
    std::vector<float> scale;  // arguments of the scale call; empty: no scale call
};

// drawToRect saves, moves to the rectangle's corner, clips, scales if it has a size to scale from,
// then restores. Width 10 and height 20 in a 100 by 100 rectangle give scale (10, 5), one factor
// per axis; with both width and height given, they are used over the viewport: 12 by 12 into 48 by
// 96 gives (4, 8). With no size, or with only a width, no scale is called.
TEST(DrawableDrawing, ScalesTheDrawingIntoTheRectangle) {
    const VectorScaleCase cases[] = {
        {R"xml(android:viewportWidth="24" android:viewportHeight="24")xml", 48, 96, {2, 2}},
        {R"xml(android:viewportWidth="24" android:viewportHeight="24" android:width="10dp")xml", 48, 96, {2, 2}},
        {R"xml(android:width="10" android:height="20")xml", 100, 100, {10, 5}},
        {R"xml(android:viewportWidth="24" android:width="12" android:height="12")xml", 48, 96, {4, 8}},
        {"", 48, 96, {}},
        {R"xml(android:width="10")xml", 48, 96, {}},
    };
    for (const VectorScaleCase& c : cases) {
        SCOPED_TRACE(c.attributes);
        std::unique_ptr<XMLAnimator> animator =
            readAnimator(std::string(R"xml(<vector xmlns:android="http://schemas.android.com/apk/res/android" )xml") +
                         c.attributes + "/>");
        ASSERT_TRUE(animator && animator->getRoot());
        RecordingCanvas canvas;
        // The rectangle's corner is (3, 4) in every case.
        animator->drawToRect(&canvas, 3, 4, c.width, c.height);
        std::vector<std::string> expected{"save", "translate", "clipRect"};
        if (!c.scale.empty()) {
            expected.push_back("scale");
        }
        expected.push_back("restore");
        // Compared whole, so an extra or missing call anywhere fails the case.
        ASSERT_EQ(canvas.names(), expected);
        EXPECT_EQ(canvas.calls[1].args, (std::vector<float>{3, 4}));
        // The clip starts at (0, 0) because it follows the translate to the corner.
        EXPECT_EQ(canvas.calls[2].args, (std::vector<float>{0, 0, c.width, c.height}));
        if (!c.scale.empty()) {
            EXPECT_EQ(canvas.calls[3].args, c.scale);
        }
    }
}

// A group's rotation, pivot and translation become one matrix that is concatenated inside the
// group's own save and restore.
TEST(DrawableDrawing, GroupsConcatTheirMatrixAroundTheirPaths) {
    std::unique_ptr<XMLAnimator> animator = readAnimator(R"xml(
        <vector xmlns:android="http://schemas.android.com/apk/res/android"
                android:viewportWidth="24" android:viewportHeight="24">
          <group android:rotation="90" android:pivotX="2" android:translateX="3">
            <path android:pathData="M0 0 L5 5" android:fillColor="#f00" android:fillType="evenOdd"/>
          </group>
        </vector>)xml");
    ASSERT_TRUE(animator && animator->getRoot());
    RecordingCanvas canvas;
    // An empty id map: nothing in this drawing is looked up by id.
    const std::unordered_map<std::string, SVGElement*> ids;
    // The context gives a 48 by 48 viewport and 1 as its third argument.
    SVGDrawContext ctx(&canvas, ids, 1, 48, 48);
    animator->getRoot()->onDraw(ctx);
    // The vector's scale comes before the group's save, so it stays outside the group's restore.
    ASSERT_EQ(canvas.names(), (std::vector<std::string>{"scale", "save", "concat", "drawPath", "restore"}));
    // A quarter turn about (2, 0), then 3 to the right: (x, y) goes to (5 - y, x - 2).
    const std::vector<float>& m = canvas.calls[2].args;
    // With this matrix, (0, 0) goes to (5, -2): a quarter turn about (2, 0) takes it to (2, -2),
    // and the translation adds 3.
    const float expected[] = {0, 1, -1, 0, 5, -2};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(m[i], expected[i], 1e-6f) << "matrix entry " << i;
    }
    const tavix::gfx::Path* path = canvas.calls[3].path;
    ASSERT_NE(path, nullptr);
    // "M0 0 L5 5" gives two segments, and fillType "evenOdd" gives the even-odd rule.
    EXPECT_EQ(path->getSegments().size(), 2u);
    EXPECT_EQ(path->getFillRule(), tavix::gfx::Path::FillRule::EvenOdd);
    // The vector leaves the context's viewport alone.
    EXPECT_EQ(ctx.getViewportWidth(), 48.0f);
}

// Every corpus file that reads as a drawable must leave the canvas balanced: the first call a
// save, the last a restore, and as many saves as restores.
TEST(DrawableDrawingCorpus, EveryDrawableDrawsWithABalancedCanvas) {
    size_t files = 0;
    // A missing folder is passed over; the test skips only if neither folder yielded a drawable.
    for (const char* folder : {"avd", "vd"}) {
        const fs::path corpus = fs::path(CORPUS_DIR) / folder;
        if (!fs::is_directory(corpus)) {
            continue;
        }
        // One parser reads every file of a folder.
        SVGParser parser;
        for (const fs::path& path : corpusFiles(corpus, ".xml")) {
            SCOPED_TRACE(path.string());
            std::unique_ptr<XMLAnimator> animator = parser.createXMLAnimator(path.string());
            if (!animator) {
                continue;  // not a drawable (the corpus also holds other resource files)
            }
            ++files;
            RecordingCanvas canvas;
            animator->drawToRect(&canvas, 0, 0, 64, 64);
            const std::vector<std::string> names = canvas.names();
            // At least save, translate, clipRect and restore, the calls drawToRect makes even for
            // an empty drawable.
            ASSERT_GE(names.size(), 4u);
            EXPECT_EQ(names.front(), "save");
            EXPECT_EQ(names.back(), "restore");
            EXPECT_EQ(std::count(names.begin(), names.end(), "save"),
                      std::count(names.begin(), names.end(), "restore"));
        }
    }
    // Checked after the loop so the skip reports only when no drawable was found in either folder.
    if (files == 0) {
        GTEST_SKIP() << "no vector drawables under " << CORPUS_DIR;
    }
}

}  // namespace
