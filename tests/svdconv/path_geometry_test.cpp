// Path geometry: the outline as cubics (quadratics raised, elliptical arcs converted) and the
// bounds of the outline itself, checked against points of the curves computed here.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gfx/path.h"
#include "values/svg_path_outline.h"

namespace {

using tavix::gfx::Path;

struct Pt {
    double x;
    double y;
};

// Points along every segment of a path of moves, lines, cubics and closes.
std::vector<Pt> sampleCubics(const Path& path) {
    std::vector<Pt> points;
    Pt current{0, 0};
    Pt start{0, 0};
    for (const Path::Segment& s : path.getSegments()) {
        const std::vector<float>& a = s.args;
        switch (s.verb) {
        case Path::Verb::Move:
            start = current = {a[0], a[1]};
            points.push_back(current);
            break;
        case Path::Verb::Line:
            current = {a[0], a[1]};
            points.push_back(current);
            break;
        case Path::Verb::Cubic:
            for (int i = 1; i <= 1000; ++i) {
                const double t = i / 1000.0;
                const double u = 1 - t;
                points.push_back(
                    {u * u * u * current.x + 3 * u * u * t * a[0] + 3 * u * t * t * a[2] + t * t * t * a[4],
                     u * u * u * current.y + 3 * u * u * t * a[1] + 3 * u * t * t * a[3] + t * t * t * a[5]});
            }
            current = {a[4], a[5]};
            break;
        case Path::Verb::Close:
            current = start;
            break;
        default:
            ADD_FAILURE() << "toCubics left a quadratic or an arc";
        }
    }
    return points;
}

std::vector<Path::Verb> verbsOf(const Path& path) {
    std::vector<Path::Verb> verbs;
    for (const Path::Segment& s : path.getSegments())
        verbs.push_back(s.verb);
    return verbs;
}

TEST(PathGeometry, ArcsBecomeCubicsOnTheirEllipse) {
    struct Case {
        const char* name;
        float rx, ry, angle;
        bool largeArc, sweep;
        float x, y;
        double cx, cy;  // centre of the circle or ellipse the arc lies on
        Pt extreme;     // a point the arc must pass through
    };
    const Case cases[] = {
        // From (0, 0) to (10, 0), radius 5: the sweep flag picks the upper or the lower half.
        {"upper half", 5, 5, 0, false, true, 10, 0, 5, 0, {5, -5}},
        {"lower half", 5, 5, 0, false, false, 10, 0, 5, 0, {5, 5}},
        // Radius 10 to a point 10 away: the large-arc flag picks the long way round.
        {"large arc", 10, 10, 0, true, true, 10, 0, 5, -8.660254, {5, -18.660254}},
        // Radii too small are scaled up until the arc reaches its end: a half circle of radius 10.
        {"scaled up", 1, 1, 0, false, false, 0, 20, 0, 10, {-10, 10}},
    };
    for (const Case& c : cases) {
        Path arc;
        arc.moveTo(0, 0);
        arc.arcTo(c.rx, c.ry, c.angle, c.largeArc, c.sweep, c.x, c.y);
        const Path cubics = arc.toCubics();
        const std::vector<Pt> points = sampleCubics(cubics);
        const double radius = std::hypot(0 - c.cx, 0 - c.cy);
        double nearest = 1e9;
        for (const Pt& p : points) {
            EXPECT_NEAR(std::hypot(p.x - c.cx, p.y - c.cy), radius, radius * 1e-3) << c.name;
            nearest = std::min(nearest, std::hypot(p.x - c.extreme.x, p.y - c.extreme.y));
        }
        EXPECT_LT(nearest, 0.02) << c.name;
        EXPECT_FLOAT_EQ(points.back().x, c.x) << c.name;
        EXPECT_FLOAT_EQ(points.back().y, c.y) << c.name;
    }
}

TEST(PathGeometry, RotatedEllipticalArcKeepsItsAxes) {
    // A half ellipse with radii 10 and 5 turned by 90 degrees, from (0, -10) to (0, 10) around
    // the origin: its far point is 5 away on the x axis.
    Path arc;
    arc.moveTo(0, -10);
    arc.arcTo(10, 5, 90, false, true, 0, 10);
    const std::vector<Pt> points = sampleCubics(arc.toCubics());
    double farthest = 0;
    for (const Pt& p : points) {
        EXPECT_NEAR(p.x * p.x / 25 + p.y * p.y / 100, 1.0, 2e-3);
        farthest = std::max(farthest, std::fabs(p.x));
    }
    EXPECT_NEAR(farthest, 5.0, 1e-2);
}

TEST(PathGeometry, DegenerateArcsAndQuadratics) {
    Path path;
    path.setFillRule(Path::FillRule::EvenOdd);
    path.moveTo(0, 0);
    path.arcTo(0, 3, 0, true, true, 4, 2);   // a zero radius: a straight line
    path.arcTo(5, 5, 0, false, true, 4, 2);  // to its own start: nothing
    path.quadTo(10, 10, 20, 0);
    path.close();
    const Path cubics = path.toCubics();
    EXPECT_EQ(cubics.getFillRule(), Path::FillRule::EvenOdd);
    EXPECT_EQ(verbsOf(cubics),
              (std::vector<Path::Verb>{Path::Verb::Move, Path::Verb::Line, Path::Verb::Cubic, Path::Verb::Close}));
    // The raised quadratic keeps its curve: at t = 0.5 it passes (0.25 * 4 + 0.5 * 10 + 0.25 * 20, ...).
    const std::vector<float>& c = cubics.getSegments()[2].args;
    const double mid = 0.125 * 4 + 0.375 * c[0] + 0.375 * c[2] + 0.125 * 20;
    EXPECT_NEAR(mid, 0.25 * 4 + 0.5 * 10 + 0.25 * 20, 1e-5);
}

TEST(PathGeometry, BoundsHoldTheOutlineItself) {
    Path empty;
    EXPECT_EQ(empty.getBounds().width, 0.0f);
    EXPECT_EQ(empty.getBounds().left, 0.0f);

    // Control points far outside the curve do not widen the box.
    Path curves;
    curves.moveTo(2, 3);
    curves.cubicTo(0, 10, 4, -1, 5, 5);
    curves.quadTo(8, 6, 6, 4);
    curves.close();
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const Pt& p : sampleCubics(curves.toCubics())) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    const Path::Bounds box = curves.getBounds();
    EXPECT_NEAR(box.left, left, 1e-3);
    EXPECT_NEAR(box.top, top, 1e-3);
    EXPECT_NEAR(box.width, right - left, 1e-3);
    EXPECT_NEAR(box.height, bottom - top, 1e-3);
    EXPECT_GT(box.top, -1.0f);  // the control polygon reaches -1, the curve does not

    // A half circle of radius 5 from (0, 0) to (10, 0) over the top.
    Path arc;
    arc.moveTo(0, 0);
    arc.arcTo(5, 5, 0, false, true, 10, 0);
    const Path::Bounds arcBox = arc.getBounds();
    EXPECT_NEAR(arcBox.left, 0.0f, 1e-4);
    EXPECT_NEAR(arcBox.top, -5.0f, 1e-3);
    EXPECT_NEAR(arcBox.width, 10.0f, 1e-4);
    EXPECT_NEAR(arcBox.height, 5.0f, 1e-3);

    // After a close, the next segment starts at the start of the closed outline.
    Path reopened;
    reopened.moveTo(0, 0);
    reopened.lineTo(10, 0);
    reopened.close();
    reopened.quadTo(0, -4, 0, 0);
    EXPECT_NEAR(reopened.getBounds().top, -2.0f, 1e-4);
    EXPECT_NEAR(reopened.getBounds().width, 10.0f, 1e-4);
}

// Stored commands become one segment each, arc flags as 1 or 0; a command with too few
// arguments or an unknown code is left out.
TEST(PathGeometry, OutlineOfCommandsKeepsEveryUsableCommand) {
    std::vector<SVGPathCommand> commands(7);
    commands[0].moveTo(1, 2);
    commands[1].lineTo(3, 4);
    commands[2].cubicTo(1, 1, 2, 2, 3, 3);
    commands[3].quadTo(5, 6, 7, 8);
    commands[4].arcTo(4, 5, 30, 1, 0, 9, 9);
    commands[5].command = SVGPathCommand::kClose;
    commands[6].command = SVGPathCommand::kLineTo;  // no arguments
    SVGPathCommand unknown;
    unknown.command = 3;
    commands.push_back(unknown);

    const Path path = outlineOf(commands);
    const std::vector<Path::Segment>& s = path.getSegments();
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(s[0].verb, Path::Verb::Move);
    EXPECT_EQ(s[1].args, (std::vector<float>{3, 4}));
    EXPECT_EQ(s[2].verb, Path::Verb::Cubic);
    EXPECT_EQ(s[3].args, (std::vector<float>{5, 6, 7, 8}));
    EXPECT_EQ(s[4].verb, Path::Verb::Arc);
    EXPECT_EQ(s[4].args, (std::vector<float>{4, 5, 30, 1, 0, 9, 9}));
    EXPECT_EQ(s[5].verb, Path::Verb::Close);
    EXPECT_EQ(path.getFillRule(), Path::FillRule::NonZero);
}

}  // namespace
