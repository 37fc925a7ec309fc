// Gradients: attributes, stop children, the stops handed to a framework gradient, and the shader a
// shape naming a gradient is prepared with.
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "gfx/style.h"
#include "svg/svg_draw_context.h"

#include "svg/svg_linear_gradient.h"
#include "svg/svg_stop.h"
#include "svg_test_document.h"

namespace {

using WrapMode = tavix::gfx::Gradient::WrapMode;

// Wraps a fragment in an svg root so gradient markup parses as a whole document; the tests then
// fetch elements by id.
std::unique_ptr<SVGDOM> readInSvg(const std::string& body) { return readSVG("<svg>" + body + "</svg>"); }

// Without attributes the vector runs from (0%, 0%) to (100%, 0%) in box units, with no spread
// method and no transform. Given values keep their units, and a bare number reads as Number rather
// than Px.
TEST(LinearGradient, DefaultVectorAndGivenCoordinates) {
    SVGLinearGradient plain;
    EXPECT_EQ(plain.x1, (SVGLength{0, SVGLength::Percent}));
    EXPECT_EQ(plain.y1, (SVGLength{0, SVGLength::Percent}));
    EXPECT_EQ(plain.x2, (SVGLength{100, SVGLength::Percent}));
    EXPECT_EQ(plain.y2, (SVGLength{0, SVGLength::Percent}));
    EXPECT_FALSE(plain.userSpaceUnits);
    EXPECT_FALSE(plain.spreadMethod);
    EXPECT_EQ(plain.gradientTransform, nullptr);

    SVGLinearGradient given;
    EXPECT_TRUE(given.setAttribute("x1", "1"));
    EXPECT_TRUE(given.setAttribute("y1", "2px"));
    EXPECT_TRUE(given.setAttribute("x2", "3"));
    EXPECT_TRUE(given.setAttribute("y2", "40%"));
    EXPECT_EQ(given.x1, (SVGLength{1, SVGLength::Number}));
    EXPECT_EQ(given.y1, (SVGLength{2, SVGLength::Px}));
    EXPECT_EQ(given.x2, (SVGLength{3, SVGLength::Number}));
    EXPECT_EQ(given.y2, (SVGLength{40, SVGLength::Percent}));
    // Not transformable: "transform" is no gradient attribute.
    EXPECT_FALSE(given.setAttribute("transform", "scale(2)"));
    // "cx" belongs to radial gradients, so a linear gradient refuses it like any attribute it does
    // not know.
    EXPECT_FALSE(given.setAttribute("cx", "1"));
}

TEST(LinearGradient, UnitsSpreadTransformAndReference) {
    struct UnitsCase {
        const char* value;
        bool userSpace;
    };
    // "userSpaceOnUse" matches only exactly: a different case or a trailing space leaves box
    // units.
    for (const UnitsCase& c : {UnitsCase{"userSpaceOnUse", true},
                               UnitsCase{"objectBoundingBox", false},
                               UnitsCase{"userspaceonuse", false},
                               UnitsCase{"userSpaceOnUse ", false}}) {
        SVGLinearGradient gradient;
        // Each case starts from user space. This shows that an unrecognised value is still
        // accepted but resets the flag to box units, unlike spreadMethod, which keeps its earlier
        // value.
        gradient.setAttribute("gradientUnits", "userSpaceOnUse");
        EXPECT_TRUE(gradient.setAttribute("gradientUnits", c.value));
        EXPECT_EQ(gradient.userSpaceUnits, c.userSpace) << c.value;
    }

    SVGLinearGradient gradient;
    // "reflect" and "repeat" map onto the framework wrap modes; left unset, the shader test shows
    // the mode ending as Pad.
    EXPECT_TRUE(gradient.setAttribute("spreadMethod", "reflect"));
    EXPECT_EQ(gradient.spreadMethod, WrapMode::Reflect);
    EXPECT_TRUE(gradient.setAttribute("spreadMethod", "mirror"));  // not valid: kept
    EXPECT_EQ(gradient.spreadMethod, WrapMode::Reflect);
    EXPECT_TRUE(gradient.setAttribute("spreadMethod", "repeat"));
    EXPECT_EQ(gradient.spreadMethod, WrapMode::Repeat);

    // The transform is stored as a matrix a..f, so translate(3 4) shows as e = 3 and f = 4.
    EXPECT_TRUE(gradient.setAttribute("gradientTransform", "translate(3 4)"));
    ASSERT_NE(gradient.gradientTransform, nullptr);
    EXPECT_EQ(gradient.gradientTransform->e, 3.0f);
    EXPECT_TRUE(gradient.setAttribute("gradientTransform", "rotate("));  // malformed: kept
    ASSERT_NE(gradient.gradientTransform, nullptr);
    // f = 4 shows that the translate set before the malformed value survived.
    EXPECT_EQ(gradient.gradientTransform->f, 4.0f);
}

TEST(LinearGradient, KeepsOnlyStopChildrenWhichInheritItsStyle) {
    // Only direct stop children count, in document order: the stop nested in a g and the rect and
    // circle are skipped, leaving s1 and s2.
    std::unique_ptr<SVGDOM> dom = readInSvg(
        R"svg(<linearGradient id="g" fill="red" stop-color="blue"><stop id="s1" offset="0"/><g><stop/></g>)svg"
        R"svg(<rect/><stop id="s2" offset="1"/><circle/></linearGradient>)svg");
    auto& gradient = elementById<SVGLinearGradient>(*dom, "g");
    ASSERT_EQ(gradient.stops.size(), 2u);
    EXPECT_EQ(gradient.stops.list()[0].get(), dom->findElementById("s1"));
    EXPECT_EQ(gradient.stops.list()[1].get(), dom->findElementById("s2"));
    // Inherited properties arrive; the stop properties are not inherited.
    const SVGStyleProperties& stopStyle = gradient.stops.list()[0]->style;
    // fill="red" on the gradient reaches the stop as an inherited property, read back as opaque
    // red.
    EXPECT_EQ(std::get<SVGColor>(stopStyle.fill.value.value().value), (SVGColor{255, 0, 0, 255}));
    // stop-color="blue" on the gradient does not reach it, so the stop keeps the initial opaque
    // black.
    EXPECT_EQ(stopStyle.stopColor.value, (SVGColor{0, 0, 0, 255}));
}

TEST(GradientStop, PrepareGradientAddsColourWithOpacityAtTheOffset) {
    struct Case {
        const char* offset;
        const char* stopColor;
        const char* stopOpacity;
        float expectedOffset;
        SVGColor expectedColor;
    };
    // Offsets keep any number and drop the unit: "50%" is 0.5 and "10px" is 10. Opacity is clamped
    // to 0..1 and scales the alpha with rounding: 0.5 × 255 = 127.5 gives 128, 0.25 × 255 = 63.75
    // gives 64, and -3 gives 0. Without stop-color the colour is opaque black.
    const Case cases[] = {
        {"50%", "#102030", nullptr, 0.5f, {0x10, 0x20, 0x30, 255}},
        {"0.3", nullptr, nullptr, 0.3f, {0, 0, 0, 255}},
        {"2", "red", "2", 2.0f, {255, 0, 0, 255}},  // the opacity is clamped, the offset is not
        {"-1", "red", "0.5", -1.0f, {255, 0, 0, 128}},
        {"10px", "red", "-3", 10.0f, {255, 0, 0, 0}},
        {"1", "red", "0.25", 1.0f, {255, 0, 0, 64}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        SVGStop stop;
        stop.setAttribute("offset", c.offset);
        if (c.stopColor) {
            stop.setAttribute("stop-color", c.stopColor);
        }
        if (c.stopOpacity) {
            stop.setAttribute("stop-opacity", c.stopOpacity);
        }
        // A fresh gradient per case, so the one stop read back is this stop's.
        tavix::gfx::Gradient gradient;
        stop.prepareGradient(gradient);
        ASSERT_EQ(gradient.getStops().size(), 1u);
        EXPECT_FLOAT_EQ(gradient.getStops()[0].offset, c.expectedOffset);
        EXPECT_EQ(gradient.getStops()[0].color, c.expectedColor);
    }
}

TEST(GradientStop, PrepareGradientWithoutColourOrOpacityValue) {
    // "inherit" leaves stop-color without a value, and a stop with no colour adds nothing.
    SVGStop inheritColour;
    inheritColour.setAttribute("stop-color", "inherit");
    tavix::gfx::Gradient gradient;
    inheritColour.prepareGradient(gradient);
    EXPECT_TRUE(gradient.getStops().empty());

    // Without an opacity value the colour keeps its own alpha.
    SVGStop inheritOpacity;
    inheritOpacity.style.stopColor.setValue(SVGColor{1, 2, 3, 77});
    inheritOpacity.setAttribute("stop-opacity", "inherit");
    // The gradient is reused but still empty, so the single stop is this one's, at offset 0 since
    // no offset was set.
    inheritOpacity.prepareGradient(gradient);
    ASSERT_EQ(gradient.getStops().size(), 1u);
    EXPECT_EQ(gradient.getStops()[0].color, (SVGColor{1, 2, 3, 77}));
    EXPECT_EQ(gradient.getStops()[0].offset, 0.0f);
}

// Fill and stroke shaders read back from the draw context after a gradient prepared one of them.
struct Shaders {
    std::shared_ptr<const tavix::gfx::Gradient> fill;
    std::shared_ptr<const tavix::gfx::Gradient> stroke;
};

// The shaders of the context's styles after the gradient with id "g" in `markup` prepared the fill
// (or the stroke) of a shape with `box`, in a 200 x 100 viewport. Both styles held a shader
// before, so a null one shows that the gradient cleared it.
Shaders prepareWith(const std::string& markup, const SVGBoundingBox& box, bool stroke = false) {
    std::unique_ptr<SVGDOM> dom = readInSvg(markup);
    // The gradient is taken straight from the DOM, so the context gets an empty id map.
    const std::unordered_map<std::string, SVGElement*> ids;
    SVGDrawContext ctx(nullptr, ids, 1, 200, 100);
    // One shared empty gradient goes on both styles as a marker. A style still holding a stopless
    // shader was left alone; a null one was cleared.
    const auto before = std::make_shared<tavix::gfx::Gradient>();
    ctx.getFillStyle()->setShader(before);
    ctx.getStrokeStyle()->setShader(before);
    // The shape's box goes in before the gradient prepares, because box units map the gradient
    // onto it.
    ctx.addBoundingBox(box);
    auto& gradient = elementById<SVGLinearGradient>(*dom, "g");
    if (stroke) {
        gradient.onPrepareStroke(ctx);
    } else {
        gradient.onPrepareFill(ctx);
    }
    return {ctx.getFillStyle()->getShader(), ctx.getStrokeStyle()->getShader()};
}

// vector is the shader's start x, y and end x, y; matrix is its a, b, c, d, e, f.
struct ShaderCase {
    const char* name;
    const char* gradient;  // the element with id "g"
    SVGBoundingBox box;    // the shape's
    std::vector<float> vector;
    std::vector<float> matrix;
    WrapMode mode;
};

TEST(GradientShader, VectorMatrixAndSpreadForBothUnitSystems) {
    // The box spans (10, 20) to (50, 40), so it is 40 wide and 20 high. Box units therefore scale
    // the unit square by 40 and 20 and move it to (10, 20). The same box given from its far corner
    // yields the same matrix.
    const SVGBoundingBox box{{{10, 20}, {50, 40}}};
    // With a gradient transform, that transform applies first and the box mapping second: scale(2)
    // and translate(1 0) give a = 80, d = 40, e = 40 × 1 + 10 = 50 and f = 20. In user space,
    // percentages resolve against the 200 x 100 viewport: 10% of x is 20, 50% of x is 100, 50% of
    // y is 50, and the default x2 of 100% is 200. The matrix is then only gradientTransform.
    const ShaderCase cases[] = {
        {"box units map the unit square onto the box",
         R"svg(<linearGradient id="g"><stop/></linearGradient>)svg",
         box,
         {0, 0, 1, 0},
         {40, 0, 0, 20, 10, 20},
         WrapMode::Pad},
        {"a box given from its right and bottom",
         R"svg(<linearGradient id="g" x1="50%" y1="0.25" y2="1" spreadMethod="reflect"><stop/></linearGradient>)svg",
         {{{50, 40}, {10, 20}}},
         {0.5f, 0.25f, 1, 1},
         {40, 0, 0, 20, 10, 20},
         WrapMode::Reflect},
        {"the transform applies inside the box",
         R"svg(<linearGradient id="g" gradientTransform="translate(1 0) scale(2)"><stop/></linearGradient>)svg",
         box,
         {0, 0, 1, 0},
         {80, 0, 0, 40, 50, 20},
         WrapMode::Pad},
        {"user space resolves against the viewport",
         R"svg(<linearGradient id="g" gradientUnits="userSpaceOnUse" x1="10%" y1="5" x2="50%" y2="50%"
             spreadMethod="repeat"><stop/></linearGradient>)svg",
         box,
         {20, 5, 100, 50},
         {1, 0, 0, 1, 0, 0},
         WrapMode::Repeat},
        {"a transform in user space",
         R"svg(<linearGradient id="g" gradientUnits="userSpaceOnUse" gradientTransform="translate(3 4)">
             <stop/></linearGradient>)svg",
         box,
         {0, 0, 200, 0},
         {1, 0, 0, 1, 3, 4},
         WrapMode::Pad},
    };
    for (const ShaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // prepareWith prepares the fill by default.
        const std::shared_ptr<const tavix::gfx::Gradient> shader = prepareWith(c.gradient, c.box).fill;
        ASSERT_NE(shader, nullptr);
        ASSERT_NE(shader->getStops().size(), 0u);
        EXPECT_EQ(
            (std::vector<float>{shader->getStart().x, shader->getStart().y, shader->getEnd().x, shader->getEnd().y}),
            c.vector);
        const tavix::gfx::Matrix& m = shader->getMatrix();
        EXPECT_EQ((std::vector<float>{m.a, m.b, m.c, m.d, m.e, m.f}), c.matrix);
        EXPECT_EQ(shader->getWrapMode(), c.mode);
    }
}

TEST(GradientShader, StopsInDocumentOrderClampedAndNeverFalling) {
    // Offsets are taken in document order, clamped to 0..1 and raised to the previous one. That
    // gives 0.6; then 20% = 0.2 raised to 0.6; then 1.5 clamped to 1; then -1 clamped to 0 and
    // raised to 1. The last stop has no colour and is opaque black, and opacity 0.5 gives alpha
    // 128.
    const Shaders shaders = prepareWith(R"svg(<linearGradient id="g">
        <stop offset="0.6" stop-color="red"/><stop offset="20%" stop-color="blue"/>
        <stop offset="1.5" stop-color="#0f0" stop-opacity="0.5"/><stop offset="-1"/></linearGradient>)svg",
                                        {{{0, 0}, {10, 10}}},
                                        true);
    // The stroke's shader is set, the fill's left as it was.
    EXPECT_TRUE(shaders.fill && shaders.fill->getStops().empty());
    const std::shared_ptr<const tavix::gfx::Gradient>& shader = shaders.stroke;
    ASSERT_NE(shader, nullptr);
    std::vector<float> offsets;
    std::vector<SVGColor> colours;
    for (const tavix::gfx::Gradient::Stop& stop : shader->getStops()) {
        offsets.push_back(stop.offset);
        colours.push_back(stop.color);
    }
    EXPECT_EQ(offsets, (std::vector<float>{0.6f, 0.6f, 1, 1}));
    EXPECT_EQ(colours, (std::vector<SVGColor>{{255, 0, 0, 255}, {0, 0, 255, 255}, {0, 255, 0, 128}, {0, 0, 0, 255}}));
}

TEST(GradientShader, NoStopOrAFlatBoxGivesNoShader) {
    // A gradient without stops, or a box with zero width or height, clears the shader to null
    // rather than leaving the marker.
    struct Case {
        const char* name;
        const char* gradient;
        SVGBoundingBox box;
    };
    const Case cases[] = {
        {"no stop", R"svg(<linearGradient id="g"><rect/></linearGradient>)svg", {{{0, 0}, {10, 10}}}},
        {"no width", R"svg(<linearGradient id="g"><stop/></linearGradient>)svg", {{{5, 0}, {5, 10}}}},
        {"no height", R"svg(<linearGradient id="g"><stop/></linearGradient>)svg", {{{0, 5}, {10, 5}}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(prepareWith(c.gradient, c.box).fill, nullptr) << c.name;
    }
}

}  // namespace
