// Path geometry: the outline as move, line, cubic and close segments (quadratics raised, arcs
// converted), and bounds from that outline.
#include "gfx/path.h"

#include <algorithm>
#include <cmath>

namespace tavix {
namespace gfx {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Point2 {
    double x;
    double y;
};

// Appends the cubics of an elliptical arc from `from` with the arguments of an Arc segment
// (rx, ry, x-axis rotation in degrees, large-arc flag, sweep flag, x, y), by the endpoint to
// centre conversion of SVG arcs: zero radii give a straight line, radii too small to reach the
// end point are scaled up, and the arc is split into pieces of at most a quarter turn, each
// drawn as one cubic.
void appendArc(Path& out, Point2 from, const std::vector<float>& args) {
    const Point2 to{args[5], args[6]};
    double rx = std::fabs(args[0]);
    double ry = std::fabs(args[1]);
    if (from.x == to.x && from.y == to.y) {
        return;  // an arc to its own start draws nothing
    }
    if (rx == 0.0 || ry == 0.0) {
        out.lineTo(args[5], args[6]);
        return;
    }
    const double angle = args[2] * kPi / 180.0;
    const double cosA = std::cos(angle);
    const double sinA = std::sin(angle);
    const double dx = (from.x - to.x) / 2.0;
    const double dy = (from.y - to.y) / 2.0;
    const double px = cosA * dx + sinA * dy;
    const double py = -sinA * dx + cosA * dy;
    const double lambda = (px * px) / (rx * rx) + (py * py) / (ry * ry);
    if (lambda > 1.0) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const bool largeArc = args[3] != 0.0f;
    const bool sweep = args[4] != 0.0f;
    const double numerator = rx * rx * ry * ry - rx * rx * py * py - ry * ry * px * px;
    const double denominator = rx * rx * py * py + ry * ry * px * px;
    double factor = denominator > 0.0 ? std::sqrt(std::max(0.0, numerator / denominator)) : 0.0;
    if (largeArc == sweep) {
        factor = -factor;
    }
    const double cxPrime = factor * rx * py / ry;
    const double cyPrime = -factor * ry * px / rx;
    const double cx = cosA * cxPrime - sinA * cyPrime + (from.x + to.x) / 2.0;
    const double cy = sinA * cxPrime + cosA * cyPrime + (from.y + to.y) / 2.0;

    // Start angle and sweep on the unit circle the ellipse is made from.
    const double startAngle = std::atan2((py - cyPrime) / ry, (px - cxPrime) / rx);
    const double endAngle = std::atan2((-py - cyPrime) / ry, (-px - cxPrime) / rx);
    double delta = endAngle - startAngle;
    if (sweep && delta < 0.0) {
        delta += 2.0 * kPi;
    } else if (!sweep && delta > 0.0) {
        delta -= 2.0 * kPi;
    }

    const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(delta) / (kPi / 2.0) - 1e-9)));
    const double step = delta / pieces;
    const double handle = 4.0 / 3.0 * std::tan(step / 4.0);
    // A point of the unit circle at `t`, or its tangent scaled by the handle, on the ellipse.
    auto onEllipse = [&](double ux, double uy) {
        return Point2{cx + cosA * rx * ux - sinA * ry * uy, cy + sinA * rx * ux + cosA * ry * uy};
    };
    double t = startAngle;
    for (int i = 0; i < pieces; ++i) {
        const double t2 = t + step;
        const Point2 c1 = onEllipse(std::cos(t) - handle * std::sin(t), std::sin(t) + handle * std::cos(t));
        const Point2 c2 = onEllipse(std::cos(t2) + handle * std::sin(t2), std::sin(t2) - handle * std::cos(t2));
        // The last piece ends exactly at the stored end point, whatever the rounding.
        const Point2 end = i + 1 == pieces ? to : onEllipse(std::cos(t2), std::sin(t2));
        out.cubicTo(static_cast<float>(c1.x),
                    static_cast<float>(c1.y),
                    static_cast<float>(c2.x),
                    static_cast<float>(c2.y),
                    static_cast<float>(end.x),
                    static_cast<float>(end.y));
        t = t2;
    }
}

class BoundsBuilder {
public:
    void add(double x, double y) {
        if (empty_) {
            left_ = right_ = x;
            top_ = bottom_ = y;
            empty_ = false;
            return;
        }
        left_ = std::min(left_, x);
        right_ = std::max(right_, x);
        top_ = std::min(top_, y);
        bottom_ = std::max(bottom_, y);
    }

    // The extremes of one coordinate of a cubic from p0 to p3: where its derivative is zero
    // inside (0, 1).
    template <class AddAt>
    static void extremes(double p0, double p1, double p2, double p3, AddAt addAt) {
        const double a = -p0 + 3.0 * p1 - 3.0 * p2 + p3;
        const double b = 2.0 * (p0 - 2.0 * p1 + p2);
        const double c = p1 - p0;
        auto addIfInside = [&](double t) {
            if (t > 0.0 && t < 1.0) {
                addAt(t);
            }
        };
        if (std::fabs(a) < 1e-12) {
            if (std::fabs(b) > 1e-12) {
                addIfInside(-c / b);
            }
            return;
        }
        const double discriminant = b * b - 4.0 * a * c;
        if (discriminant < 0.0) {
            return;
        }
        const double root = std::sqrt(discriminant);
        addIfInside((-b + root) / (2.0 * a));
        addIfInside((-b - root) / (2.0 * a));
    }

    void addCubic(Point2 p0, Point2 p1, Point2 p2, Point2 p3) {
        add(p3.x, p3.y);
        auto addAt = [&](double t) {
            const double u = 1.0 - t;
            const double x = u * u * u * p0.x + 3.0 * u * u * t * p1.x + 3.0 * u * t * t * p2.x + t * t * t * p3.x;
            const double y = u * u * u * p0.y + 3.0 * u * u * t * p1.y + 3.0 * u * t * t * p2.y + t * t * t * p3.y;
            add(x, y);
        };
        extremes(p0.x, p1.x, p2.x, p3.x, addAt);
        extremes(p0.y, p1.y, p2.y, p3.y, addAt);
    }

    Path::Bounds bounds() const {
        return {static_cast<float>(left_),
                static_cast<float>(top_),
                static_cast<float>(right_ - left_),
                static_cast<float>(bottom_ - top_)};
    }

private:
    bool empty_ = true;
    double left_ = 0.0;
    double top_ = 0.0;
    double right_ = 0.0;
    double bottom_ = 0.0;
};

}  // namespace

Path Path::toCubics() const {
    Path out;
    out.setFillRule(fillRule_);
    Point2 current{0.0, 0.0};
    Point2 start{0.0, 0.0};
    for (const Segment& segment : segments_) {
        const std::vector<float>& a = segment.args;
        switch (segment.verb) {
        case Verb::Move:
            out.moveTo(a[0], a[1]);
            start = current = {a[0], a[1]};
            break;
        case Verb::Line:
            out.lineTo(a[0], a[1]);
            current = {a[0], a[1]};
            break;
        case Verb::Cubic:
            out.cubicTo(a[0], a[1], a[2], a[3], a[4], a[5]);
            current = {a[4], a[5]};
            break;
        case Verb::Quad: {
            // The same curve as a cubic: each handle two thirds of the way to the control point.
            const double c1x = current.x + 2.0 / 3.0 * (a[0] - current.x);
            const double c1y = current.y + 2.0 / 3.0 * (a[1] - current.y);
            const double c2x = a[2] + 2.0 / 3.0 * (a[0] - a[2]);
            const double c2y = a[3] + 2.0 / 3.0 * (a[1] - a[3]);
            out.cubicTo(static_cast<float>(c1x),
                        static_cast<float>(c1y),
                        static_cast<float>(c2x),
                        static_cast<float>(c2y),
                        a[2],
                        a[3]);
            current = {a[2], a[3]};
            break;
        }
        case Verb::Arc:
            appendArc(out, current, a);
            current = {a[5], a[6]};
            break;
        case Verb::Close:
            out.close();
            current = start;
            break;
        }
    }
    return out;
}

Path::Bounds Path::getBounds() const {
    BoundsBuilder builder;
    Point2 current{0.0, 0.0};
    Point2 start{0.0, 0.0};
    for (const Segment& segment : toCubics().segments_) {
        const std::vector<float>& a = segment.args;
        switch (segment.verb) {
        case Verb::Move:
            builder.add(a[0], a[1]);
            start = current = {a[0], a[1]};
            break;
        case Verb::Line:
            builder.add(a[0], a[1]);
            current = {a[0], a[1]};
            break;
        case Verb::Cubic:
            builder.add(current.x, current.y);
            builder.addCubic(current, {a[0], a[1]}, {a[2], a[3]}, {a[4], a[5]});
            current = {a[4], a[5]};
            break;
        case Verb::Close:
            current = start;  // adds no point of its own
            break;
        default:
            break;  // quadratics and arcs are cubics by now
        }
    }
    return builder.bounds();
}

}  // namespace gfx
}  // namespace tavix
