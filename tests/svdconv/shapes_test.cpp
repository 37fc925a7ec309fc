// Basic shapes: geometry attributes, the rectangle radii rule, poly outlines, path data.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "svg/svg_circle.h"
#include "svg/svg_ellipse.h"
#include "svg/svg_line.h"
#include "svg/svg_path.h"
#include "svg/svg_polygon.h"
#include "svg/svg_rect.h"

namespace {

using Attributes = std::vector<std::pair<const char*, const char*>>;

// The attributes reach onApplyAttributes in one call, in the given order and with duplicates kept,
// which the order-dependent cases below rely on.
void applyAttributes(SVGElement& element, const Attributes& attributes) {
    std::vector<XMLNode::Attribute> list;
    for (const auto& [name, value] : attributes) {
        list.push_back({name, value});
    }
    element.onApplyAttributes(list.data(), list.size());
}

// The unit defaults to a plain number, the unit the expectations use for unitless values.
SVGLength length(float value, uint32_t unit = SVGLength::Number) { return SVGLength{value, unit}; }

TEST(ShapeAttributes, LengthsKeepTheirValueAndUnit) {
    SVGCircle circle;
    applyAttributes(circle, {{"cx", "10%"}, {"cy", "2mm"}, {"r", "abc"}});
    EXPECT_EQ(circle.cx, length(10, SVGLength::Percent));
    EXPECT_EQ(circle.cy, length(2, SVGLength::Mm));
    // A value that does not parse, such as "abc", leaves a zero plain number rather than the
    // previous value.
    EXPECT_EQ(circle.r, length(0));

    SVGEllipse ellipse;
    applyAttributes(ellipse, {{"cx", "1"}, {"cy", "2"}, {"rx", "3em"}, {"ry", "4"}, {"r", "9"}});
    EXPECT_EQ(ellipse.cx, length(1));
    EXPECT_EQ(ellipse.cy, length(2));
    EXPECT_EQ(ellipse.rx, length(3, SVGLength::Em));
    EXPECT_EQ(ellipse.ry, length(4));
    // The ellipse rejects "r", so the "r" applied above was ignored rather than taken as either
    // radius.
    EXPECT_FALSE(ellipse.setAttribute("r", "9"));

    SVGLine line;
    applyAttributes(line, {{"x1", "1"}, {"y1", "2"}, {"x2", "3"}, {"y2", "4pt"}});
    EXPECT_EQ(line.x1, length(1));
    EXPECT_EQ(line.y1, length(2));
    EXPECT_EQ(line.x2, length(3));
    EXPECT_EQ(line.y2, length(4, SVGLength::Pt));

    SVGRect rect;
    applyAttributes(rect, {{"x", "1"}, {"y", "2"}, {"width", "30"}, {"height", "40px"}});
    EXPECT_EQ(rect.x, length(1));
    EXPECT_EQ(rect.y, length(2));
    EXPECT_EQ(rect.width, length(30));
    EXPECT_EQ(rect.height, length(40, SVGLength::Px));
}

TEST(ShapeRect, OneRadiusServesForBothAndOrderMatters) {
    struct Case {
        Attributes attributes;
        SVGLength rx;
        SVGLength ry;
    };
    // Traced from the cases: a radius fills in a partner that is still zero, so ry "0" then rx "5"
    // gives 5 and 5 while rx "5" then ry "0" keeps 5 and 0; nonzero pairs stay apart, and negative
    // or larger-than-width radii are kept as given.
    const Case cases[] = {
        {Attributes{{"rx", "4"}}, length(4), length(4)},
        {Attributes{{"ry", "3%"}}, length(3, SVGLength::Percent), length(3, SVGLength::Percent)},
        {Attributes{{"rx", "5"}, {"ry", "0"}}, length(5), length(0)},
        {Attributes{{"ry", "0"}, {"rx", "5"}}, length(5), length(5)},
        {Attributes{{"rx", "2"}, {"ry", "6"}}, length(2), length(6)},
        {Attributes{{"rx", "-7"}}, length(-7), length(-7)},
        {Attributes{{"rx", "100"}, {"width", "10"}}, length(100), length(100)},
    };
    for (const Case& c : cases) {
        SVGRect rect;
        applyAttributes(rect, c.attributes);
        EXPECT_EQ(rect.rx, c.rx) << c.attributes[0].first;
        EXPECT_EQ(rect.ry, c.ry) << c.attributes[0].first;
    }
}

// Each pair becomes one path command of the given code with its arguments, for comparing against
// parsed outlines.
std::vector<SVGPathCommand> outline(std::initializer_list<std::pair<uint8_t, std::vector<float>>> records) {
    std::vector<SVGPathCommand> commands;
    for (const auto& [code, args] : records) {
        commands.push_back(SVGPathCommand{code, args});
    }
    return commands;
}

TEST(ShapePoly, PointsBecomeMoveLineAndCloseForPolygonsOnly) {
    struct Case {
        bool closed;
        Attributes attributes;
        std::vector<SVGPathCommand> commands;
    };
    // "1 2 3" has an odd count and gives no commands; in the last case "bad" adds nothing, "-1-1"
    // reads as the point (-1, -1), and the open poly ends each outline without the closing record.
    const Case cases[] = {
        {true, Attributes{{"points", "0,0 10,0 10,10"}}, outline({{1, {0, 0}}, {2, {10, 0}}, {2, {10, 10}}, {10, {}}})},
        {false, Attributes{{"points", "0,0 10,0 10,10"}}, outline({{1, {0, 0}}, {2, {10, 0}}, {2, {10, 10}}})},
        {true, Attributes{{"points", ""}}, {}},
        {true, Attributes{{"points", "   "}}, {}},
        {true, Attributes{{"points", "1 2 3"}}, {}},  // an odd count does not parse
        {true, Attributes{{"points", "5 6"}}, outline({{1, {5, 6}}, {10, {}}})},
        // A second "points" appends a second outline.
        {true,
         Attributes{{"points", "0 0 1 1"}, {"points", "2,2 3,3"}},
         outline({{1, {0, 0}}, {2, {1, 1}}, {10, {}}, {1, {2, 2}}, {2, {3, 3}}, {10, {}}})},
        {false,
         Attributes{{"points", "0 0 1 1"}, {"points", "bad"}, {"points", "-1-1"}},
         outline({{1, {0, 0}}, {2, {1, 1}}, {1, {-1, -1}}})},
    };
    for (const Case& c : cases) {
        // The flag given to the constructor alone decides whether each outline ends with the
        // closing record.
        SVGPoly poly(c.closed);
        applyAttributes(poly, c.attributes);
        EXPECT_EQ(poly.commands, c.commands) << c.attributes[0].second;
    }
}

TEST(ShapePath, ASecondDataAttributeReplacesTheFirst) {
    SVGPath path;
    applyAttributes(path, {{"d", "M1 2 L3 4 Z"}});
    EXPECT_EQ(path.commands, outline({{1, {1, 2}}, {2, {3, 4}}, {10, {}}}));
    // Relative data is stored absolute: "m5 5 h2" moves to (5, 5) and then to (5 + 2, 5) = (7, 5),
    // and it replaces the first outline instead of appending to it.
    applyAttributes(path, {{"d", "m5 5 h2"}});
    EXPECT_EQ(path.commands, outline({{1, {5, 5}}, {2, {7, 5}}}));
    // Empty data leaves no commands at all, unlike polys, whose later "points" append.
    applyAttributes(path, {{"d", ""}});
    EXPECT_TRUE(path.commands.empty());
}

}  // namespace
