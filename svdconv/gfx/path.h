// tavix::gfx::Path: an outline of absolute segments with a fill rule, and its bounds.
#pragma once

#include <cstdint>
#include <vector>

namespace tavix {
namespace gfx {

class Path {
public:
    // The numbers are written into packages.
    enum class FillRule : uint8_t { NonZero = 0, EvenOdd = 1 };

    enum class Verb : uint8_t { Move, Line, Cubic, Quad, Arc, Close };
    // The arguments in the order of the building call that made the segment (flags as 1 or 0).
    struct Segment {
        Verb verb;
        std::vector<float> args;
    };

    struct Bounds {
        float left = 0.0f;
        float top = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };

    void setFillRule(FillRule rule) { fillRule_ = rule; }
    FillRule getFillRule() const { return fillRule_; }

    void moveTo(float x, float y) { segments_.push_back({Verb::Move, {x, y}}); }
    void lineTo(float x, float y) { segments_.push_back({Verb::Line, {x, y}}); }
    void cubicTo(float x1, float y1, float x2, float y2, float x, float y) {
        segments_.push_back({Verb::Cubic, {x1, y1, x2, y2, x, y}});
    }
    void quadTo(float x1, float y1, float x, float y) { segments_.push_back({Verb::Quad, {x1, y1, x, y}}); }
    // An elliptical arc from the current point to (x, y), radii and rotation in degrees as in
    // SVG path data.
    void arcTo(float rx, float ry, float angle, bool largeArc, bool sweep, float x, float y) {
        segments_.push_back({Verb::Arc, {rx, ry, angle, largeArc ? 1.0f : 0.0f, sweep ? 1.0f : 0.0f, x, y}});
    }
    void close() { segments_.push_back({Verb::Close, {}}); }

    const std::vector<Segment>& getSegments() const { return segments_; }

    // The same outline with only Move, Line, Cubic and Close segments: quadratics raised to
    // cubics, elliptical arcs converted to cubics (at most a quarter turn each); same fill rule.
    Path toCubics() const;

    // The box of the outline itself (curves by their extremes, not their control points; every
    // point a move or line reaches). An empty path gives a zero box at the origin.
    Bounds getBounds() const;

private:
    FillRule fillRule_ = FillRule::NonZero;
    std::vector<Segment> segments_;
};

}  // namespace gfx
}  // namespace tavix
