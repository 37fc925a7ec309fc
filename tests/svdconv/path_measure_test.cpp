// Path measuring: lengths of lines, curves and contours, and the parts of an outline cut between
// two distances.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "gfx/path.h"
#include "gfx/path_measure.h"
#include "values/svg_attribute_parser.h"
#include "values/svg_path_outline.h"

namespace {

using tavix::gfx::Path;
using tavix::gfx::PathMeasure;

constexpr double kPi = 3.14159265358979323846;

Path pathOf(const char* data) {
    return outlineOf(
        SVGAttributeParser(data).parse<std::vector<SVGPathCommand>>().value_or(std::vector<SVGPathCommand>{}));
}

// A circle of radius 10 about the origin: four quarter cubics with the usual handle length.
constexpr const char* kCircle =
    "M10 0 C10 5.522847 5.522847 10 0 10 C-5.522847 10 -10 5.522847 -10 0 "
    "C-10 -5.522847 -5.522847 -10 0 -10 C5.522847 -10 10 -5.522847 10 0 Z";

// One letter per segment ("M", "L", "C", "Z"), and the arguments of lines and moves after it.
std::string describe(const Path& path) {
    std::string text;
    for (const Path::Segment& s : path.getSegments()) {
        text += "MLCQAZ"[static_cast<int>(s.verb)];
        if (s.verb == Path::Verb::Move || s.verb == Path::Verb::Line) {
            text += std::to_string(static_cast<int>(std::lround(s.args[0]))) + "," +
                    std::to_string(static_cast<int>(std::lround(s.args[1]))) + " ";
        }
    }
    return text;
}

// The point at t of the cubic that starts at `from` with the arguments of a Cubic segment.
std::array<double, 2> cubicPoint(std::array<double, 2> from, const std::vector<float>& a, double t) {
    const double u = 1 - t;
    return {u * u * u * from[0] + 3 * u * u * t * a[0] + 3 * u * t * t * a[2] + t * t * t * a[4],
            u * u * u * from[1] + 3 * u * u * t * a[1] + 3 * u * t * t * a[3] + t * t * t * a[5]};
}

TEST(PathMeasure, MeasuresLinesCurvesAndClosingLinesOverEveryContour) {
    struct Case {
        const char* data;
        double length;
        double tolerance;
    };
    const Case cases[] = {
        {"M0 0 L3 4 L3 10", 11, 1e-12},
        {"M0 0 L3 0 L3 4 Z", 12, 1e-12},  // the close adds the line back to (0, 0)
        // Four cubics stay within 0.03 % of the circle's radius, so of its length too.
        {kCircle, 2 * kPi * 10, 2 * kPi * 10 * 3e-4},
        // An arc is measured as the cubics it becomes: half a circle of radius 10.
        {"M0 0 A10 10 0 0 1 20 0", kPi * 10, kPi * 10 * 3e-4},
        // Handles on the chord but bunched at its end: the length is still the chord's.
        {"M0 0 C9 0 9.5 0 10 0", 10, 1e-9},
        // A quadratic: the length of y = x * x / 10 from x = 0 to 10, by its integral.
        {"M0 0 Q5 0 10 10", 5 * std::sqrt(5.0) + 2.5 * std::asinh(2.0), 1e-6},
        // Contours add up; a lone move and a line of no length add nothing.
        {"M0 0 L10 0 M50 50 M0 5 L0 5 L0 7", 12, 1e-12},
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_NEAR(PathMeasure(pathOf(c.data)).getLength(), c.length, c.tolerance);
    }
}

TEST(PathMeasure, CutsLinesAcrossContoursBetweenClampedDistances) {
    const PathMeasure measure(pathOf("M0 0 L10 0 L10 10 M20 0 L30 0"));
    struct Case {
        double start, end;
        const char* expected;
    };
    const Case cases[] = {
        // 5 to 20 on the first contour, 0 to 5 on the second, each starting with a move.
        {5, 25, "M5,0 L10,0 L10,10 M20,0 L25,0 "},
        {-5, 3, "M0,0 L3,0 "},
        {28, 100, "M28,0 L30,0 "},
        {20, 20, ""},
        {9, 8, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        Path part;
        measure.appendSegment(c.start, c.end, part);
        EXPECT_EQ(describe(part), c.expected);
    }
}

TEST(PathMeasure, KeepsAClosedContourTakenWholeClosed) {
    const PathMeasure measure(pathOf("M0 0 L10 0 L10 10 L0 10 Z"));
    Path whole;
    measure.appendSegment(0, 40, whole);
    EXPECT_EQ(describe(whole), "M0,0 L10,0 L10,10 L0,10 Z");
    // A part that ends on the closing line draws that much of it instead of closing.
    Path open;
    measure.appendSegment(5, 35, open);
    EXPECT_EQ(describe(open), "M5,0 L10,0 L10,10 L0,10 L0,5 ");
}

TEST(PathMeasure, CutsCurvesIntoExactPiecesOfTheCurve) {
    const PathMeasure measure(pathOf(kCircle));
    const double length = measure.getLength();
    // From an eighth to five eighths of the way round: 45 to 225 degrees.
    Path part;
    measure.appendSegment(length / 8, length * 5 / 8, part);
    ASSERT_EQ(describe(part).substr(0, 1), "M");
    EXPECT_EQ(describe(part).substr(describe(part).find(' ') + 1), "CCC");
    std::array<double, 2> from{part.getSegments()[0].args[0], part.getSegments()[0].args[1]};
    const double r = 10 / std::sqrt(2.0);
    EXPECT_NEAR(from[0], r, 0.01);
    EXPECT_NEAR(from[1], r, 0.01);
    // Every piece lies on the circle (as closely as the four cubics do), and the last ends at
    // 225 degrees.
    for (size_t i = 1; i < part.getSegments().size(); ++i) {
        const std::vector<float>& args = part.getSegments()[i].args;
        for (double t = 0; t <= 1; t += 0.125) {
            const std::array<double, 2> p = cubicPoint(from, args, t);
            EXPECT_NEAR(std::hypot(p[0], p[1]), 10.0, 0.005) << "piece " << i << " at " << t;
        }
        from = {args[4], args[5]};
    }
    EXPECT_NEAR(from[0], -r, 0.01);
    EXPECT_NEAR(from[1], -r, 0.01);
    EXPECT_NEAR(PathMeasure(part).getLength(), length / 2, length * 1e-6);
}

}  // namespace
