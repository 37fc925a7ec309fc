// Time curves: flattening a path into x-ordered points, and reading y for an x.
#include "values/time_curve.h"

#include <algorithm>
#include <cmath>

#include "gfx/path.h"
#include "values/svg_path_outline.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// How far (in curve units) the polyline may stray from a curve: well below the thousandth an
// eased value is ever compared at.
constexpr double kFlatness = 0.0001;
// The most lines one cubic becomes, for curves with far-away control points.
constexpr double kMaxLinesPerCubic = 4096.0;
// x written in text (or computed by the flattening) may miss 0, 1 or the previous point by a
// rounding error; anything beyond is a curve that is no function of x.
constexpr float kSlack = 0.0001f;

struct Point2 {
    double x;
    double y;
};

// The number of lines that keep a cubic within kFlatness of itself: the chord of a step h in t
// strays at most max|B''| h² / 8, and |B''| is at most 6 times the larger second difference of
// the control points.
int linesFor(const Point2 (&p)[4]) {
    const double first = std::hypot(p[0].x - 2 * p[1].x + p[2].x, p[0].y - 2 * p[1].y + p[2].y);
    const double second = std::hypot(p[1].x - 2 * p[2].x + p[3].x, p[1].y - 2 * p[2].y + p[3].y);
    const double lines = std::ceil(std::sqrt(6.0 * std::max(first, second) / (8.0 * kFlatness)));
    // NaN (control points beyond the range of floats) makes a curve the checks refuse anyway.
    return std::isnan(lines) ? 1 : static_cast<int>(std::clamp(lines, 1.0, kMaxLinesPerCubic));
}

}  // namespace

float accelerateDecelerate(float x) { return static_cast<float>(std::cos((x + 1.0) * kPi) / 2.0 + 0.5); }

std::optional<TimeCurve> TimeCurve::fromCommands(const std::vector<SVGPathCommand>& commands) {
    TimeCurve curve;
    auto add = [&curve](Point2 p) {
        curve.xs_.push_back(static_cast<float>(p.x));
        curve.ys_.push_back(static_cast<float>(p.y));
    };
    Point2 current{0.0, 0.0};
    Point2 start = current;
    using Verb = tavix::gfx::Path::Verb;
    const tavix::gfx::Path path = outlineOf(commands).toCubics();
    for (const tavix::gfx::Path::Segment& segment : path.getSegments()) {
        const std::vector<float>& a = segment.args;
        if (curve.xs_.empty() && segment.verb != Verb::Move) {
            add(current);  // path data may begin without a move
        }
        switch (segment.verb) {
        case Verb::Move:
            current = start = {a[0], a[1]};
            add(current);
            break;
        case Verb::Line:
            current = {a[0], a[1]};
            add(current);
            break;
        case Verb::Cubic: {
            const Point2 p[4] = {current, {a[0], a[1]}, {a[2], a[3]}, {a[4], a[5]}};
            const int lines = linesFor(p);
            for (int i = 1; i < lines; ++i) {
                const double t = static_cast<double>(i) / lines;
                const double u = 1.0 - t;
                const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
                add({b0 * p[0].x + b1 * p[1].x + b2 * p[2].x + b3 * p[3].x,
                     b0 * p[0].y + b1 * p[1].y + b2 * p[2].y + b3 * p[3].y});
            }
            current = p[3];
            add(current);  // exactly, not through the sum above
            break;
        }
        case Verb::Close:
            current = start;
            add(current);
            break;
        default:
            break;  // quadratics and arcs are cubics by now
        }
    }
    if (curve.xs_.empty() || !(std::fabs(curve.xs_.front()) <= kSlack) ||
        !(std::fabs(curve.xs_.back() - 1.0f) <= kSlack)) {
        return std::nullopt;
    }
    for (size_t i = 0; i < curve.xs_.size(); ++i) {
        if (!std::isfinite(curve.ys_[i])) {
            return std::nullopt;
        }
        if (i > 0) {
            if (!(curve.xs_[i] >= curve.xs_[i - 1] - kSlack)) {
                return std::nullopt;
            }
            // A step back within the slack is rounding: the binary search needs x never falling.
            curve.xs_[i] = std::max(curve.xs_[i], curve.xs_[i - 1]);
        }
    }
    return curve;
}

float TimeCurve::valueAt(float x) const {
    x = std::clamp(x, 0.0f, 1.0f);
    // The first point beyond x; the one before it is at or before x.
    const size_t after = static_cast<size_t>(std::upper_bound(xs_.begin(), xs_.end(), x) - xs_.begin());
    if (after == 0) {
        return ys_.front();
    }
    if (after == xs_.size()) {
        return ys_.back();
    }
    const size_t before = after - 1;
    const float fraction = (x - xs_[before]) / (xs_[after] - xs_[before]);
    return ys_[before] + fraction * (ys_[after] - ys_[before]);
}
