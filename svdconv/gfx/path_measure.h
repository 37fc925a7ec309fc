// tavix::gfx::PathMeasure: distances along a path's outline, and the part of the outline between
// two distances.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "gfx/path.h"
#include "gfx/point.h"

namespace tavix {
namespace gfx {

// Measures the contours of a path one after the other, in path order, as one run of distance: a
// move starts a contour, a close adds its closing line. Curves are measured as curves
// (quadratics and arcs as the cubics of Path::toCubics).
class PathMeasure {
public:
    explicit PathMeasure(const Path& path);

    // The length of every contour together.
    double getLength() const { return length_; }

    // Appends to `out` the outline from distance `start` to distance `end`, both clamped to
    // 0..getLength(); nothing unless start < end. Each contour's part starts with a move; a curve
    // cut inside is the exact piece of that curve; a closed contour kept whole stays closed.
    void appendSegment(double start, double end, Path& out) const;

    // Calls `visit(distance, point)` along the outline in order: the first point of each
    // contour, the end of every line, and points along curves at most `step` apart (evenly
    // spaced by distance) up to their ends.
    void sample(double step, const std::function<void(double, Point<double>)>& visit) const;

private:
    using Point2 = Point<double>;

    // A line (from p[0] to p[1]) or a cubic (p[0] to p[3]) of non-zero length.
    struct Piece {
        bool cubic;
        bool closing;  // the closing line a close adds
        std::array<Point2, 4> p;
        double start;  // distance from the start of the path
        double length;
        // Cubics: (t, distance from the piece's start) at the end of each stretch the length was
        // measured over, in increasing order; distances in between are found along straight
        // stretches of t.
        std::vector<std::pair<double, double>> stretches;
    };
    struct Contour {
        size_t first;  // index of its first piece
        size_t count;
        bool closed;
        double start;
        double length;
    };

    void addLine(Point2 from, Point2 to, bool closing);
    void addCubic(const std::array<Point2, 4>& p);
    // Ends the contour the last pieces belong to, keeping it when it has a length.
    void endContour(bool closed);
    // The parameter at `distance` from the start of cubic `piece`.
    static double parameterAt(const Piece& piece, double distance);
    // Appends the part of `piece` from `from` to `to` (distances from its start), beginning with
    // a move to its first point when `moveFirst` is set.
    static void appendPart(const Piece& piece, double from, double to, bool moveFirst, Path& out);

    std::vector<Piece> pieces_;
    std::vector<Contour> contours_;
    size_t contourFirst_ = 0;
    double length_ = 0.0;
};

}  // namespace gfx
}  // namespace tavix
