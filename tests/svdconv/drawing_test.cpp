// Drawing documents onto a canvas: the call sequence, the viewport mapping of the root, fill and
// stroke preparation, bounding boxes, shape painting and path bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "gfx/path.h"
#include "gfx/style.h"
#include "svg_parser.h"
#include "recording_canvas.h"
#include "svd_test_files.h"
#include "svg/svg_circle.h"
#include "svg/svg_draw_context.h"
#include "svg/svg_ellipse.h"
#include "svg/svg_line.h"
#include "svg/svg_path.h"
#include "svg/svg_polygon.h"
#include "svg/svg_rect.h"
#include "svg/svg_svg.h"
#include "svg_test_document.h"

namespace fs = std::filesystem;

namespace {

using Ids = std::unordered_map<std::string, SVGElement*>;

// Colours are compared channel by channel. Parsing "red" should give kRed, and "#00f" or "blue"
// should give kBlue, as the fill and stroke checks below expect.
const SVGColor kRed{255, 0, 0, 255};
const SVGColor kBlue{0, 0, 255, 255};

// A context on `canvas` (may be null) whose preparation writes into fresh paint styles.
std::unique_ptr<SVGDrawContext> paintingContext(tavix::gfx::Canvas* canvas, const Ids& ids, float width, float height) {
    // The third argument is the pixels-per-inch factor; ShapeBounding passes 96 for that. Here 1
    // keeps absolute units equal to user units.
    auto ctx = std::make_unique<SVGDrawContext>(canvas, ids, 1.0f, width, height);
    // Fresh styles per context, so that no case sees colours, shaders or alphas left by another.
    // With null styles, as WithoutStylesOnlyTheFlagsAreDecided shows, preparation only decides the
    // fill and stroke flags.
    ctx->setPaintStyles(std::make_shared<tavix::gfx::Style>(), std::make_shared<tavix::gfx::Style>());
    return ctx;
}

// A zero width, a zero height, or both makes drawToRectDirectly return before its first canvas
// call, so not even the opening save is recorded.
TEST(DrawToRect, EmptyRectangleTouchesNothing) {
    std::unique_ptr<SVGDOM> dom = readSVG(R"svg(<svg width="10" height="10"><rect width="5" height="5"/></svg>)svg");
    for (const auto& [width, height] : std::vector<std::pair<float, float>>{{0, 10}, {10, 0}, {0, 0}}) {
        RecordingCanvas canvas;
        // The origin (1, 2) is non-zero, so only the zero size can explain the empty recording.
        dom->drawToRectDirectly(&canvas, 1, 2, width, height, nullptr);
        EXPECT_TRUE(canvas.calls.empty()) << width << " by " << height;
    }
}

// Expected trace: translate to the rectangle origin (5, 6), then clip to 48 by 96 in that space.
// The root then maps its 24 by 24 view box with the smaller ratio, min(48/24, 96/24) = 2, with no
// centring offset. Last comes the one closing restore.
TEST(DrawToRect, SavesPlacesClipsMapsAndRestores) {
    std::unique_ptr<SVGDOM> dom = readSVG(
        R"svg(<svg viewBox="0 0 24 24"><rect width="10" height="10" fill="red"/><g><circle r="3"/></g></svg>)svg");
    RecordingCanvas canvas;
    const tavix::gfx::Style host;
    // A host style is passed, yet it adds no canvas call of its own to the sequence checked below.
    dom->drawToRectDirectly(&canvas, 5, 6, 48, 96, &host);
    // The group has no transform of its own, so its circle draws without a save of its own.
    ASSERT_EQ(canvas.names(),
              (std::vector<std::string>{
                  "save", "translate", "clipRect", "scale", "translate", "drawRect", "drawCircle", "restore"}));
    // The second call moves to the rectangle origin; later calls work relative to it.
    EXPECT_EQ(canvas.calls[1].args, (std::vector<float>{5, 6}));
    // The clip is in the translated space, so it starts at 0, 0 and takes the rectangle's full
    // size.
    EXPECT_EQ(canvas.calls[2].args, (std::vector<float>{0, 0, 48, 96}));
    // 48/24 = 2 and 96/24 = 4; the smaller ratio is used on both axes, keeping the aspect.
    EXPECT_EQ(canvas.calls[3].args, (std::vector<float>{2, 2}));
    // The second translate is the negated view-box origin, here 0, 0.
    EXPECT_EQ(canvas.calls[4].args, (std::vector<float>{0, 0}));

    // A document without a root still keeps the canvas balanced.
    SVGDOM empty(nullptr, {});
    RecordingCanvas other;
    empty.drawToRectDirectly(&other, 0, 0, 10, 10, nullptr);
    // Only the outer save, placement, clip and restore remain, so callers can rely on a balanced
    // canvas.
    EXPECT_EQ(other.names(), (std::vector<std::string>{"save", "translate", "clipRect", "restore"}));
}

// One set of root "svg" attributes, the rectangle given to onDraw, and the canvas calls and
// viewport the mapping should leave. The scale is checked against the first call and the offset
// against the second.
struct ViewportCase {
    const char* attributes;
    float width, height;                  // drawing rectangle
    std::vector<std::string> calls;       // canvas calls of the mapping
    std::vector<float> scale, offset;     // arguments of scale and translate, when made
    float viewportWidth, viewportHeight;  // afterwards
    bool childrenDrawn;
};

// Cases traced: a view box maps with the smaller ratio and translates by its negated origin. For
// example, 10 20 40 10 into 100 by 100 gives min(2.5, 10) = 2.5 and -10, -20. Once there is a view
// box, width and height are ignored. Width and height alone scale each axis on its own: 100/10 and
// 100/20. A percentage width is taken of the rectangle: 50% of 100 gives 50, so the scale is 2.
// Without both lengths nothing is mapped.
TEST(SVGViewport, MapsTheRectangleOntoUserSpace) {
    const ViewportCase cases[] = {
        {R"svg(viewBox="0 0 24 24")svg", 48, 96, {"scale", "translate"}, {2, 2}, {0, 0}, 24, 24, true},
        {R"svg(viewBox="10 20 40 10")svg", 100, 100, {"scale", "translate"}, {2.5f, 2.5f}, {-10, -20}, 40, 10, true},
        {R"svg(width="10" height="20" viewBox="0 0 50 50")svg",
         100,
         100,
         {"scale", "translate"},
         {2, 2},
         {0, 0},
         50,
         50,
         true},
        {R"svg(width="10" height="20")svg", 100, 100, {"scale"}, {10, 5}, {}, 10, 20, true},
        {R"svg(width="50%" height="20")svg", 100, 100, {"scale"}, {2, 5}, {}, 50, 20, true},
        {"", 100, 80, {}, {}, {}, 100, 80, true},
        {R"svg(width="10")svg", 100, 80, {}, {}, {}, 100, 80, true},
        // An empty view box would need an infinite scale: nothing is drawn.
        {R"svg(viewBox="0 0 0 24")svg", 100, 80, {}, {}, {}, 100, 80, false},
    };
    for (const ViewportCase& c : cases) {
        SCOPED_TRACE(c.attributes);
        std::unique_ptr<SVGDOM> dom =
            readSVG(std::string("<svg ") + c.attributes + R"svg(><rect width="50%" height="50%"/></svg>)svg");
        RecordingCanvas canvas;
        const Ids ids;
        // onDraw is called on the root directly, so the outer save, translate and clip of
        // drawToRectDirectly are absent and only mapping calls appear.
        SVGDrawContext ctx(&canvas, ids, 1, c.width, c.height);
        dom->getRoot()->onDraw(ctx);
        // When the children draw, their single drawRect follows the mapping calls.
        std::vector<std::string> calls = c.calls;
        if (c.childrenDrawn) {
            calls.push_back("drawRect");
        }
        EXPECT_EQ(canvas.names(), calls);
        if (!c.scale.empty()) {
            EXPECT_EQ(canvas.calls[0].args, c.scale);
        }
        if (!c.offset.empty()) {
            EXPECT_EQ(canvas.calls[1].args, c.offset);
        }
        // After drawing, the context's viewport is the view-box size, the given width and height,
        // or the rectangle unchanged.
        EXPECT_EQ(ctx.getViewportWidth(), c.viewportWidth);
        EXPECT_EQ(ctx.getViewportHeight(), c.viewportHeight);
        // The child was prepared against the new viewport.
        const float right = c.childrenDrawn ? c.viewportWidth / 2 : 0;
        const float bottom = c.childrenDrawn ? c.viewportHeight / 2 : 0;
        EXPECT_EQ(ctx.getBoundingBox()[1].x, right);
        EXPECT_EQ(ctx.getBoundingBox()[1].y, bottom);
    }
}

// Attributes on one rectangle, the alpha already set on the context, and the flags and alphas the
// preparation should produce.
struct PaintCase {
    const char* attributes;
    float hostAlpha;
    bool hasFill, hasStroke;
    float fillAlpha, strokeAlpha;
};

// Alphas multiply. In the last case fill alpha is 1 (fill-opacity) × 0.5 (opacity) × 0.5 (host) =
// 0.25, and stroke alpha is 0.4 × 0.5 × 0.5 = 0.1. Where there is no stroke, its style keeps alpha
// 1, so opacity does not reach it.
TEST(PaintPreparation, FlagsAndAlphas) {
    const PaintCase cases[] = {
        {R"svg(fill="none" stroke="none")svg", 1, false, false, 1, 1},
        {"", 1, true, false, 1, 1},  // initial values: black fill, no stroke
        {R"svg(fill-opacity="0.5" opacity="0.5")svg", 1, true, false, 0.25f, 1},
        {R"svg(fill-opacity="0.5")svg", 0.5f, true, false, 0.25f, 1},
        {R"svg(stroke="red" stroke-opacity="0.4" opacity="0.5")svg", 0.5f, true, true, 0.25f, 0.1f},
    };
    for (const PaintCase& c : cases) {
        SCOPED_TRACE(c.attributes);
        std::unique_ptr<SVGDOM> dom = readSVG(std::string(R"svg(<svg><rect id="r" )svg") + c.attributes + "/></svg>");
        const Ids ids;
        std::unique_ptr<SVGDrawContext> ctx = paintingContext(nullptr, ids, 100, 100);
        // The host alpha is applied before preparation; both preparations multiply into it.
        ctx->setAlpha(c.hostAlpha);
        // Preparation reads the parsed style of the element; no drawing takes place.
        const SVGStyleProperties& style = elementById<SVGRect>(*dom, "r").style;
        ctx->prepareFill(style);
        ctx->prepareStroke(style);
        EXPECT_EQ(ctx->hasFill(), c.hasFill);
        EXPECT_EQ(ctx->hasStroke(), c.hasStroke);
        EXPECT_FLOAT_EQ(ctx->getFillStyle()->getAlpha(), c.fillAlpha);
        EXPECT_FLOAT_EQ(ctx->getStrokeStyle()->getAlpha(), c.strokeAlpha);
    }
}

// Each stroke attribute is carried over to the stroke style, and the percentage width is resolved
// against the 100 by 100 viewport.
TEST(PaintPreparation, StrokePropertiesAndColours) {
    std::unique_ptr<SVGDOM> dom = readSVG(
        R"svg(<svg><rect id="r" fill="#00f" stroke="red" stroke-width="10%" stroke-linecap="round"
            stroke-linejoin="bevel" stroke-miterlimit="8"/></svg>)svg");
    const Ids ids;
    std::unique_ptr<SVGDrawContext> ctx = paintingContext(nullptr, ids, 100, 100);
    const SVGStyleProperties& style = elementById<SVGRect>(*dom, "r").style;
    ctx->prepareFill(style);
    ctx->prepareStroke(style);
    // "#00f" is three-digit shorthand and expands to full blue.
    EXPECT_EQ(ctx->getFillStyle()->getColor(), kBlue);
    const tavix::gfx::Style& stroke = *ctx->getStrokeStyle();
    EXPECT_EQ(stroke.getColor(), kRed);
    // 10% in the direction other: of the diagonal over the square root of 2, here 100.
    EXPECT_NEAR(stroke.getStrokeWidth(), 10.0f, 1e-4);
    EXPECT_EQ(stroke.getStrokeCap(), tavix::gfx::Style::StrokeCap::Round);
    EXPECT_EQ(stroke.getStrokeJoin(), tavix::gfx::Style::StrokeJoin::Bevel);
    EXPECT_EQ(stroke.getMiterLimit(), 8.0f);
}

// With no styles, preparation still reports whether the element fills and strokes, and it writes
// nowhere.
TEST(PaintPreparation, WithoutStylesOnlyTheFlagsAreDecided) {
    std::unique_ptr<SVGDOM> dom = readSVG(R"svg(<svg><rect id="r" fill="red" stroke="blue"/></svg>)svg");
    const Ids ids;
    SVGDrawContext ctx(nullptr, ids, 1, 100, 100);
    // The context's own styles fill and stroke.
    EXPECT_EQ(ctx.getFillStyle()->getPaint(), tavix::gfx::Style::Paint::Fill);
    EXPECT_EQ(ctx.getStrokeStyle()->getPaint(), tavix::gfx::Style::Paint::Stroke);
    // Both styles are dropped; the getters then return null rather than the context's own styles.
    ctx.setPaintStyles(nullptr, nullptr);
    const SVGStyleProperties& style = elementById<SVGRect>(*dom, "r").style;
    ctx.prepareFill(style);
    ctx.prepareStroke(style);
    EXPECT_TRUE(ctx.hasFill());
    EXPECT_TRUE(ctx.hasStroke());
    EXPECT_EQ(ctx.getFillStyle(), nullptr);
    EXPECT_EQ(ctx.getStrokeStyle(), nullptr);
}

// Paint references resolve only through the id map given to the context. An url target paints only
// if it is a gradient with stops. "currentColor" takes the inherited "color", blue from the root.
TEST(PaintPreparation, ReferencesPaintThroughGradientsOrCurrentColourOnly) {
    std::unique_ptr<SVGDOM> dom = readSVG(R"svg(<svg color="#00f">
        <linearGradient id="g"><stop offset="0" stop-color="red"/></linearGradient>
        <linearGradient id="none"/>
        <rect id="r" width="4" height="4" fill="url(#g)" stroke="url(#missing)"/>
        <rect id="s" width="4" height="4" fill="url(#s)" stroke="currentColor"/>
        <rect id="t" width="4" height="4" fill="url(#none)" stroke="url(#g)" color="red"/>
        <rect id="u" width="4" height="4" fill="currentcolor" stroke="#currentColor"/>
    </svg>)svg");
    // The context looks up url targets in this map, not in the document, so each referenced id
    // must be entered here.
    Ids ids;
    for (const char* id : {"g", "none", "r", "s", "t", "u"}) {
        ids[id] = dom->findElementById(id);
    }
    struct Case {
        const char* id;
        bool fill, fillShader;
        bool stroke, strokeShader;
        SVGColor strokeColor;
    };
    // An empty colour is expected where a gradient shader paints the stroke.
    const Case cases[] = {
        {"r", true, true, false, false, {}},      // a missing element paints nothing
        {"s", false, false, true, false, kBlue},  // the shape itself is no gradient; "color" inherited
        {"t", false, false, true, true, {}},      // a gradient without stops paints nothing
        {"u", false, false, false, false, {}},    // the word is case-sensitive, and no fragment
    };
    // One context serves all cases. Each preparation decides its flag again, so a case cannot
    // inherit the previous one's result.
    std::unique_ptr<SVGDrawContext> ctx = paintingContext(nullptr, ids, 100, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SVGRect& rect = elementById<SVGRect>(*dom, c.id);
        rect.onPrepareFill(*ctx);
        rect.onPrepareStroke(*ctx);
        EXPECT_EQ(ctx->hasFill(), c.fill);
        EXPECT_EQ(ctx->hasStroke(), c.stroke);
        if (c.fill) {
            EXPECT_EQ(ctx->getFillStyle()->getShader() != nullptr, c.fillShader);
        }
        if (c.stroke) {
            EXPECT_EQ(ctx->getStrokeStyle()->getShader() != nullptr, c.strokeShader);
            EXPECT_EQ(ctx->getStrokeStyle()->getColor(), c.strokeColor);
        }
    }

    // A full draw agrees with the flags: "r" fills, and "s" and "t" stroke, one drawRect each. "u"
    // and both gradients draw nothing, and with no size or view box no mapping calls appear.
    RecordingCanvas canvas;
    dom->drawToRectDirectly(&canvas, 0, 0, 10, 10, nullptr);
    EXPECT_EQ(
        canvas.names(),
        (std::vector<std::string>{"save", "translate", "clipRect", "drawRect", "drawRect", "drawRect", "restore"}));
}

// "first" sets a shader, half fill opacity, width 3, round cap and join, and miter limit 9. After
// "second" the context's own styles must be back at the initial values: no shader, alpha 1, width
// 1, butt cap, miter join, limit 4, and the new colours.
TEST(PaintPreparation, EachPreparationStartsFromACleanStyle) {
    std::unique_ptr<SVGDOM> dom = readSVG(R"svg(<svg>
        <linearGradient id="g"><stop offset="0" stop-color="red"/><stop offset="1"/></linearGradient>
        <rect id="first" width="4" height="4" fill="url(#g)" fill-opacity="0.5" stroke="url(#g)"
            stroke-width="3" stroke-linecap="round" stroke-linejoin="round" stroke-miterlimit="9"/>
        <rect id="second" width="4" height="4" fill="#0f0" stroke="red"/>
        <rect id="thin" width="4" height="4" stroke="red" stroke-width="0"/>
        <rect id="negative" width="4" height="4" stroke="red" stroke-width="-1"/>
    </svg>)svg");
    // Only the gradient is mapped, which is all the url references here need.
    Ids ids{{"g", dom->findElementById("g")}};
    // No setPaintStyles call: the context's own styles are the ones reset and checked.
    SVGDrawContext ctx(nullptr, ids, 1, 100, 100);
    for (const char* id : {"first", "second"}) {
        SVGRect& rect = elementById<SVGRect>(*dom, id);
        rect.onPrepareFill(ctx);
        rect.onPrepareStroke(ctx);
    }
    const tavix::gfx::Style& fill = *ctx.getFillStyle();
    EXPECT_EQ(fill.getShader(), nullptr);
    EXPECT_EQ(fill.getColor(), (SVGColor{0, 255, 0, 255}));
    EXPECT_EQ(fill.getAlpha(), 1.0f);
    const tavix::gfx::Style& stroke = *ctx.getStrokeStyle();
    EXPECT_EQ(stroke.getPaint(), tavix::gfx::Style::Paint::Stroke);
    EXPECT_EQ(stroke.getShader(), nullptr);
    EXPECT_EQ(stroke.getColor(), kRed);
    EXPECT_EQ(stroke.getStrokeWidth(), 1.0f);
    EXPECT_EQ(stroke.getStrokeCap(), tavix::gfx::Style::StrokeCap::Butt);
    EXPECT_EQ(stroke.getStrokeJoin(), tavix::gfx::Style::StrokeJoin::Miter);
    EXPECT_EQ(stroke.getMiterLimit(), 4.0f);

    // A stroke width of 0 or less strokes nothing.
    for (const char* id : {"thin", "negative"}) {
        // Widths of 0 and -1 both clear the stroke flag, even though the colour is valid.
        elementById<SVGRect>(*dom, id).onPrepareStroke(ctx);
        EXPECT_FALSE(ctx.hasStroke()) << id;
    }
}

// The boxes come from resolved lengths. Example: circle "c" has cx 50% of 100 = 50, cy 20% of 50 =
// 10 and r 5, giving 45, 5 to 55, 15. Rect "r" has x 10% of 100 = 10, y -5, width 20 and height
// 50% of 50 = 25, giving 10, -5 to 30, 20.
TEST(ShapeBounding, BoxesFromResolvedLengths) {
    // 100 by 50 viewport, 96 pixels per inch: percentages of the width, the height, or the
    // diagonal over sqrt(2).
    const Ids ids;
    // 96 pixels per inch makes rx="1in" resolve to 96.
    const SVGDrawContext ctx(nullptr, ids, 96.0f, 100.0f, 50.0f);
    std::unique_ptr<SVGDOM> dom = readSVG(R"svg(<svg>
        <circle id="c" cx="50%" cy="20%" r="5"/><circle id="dot" cx="50%" cy="20%" r="none"/>
        <ellipse id="e" cx="10" cy="20" rx="1in" ry="10%"/>
        <line id="l" x1="10" y1="10" x2="0" y2="0"/>
        <rect id="r" x="10%" y="-5" width="20" height="50%"/>
        <path id="p" d="M10 10 L20 20"/>
    </svg>)svg");
    // sqrt(100² + 50²) / sqrt(2) ≈ 79.06, so ry="10%" on the ellipse resolves to about 7.906.
    const float diagonalTenth = std::sqrt(100.0f * 100.0f + 50.0f * 50.0f) / std::sqrt(2.0f) / 10.0f;
    struct BoxCase {
        const char* id;
        float left, top, right, bottom;
    };
    const BoxCase cases[] = {
        {"c", 45, 5, 55, 15},
        {"dot", 50, 10, 50, 10},  // a radius without a number collapses to the centre
        {"e", 10 - 96, 20 - diagonalTenth, 10 + 96, 20 + diagonalTenth},
        {"l", 10, 10, 0, 0},  // the end points as given, not ordered
        {"r", 10, -5, 30, 20},
        {"p", 0, 0, 0, 0},  // the framework path is not built yet: an empty box, never a fault
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.id);
        // The bounds are computed from the element alone through a const context. Preparation is
        // not needed for them.
        const SVGBoundingBox box = elementById<SVGGraphics>(*dom, c.id).onGetBounding(ctx);
        EXPECT_NEAR(box[0].x, c.left, 1e-4);
        EXPECT_NEAR(box[0].y, c.top, 1e-4);
        EXPECT_NEAR(box[1].x, c.right, 1e-4);
        EXPECT_NEAR(box[1].y, c.bottom, 1e-4);
    }

    // With a framework path the box is the path's bounds.
    SVGPath& path = elementById<SVGPath>(*dom, "p");
    // A hand-built framework path: the box then comes from the path's bounds, here the min and max
    // of the points (-3, 4) and (7, -2).
    path.path = std::make_shared<tavix::gfx::Path>();
    path.path->moveTo(-3, 4);
    path.path->lineTo(7, -2);
    const SVGBoundingBox box = path.onGetBounding(ctx);
    EXPECT_EQ(box[0].x, -3.0f);
    EXPECT_EQ(box[0].y, -2.0f);
    EXPECT_EQ(box[1].x, 7.0f);
    EXPECT_EQ(box[1].y, 4.0f);
}

// Percentages and numbers here are measured from the current box's left and top, not from zero.
// 50% of the width 20 gives 10 + 10 = 20; 25% of the height 40 gives 20 + 10 = 30; the number 3
// gives 10 + 3 = 13.
TEST(BoundingBoxes, CurrentBoxMeasuresAndTotalBoundsGrow) {
    const Ids ids;
    SVGDrawContext ctx(nullptr, ids, 1, 100, 100);
    // The first box goes from (10, 20) to (30, 60).
    ctx.addBoundingBox({{{10, 20}, {30, 60}}});
    EXPECT_EQ(ctx.getBoundHorizontalDimension({50, SVGLength::Percent}), 20.0f);
    EXPECT_EQ(ctx.getBoundVerticalDimension({25, SVGLength::Percent}), 30.0f);
    EXPECT_EQ(ctx.getBoundHorizontalDimension({3, SVGLength::Number}), 13.0f);
    EXPECT_EQ(ctx.getTotalBounds(), (std::array<float, 4>{0, 0, 30, 60}));  // the origin stays inside
    // A new box replaces the current one, while the total bounds only grow: the left edge moves to
    // -5 and the rest stays.
    ctx.addBoundingBox({{{-5, 5}, {0, 10}}});
    EXPECT_EQ(ctx.getBoundingBox()[0].x, -5.0f);
    EXPECT_EQ(ctx.getTotalBounds(), (std::array<float, 4>{-5, 0, 30, 60}));
}

// One shape's markup, the canvas call it should make, and that call's arguments.
struct ShapePaintCase {
    const char* markup;
    const char* call;
    std::vector<float> args;
};

// The root fills red and strokes blue. Each shape must draw twice with the same geometry: fill
// first, then stroke. Traced: cx 10% of 100 = 10; y2 50% = 50. An rx given alone also sets ry,
// giving a round rect with 1, 1. An explicit ry of 0 falls back to a plain rectangle.
TEST(ShapePainting, FillThenStrokeWithResolvedGeometry) {
    const ShapePaintCase cases[] = {
        {R"svg(<circle id="s" cx="10%" cy="20" r="5"/>)svg", "drawCircle", {10, 20, 5}},
        {R"svg(<ellipse id="s" cx="1" cy="2" rx="3" ry="4"/>)svg", "drawOval", {1, 2, 3, 4}},
        {R"svg(<line id="s" x1="1" y1="2" x2="3" y2="50%"/>)svg", "drawLine", {1, 2, 3, 50}},
        {R"svg(<rect id="s" x="1" y="2" width="3" height="4"/>)svg", "drawRect", {1, 2, 3, 4}},
        {R"svg(<rect id="s" x="1" y="2" width="3" height="4" rx="1"/>)svg", "drawRoundRect", {1, 2, 3, 4, 1, 1}},
        {R"svg(<rect id="s" x="1" y="2" width="3" height="4" rx="1" ry="0"/>)svg", "drawRect", {1, 2, 3, 4}},
    };
    for (const ShapePaintCase& c : cases) {
        SCOPED_TRACE(c.markup);
        std::unique_ptr<SVGDOM> dom =
            readSVG(std::string(R"svg(<svg fill="red" stroke="blue">)svg") + c.markup + "</svg>");
        RecordingCanvas canvas;
        const Ids ids;
        std::unique_ptr<SVGDrawContext> ctx = paintingContext(&canvas, ids, 100, 100);
        SVGGraphics& shape = elementById<SVGGraphics>(*dom, "s");
        shape.onPrepareFill(*ctx);
        shape.onPrepareStroke(*ctx);
        shape.onPaint(*ctx);
        // Exactly two calls: one for the fill and one for the stroke.
        ASSERT_EQ(canvas.calls.size(), 2u);
        for (const RecordingCanvas::Call& call : canvas.calls) {
            EXPECT_EQ(call.name, c.call);
            EXPECT_EQ(call.args, c.args);
        }
        // Order is checked through the recorded styles: the red fill first, the blue stroke
        // second.
        EXPECT_EQ(canvas.calls[0].style->getColor(), kRed);
        EXPECT_EQ(canvas.calls[1].style->getColor(), kBlue);
    }
}

// The path has fill none, so it strokes once. The polygon fills with the initial black and then
// strokes, giving three drawPath calls.
TEST(ShapePainting, OutlinesAreBuiltWhenFirstPreparedAndDroppedWhenReplaced) {
    std::unique_ptr<SVGDOM> dom = readSVG(R"svg(<svg stroke="blue">
        <path id="p" d="M0 0 L5 5" fill="none" fill-rule="evenodd"/><polygon id="q" points="0,0 1,1 2,0"/>
    </svg>)svg");
    RecordingCanvas canvas;
    const Ids ids;
    std::unique_ptr<SVGDrawContext> ctx = paintingContext(&canvas, ids, 100, 100);
    SVGPath& path = elementById<SVGPath>(*dom, "p");
    SVGPoly& polygon = elementById<SVGPoly>(*dom, "q");
    // Reading a document builds no framework path.
    EXPECT_EQ(path.path, nullptr);
    EXPECT_EQ(polygon.path, nullptr);
    for (SVGGraphics* shape : {static_cast<SVGGraphics*>(&path), static_cast<SVGGraphics*>(&polygon)}) {
        shape->onPrepareFill(*ctx);
        shape->onPrepareStroke(*ctx);
        shape->onPaint(*ctx);
    }
    // Preparation and painting have now built both framework paths.
    ASSERT_NE(path.path, nullptr);
    ASSERT_NE(polygon.path, nullptr);
    // The path has a move and one line; the polygon closes its two lines.
    EXPECT_EQ(path.path->getSegments().size(), 2u);
    EXPECT_EQ(polygon.path->getSegments().size(), 4u);  // move, two lines, close
    // The path strokes only; the polygon fills with the initial black, then strokes.
    ASSERT_EQ(canvas.names(), (std::vector<std::string>{"drawPath", "drawPath", "drawPath"}));
    // The canvas receives the element's own framework path, not a copy built for the call.
    EXPECT_EQ(canvas.calls[0].path, path.path.get());
    EXPECT_EQ(canvas.calls[0].style->getColor(), kBlue);
    EXPECT_EQ(canvas.calls[1].style->getColor(), (SVGColor{0, 0, 0, 255}));
    // fill-rule="evenodd" is passed on to the built path.
    EXPECT_EQ(path.path->getFillRule(), tavix::gfx::Path::FillRule::EvenOdd);
    // Prepared again, the box comes from the path built before.
    EXPECT_EQ(ctx->getBoundingBox()[1].x, 2.0f);

    // New data drops the path; the next preparation builds it from the new commands.
    path.setAttribute("d", "M1 1 H9");
    // Setting "d" drops the built path at once, before any drawing.
    EXPECT_EQ(path.path, nullptr);
    path.onPrepareFill(*ctx);
    ASSERT_NE(path.path, nullptr);
    // "M1 1 H9" runs to x = 9, so the rebuilt path gives the box's right edge.
    EXPECT_EQ(ctx->getBoundingBox()[1].x, 9.0f);
    // "points" behaves like "d" and drops the polygon's path too.
    polygon.setAttribute("points", "7 7 8 8");
    EXPECT_EQ(polygon.path, nullptr);
}

// The defs content and the gradient draw nothing. The group's transform wraps its children in a
// save and concat. The circle's own transform nests another save and concat around it. The line's
// stroke width is 0, so only its fill call remains.
TEST(ElementDrawing, TransformsWrapShapesAndGroupsAndDefinitionsDrawNothing) {
    std::unique_ptr<SVGDOM> dom = readSVG(R"svg(<svg>
        <defs><rect width="1" height="1"/></defs>
        <linearGradient id="g"><stop offset="0"/></linearGradient>
        <g transform="translate(1 2)"><rect width="3" height="3"/>
            <circle r="1" transform="scale(2)"/><line x2="3" stroke="red" stroke-width="0"/></g>
    </svg>)svg");
    RecordingCanvas canvas;
    const Ids ids;
    SVGDrawContext ctx(&canvas, ids, 1, 10, 10);
    dom->getRoot()->onDraw(ctx);
    // The line is filled (a line has no inside: the canvas draws nothing for it) but not stroked.
    ASSERT_EQ(canvas.names(),
              (std::vector<std::string>{
                  "save", "concat", "drawRect", "save", "concat", "drawCircle", "restore", "drawLine", "restore"}));
    // The concat receives the six matrix numbers. translate(1 2) becomes 1, 0, 0, 1, 1, 2.
    EXPECT_EQ(canvas.calls[1].args, (std::vector<float>{1, 0, 0, 1, 1, 2}));
    // scale(2) becomes 2, 0, 0, 2, 0, 0.
    EXPECT_EQ(canvas.calls[4].args, (std::vector<float>{2, 0, 0, 2, 0, 0}));
}

// The bitmap path records exactly the direct pass inside one saveLayer and restoreLayer. The layer
// covers the target rectangle 3, 4, 20, 20.
TEST(DrawToRect, InBitmapDrawsTheSamePassInsideALayer) {
    std::unique_ptr<SVGDOM> dom = readSVG(R"svg(<svg viewBox="0 0 10 10"><rect width="5" height="5"/></svg>)svg");
    RecordingCanvas direct;
    dom->drawToRectDirectly(&direct, 3, 4, 20, 20, nullptr);
    RecordingCanvas layered;
    dom->drawToRectInBitmap(&layered, 3, 4, 20, 20, nullptr);
    std::vector<std::string> expected = direct.names();
    expected.insert(expected.begin(), "saveLayer");
    expected.push_back("restoreLayer");
    EXPECT_EQ(layered.names(), expected);
    EXPECT_EQ(layered.calls[0].args, (std::vector<float>{3, 4, 20, 20}));

    RecordingCanvas empty;
    // A zero width skips the layer as well: no call at all.
    dom->drawToRectInBitmap(&empty, 3, 4, 0, 20, nullptr);
    EXPECT_TRUE(empty.calls.empty());
}

// Every corpus file must load and draw with matched save and restore counts. The test is skipped
// when the corpus directory is absent, and it fails if the directory holds no ".svg" file.
TEST(DrawingCorpus, EveryDocumentDrawsWithABalancedCanvas) {
    const fs::path corpus = fs::path(CORPUS_DIR) / "svg";
    if (!fs::is_directory(corpus)) {
        GTEST_SKIP() << "no SVG corpus at " << corpus;
    }
    SVGParser parser;
    size_t files = 0;
    for (const fs::path& path : corpusFiles(corpus, ".svg")) {
        ++files;
        SCOPED_TRACE(path.string());
        std::unique_ptr<SVGDOM> dom = parser.createSVGDOM(path.string());
        ASSERT_TRUE(dom);
        RecordingCanvas canvas;
        dom->drawToRectDirectly(&canvas, 0, 0, 64, 64, nullptr);
        std::vector<std::string> names = canvas.names();
        // At least the outer save, translate, clipRect and restore are always recorded.
        ASSERT_GE(names.size(), 4u);
        EXPECT_EQ(names.front(), "save");
        EXPECT_EQ(names.back(), "restore");
        // Equal counts catch any element that saves without restoring.
        EXPECT_EQ(std::count(names.begin(), names.end(), "save"), std::count(names.begin(), names.end(), "restore"));
    }
    EXPECT_GT(files, 0u);
}

}  // namespace
