// tavix::gfx::Gradient: a linear colour gradient that a style paints with: its vector, colour stops,
// wrap mode and the matrix placing it in the space of the figure it paints.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/matrix.h"
#include "gfx/point.h"
#include "gfx/svg_color.h"

namespace tavix {
namespace gfx {

// Offset 0 lies on the vector's start, 1 on its end, and the colour is constant across the
// vector. A gradient without stops paints nothing; one stop, or a vector of zero length,
// paints the last stop's colour everywhere.
class Gradient {
public:
    // The numbers are written into packages.
    enum class WrapMode : uint8_t { Pad = 0, Repeat = 1, Reflect = 2 };

    // The colour stops, in the order they were added.
    struct Stop {
        SVGColor color;
        float offset;
    };
    void addStop(const SVGColor& color, float offset) { stops_.push_back({color, offset}); }
    const std::vector<Stop>& getStops() const { return stops_; }
    // Each offset clamped to [0, 1] and raised to the one before it, so that the offsets never
    // fall; an offset that is not a number takes the one before it (0 for the first).
    void makeOffsetsRise();

    // The vector, in gradient space.
    void setVector(Point<float> start, Point<float> end) {
        start_ = start;
        end_ = end;
    }
    Point<float> getStart() const { return start_; }
    Point<float> getEnd() const { return end_; }

    // How the colours go on beyond the ends of the vector: the end colours (pad), the stops
    // again (repeat), or the stops mirrored each time (reflect).
    void setWrapMode(WrapMode mode) { wrapMode_ = mode; }
    WrapMode getWrapMode() const { return wrapMode_; }

    // From gradient space into the space of the figure painted (identity until set).
    void setMatrix(const Matrix& matrix) { matrix_ = matrix; }
    const Matrix& getMatrix() const { return matrix_; }

private:
    std::vector<Stop> stops_;
    Point<float> start_;
    Point<float> end_;
    WrapMode wrapMode_ = WrapMode::Pad;
    Matrix matrix_;
};

}  // namespace gfx
}  // namespace tavix
