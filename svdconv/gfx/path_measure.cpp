// Path measuring: contours as lines and cubics with their lengths (cubics integrated by
// Gauss-Legendre quadrature over adaptive stretches of t), and cutting the outline by distance
// (cubics split with de Casteljau's construction).
#include "gfx/path_measure.h"

#include <algorithm>
#include <cmath>

namespace tavix {
namespace gfx {

namespace {

using Point2 = Point<double>;
using Cubic = std::array<Point2, 4>;

// A cubic's length is measured over stretches of t no wider than this, and narrower where halving
// a stretch still changes its measured length; the depth bounds the halving.
constexpr double kWidestStretch = 1.0 / 16.0;
// At depth 12 a stretch is 1/4096 of t wide, and halving stops there even when the halves still
// disagree.
constexpr int kDeepestHalving = 12;
constexpr double kRelativeTolerance = 1e-9;

// Gives a at t = 0 and b at t = 1; splitAt and the line cuts in appendPart rely on that.
Point2 lerp(Point2 a, Point2 b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

double distance(Point2 a, Point2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

// |B'(t)| of the cubic.
double speed(const Cubic& p, double t) {
    const double u = 1.0 - t;
    // The derivative of the Bernstein form: 3((1-t)^2(P1-P0) + 2(1-t)t(P2-P1) + t^2(P3-P2)).
    const double dx = 3.0 * (u * u * (p[1].x - p[0].x) + 2.0 * u * t * (p[2].x - p[1].x) + t * t * (p[3].x - p[2].x));
    const double dy = 3.0 * (u * u * (p[1].y - p[0].y) + 2.0 * u * t * (p[2].y - p[1].y) + t * t * (p[3].y - p[2].y));
    return std::hypot(dx, dy);
}

// The length of the cubic from t0 to t1 by five-point Gauss-Legendre quadrature.
double lengthBetween(const Cubic& p, double t0, double t1) {
    // The five nodes on -1..1 with weights summing to 2, exact for polynomials up to degree 9.
    static constexpr double kNodes[] = {
        0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640, 0.9061798459386640};
    static constexpr double kWeights[] = {
        0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891, 0.2369268850561891};
    // A node x maps to middle + half * x, so dt = half * dx and the weighted sum is scaled by
    // half.
    const double half = (t1 - t0) / 2.0;
    const double middle = (t0 + t1) / 2.0;
    double sum = 0.0;
    for (int i = 0; i < 5; ++i) {
        sum += kWeights[i] * speed(p, middle + half * kNodes[i]);
    }
    return sum * half;
}

// Appends the stretches of [t0, t1], whose measured length is `whole`, to `stretches`, carrying
// the distance reached in `total`.
void measureStretches(const Cubic& p,
                      double t0,
                      double t1,
                      double whole,
                      int depth,
                      std::vector<std::pair<double, double>>& stretches,
                      double& total) {
    const double middle = (t0 + t1) / 2.0;
    const double left = lengthBetween(p, t0, middle);
    const double right = lengthBetween(p, middle, t1);
    // Starting from width 1, the width test forces at least four halvings, so every cubic gets at
    // least 16 stretches; the 1e-12 lets a stretch of zero length settle.
    const bool settled =
        t1 - t0 <= kWidestStretch && std::fabs(left + right - whole) <= kRelativeTolerance * (left + right) + 1e-12;
    if (settled || depth >= kDeepestHalving) {
        total += left + right;
        // Left halves are measured before right ones, so entries grow in both t and distance,
        // which parameterAt's binary search needs.
        stretches.emplace_back(t1, total);
        return;
    }
    // Each half's own measured length becomes the `whole` its halves are checked against.
    measureStretches(p, t0, middle, left, depth + 1, stretches, total);
    measureStretches(p, middle, t1, right, depth + 1, stretches, total);
}

Point2 pointAt(const Cubic& p, double t) {
    const double u = 1.0 - t;
    const double a = u * u * u;
    const double b = 3.0 * u * u * t;
    const double c = 3.0 * u * t * t;
    const double d = t * t * t;
    return {a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x, a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
}

// The cubic split at t into its parts from 0 to t and from t to 1 (de Casteljau).
std::pair<Cubic, Cubic> splitAt(const Cubic& p, double t) {
    // Three rounds of interpolation; for (0,0), (1,0), (2,0), (3,0) at t = 0.5, middle is (1.5,0)
    // and the two parts share it.
    const Point2 a = lerp(p[0], p[1], t);
    const Point2 b = lerp(p[1], p[2], t);
    const Point2 c = lerp(p[2], p[3], t);
    const Point2 ab = lerp(a, b, t);
    const Point2 bc = lerp(b, c, t);
    const Point2 middle = lerp(ab, bc, t);
    return {{p[0], a, ab, middle}, {middle, bc, c, p[3]}};
}

// The part of the cubic from t0 to t1 (0 <= t0 < t1 <= 1).
Cubic partOf(const Cubic& p, double t0, double t1) {
    // The head runs over 0..t1 reparametrized to 0..1, so t0 becomes t0 / t1 (t0 = 0.25, t1 = 0.5
    // cuts the head at 0.5); t1 > 0 since t0 < t1.
    const Cubic head = t1 < 1.0 ? splitAt(p, t1).first : p;
    return t0 > 0.0 ? splitAt(head, t0 / t1).second : head;
}

float f(double value) { return static_cast<float>(value); }

}  // namespace

PathMeasure::PathMeasure(const Path& path) {
    // A segment before any move starts from the origin.
    Point2 current{0.0, 0.0};
    Point2 start{0.0, 0.0};
    const Path cubics = path.toCubics();
    for (const Path::Segment& segment : cubics.getSegments()) {
        const std::vector<float>& a = segment.args;
        switch (segment.verb) {
        case Path::Verb::Move:
            // After a close, contourFirst_ already points past its pieces, so this adds no
            // contour.
            endContour(false);
            start = current = {a[0], a[1]};
            break;
        case Path::Verb::Line:
            addLine(current, {a[0], a[1]}, false);
            current = {a[0], a[1]};
            break;
        case Path::Verb::Cubic:
            addCubic({current, Point2{a[0], a[1]}, Point2{a[2], a[3]}, Point2{a[4], a[5]}});
            current = {a[4], a[5]};
            break;
        case Path::Verb::Close:
            addLine(current, start, true);
            endContour(true);
            // A later segment with no move starts from the contour's start, in a new contour.
            current = start;
            break;
        default:
            break;  // quadratics and arcs are cubics by now
        }
    }
    // The last contour ends open unless a close ended it.
    endContour(false);
}

void PathMeasure::addLine(Point2 from, Point2 to, bool closing) {
    const double length = distance(from, to);
    // Zero-length lines are dropped, so appendPart may divide by a piece's length.
    if (length > 0.0) {
        pieces_.push_back({false, closing, {from, to, to, to}, length_, length, {}});
        length_ += length;
    }
}

void PathMeasure::addCubic(const Cubic& p) {
    // The length starts at 0 and measureStretches adds every stretch into it.
    Piece piece{true, false, p, length_, 0.0, {}};
    measureStretches(p, 0.0, 1.0, lengthBetween(p, 0.0, 1.0), 0, piece.stretches, piece.length);
    // A cubic measured at 0, such as one with all four points equal, adds no piece.
    if (piece.length > 0.0) {
        length_ += piece.length;
        pieces_.push_back(std::move(piece));
    }
}

void PathMeasure::endContour(bool closed) {
    // A contour is kept only when pieces were added since contourFirst_; its length is the
    // distance they added.
    if (pieces_.size() > contourFirst_) {
        const double start = pieces_[contourFirst_].start;
        contours_.push_back({contourFirst_, pieces_.size() - contourFirst_, closed, start, length_ - start});
    }
    // Reset even when nothing was kept, so the next contour starts after these pieces.
    contourFirst_ = pieces_.size();
}

double PathMeasure::parameterAt(const Piece& piece, double distance) {
    const auto& stretches = piece.stretches;
    // The first stretch whose end distance is not below `distance`.
    auto after = std::lower_bound(
        stretches.begin(), stretches.end(), distance, [](const std::pair<double, double>& s, double d) {
            return s.second < d;
        });
    // A distance past the last entry, from rounding, maps to the curve's end.
    if (after == stretches.end()) {
        return 1.0;
    }
    // Before the first entry the stretch starts at t = 0, distance 0.
    const std::pair<double, double> before = after == stretches.begin() ? std::make_pair(0.0, 0.0) : *(after - 1);
    const double span = after->second - before.second;
    // Straight interpolation within the stretch: entries (0.25, 10) and (0.3125, 12) at distance
    // 11 give share 0.5 and t = 0.28125.
    const double share = span > 0.0 ? (distance - before.second) / span : 0.0;
    return before.first + (after->first - before.first) * share;
}

void PathMeasure::appendPart(const Piece& piece, double from, double to, bool moveFirst, Path& out) {
    if (!piece.cubic) {
        // For a line of length 10, from 2 and to 7 give the points 0.2 and 0.7 of the way along.
        const Point2 a = lerp(piece.p[0], piece.p[1], from / piece.length);
        const Point2 b = lerp(piece.p[0], piece.p[1], to / piece.length);
        if (moveFirst) {
            out.moveTo(f(a.x), f(a.y));
        }
        out.lineTo(f(b.x), f(b.y));
        return;
    }
    // A whole cubic keeps its exact control points instead of going through parameterAt and
    // splitting.
    const bool whole = from <= 0.0 && to >= piece.length;
    const Cubic c = whole ? piece.p : partOf(piece.p, parameterAt(piece, from), parameterAt(piece, to));
    if (moveFirst) {
        out.moveTo(f(c[0].x), f(c[0].y));
    }
    // Later parts start where the previous one ended, so only the first needs a move.
    out.cubicTo(f(c[1].x), f(c[1].y), f(c[2].x), f(c[2].y), f(c[3].x), f(c[3].y));
}

void PathMeasure::appendSegment(double start, double end, Path& out) const {
    start = std::max(start, 0.0);
    end = std::min(end, length_);
    for (const Contour& contour : contours_) {
        // Contours [0,10) and [10,30) cut from 5 to 15 give 5..10 and 10..15, each appended
        // starting with its own move.
        const double from = std::max(start, contour.start);
        const double to = std::min(end, contour.start + contour.length);
        if (!(from < to)) {
            continue;
        }
        // A closed contour kept whole closes again, so that its first corner is joined.
        const bool closeWhole = contour.closed && from == contour.start && to == contour.start + contour.length;
        bool first = true;
        for (size_t i = contour.first; i < contour.first + contour.count; ++i) {
            const Piece& piece = pieces_[i];
            // Pieces only touching the cut are skipped; so is the closing line of a whole closed
            // contour, since close() draws it.
            if (piece.start >= to || piece.start + piece.length <= from || (closeWhole && piece.closing)) {
                continue;
            }
            // Distances are made relative to the piece and clamped to 0..length.
            appendPart(piece, std::max(from - piece.start, 0.0), std::min(to - piece.start, piece.length), first, out);
            first = false;
        }
        if (closeWhole) {
            out.close();
        }
    }
}

void PathMeasure::sample(double step, const std::function<void(double, Point2)>& visit) const {
    for (const Contour& contour : contours_) {
        for (size_t i = contour.first; i < contour.first + contour.count; ++i) {
            const Piece& piece = pieces_[i];
            // Pieces of a contour join end to end, so only the first piece's start point is
            // visited.
            if (i == contour.first) {
                visit(piece.start, piece.p[0]);
            }
            if (!piece.cubic) {
                visit(piece.start + piece.length, piece.p[1]);
                continue;
            }
            // Length 10 with step 3 gives count 4: points at 2.5, 5, 7.5 and 10.
            const int count = std::max(1, static_cast<int>(std::ceil(piece.length / step)));
            for (int k = 1; k <= count; ++k) {
                const double along = piece.length * k / count;
                // The end uses p[3] itself, so it matches the next piece's start exactly.
                visit(piece.start + along, k == count ? piece.p[3] : pointAt(piece.p, parameterAt(piece, along)));
            }
        }
    }
}

}  // namespace gfx
}  // namespace tavix
