// Path bounds: every point of the segments, and the ellipse of each arc.
#include "gfx/path.h"

#include <algorithm>
#include <cmath>

namespace tavix {
namespace gfx {

namespace {

constexpr float kPi = 3.14159265f;

class BoundsBuilder {
public:
    void add(float x, float y) {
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

    Path::Bounds bounds() const { return {left_, top_, right_ - left_, bottom_ - top_}; }

private:
    bool empty_ = true;
    float left_ = 0.0f;
    float top_ = 0.0f;
    float right_ = 0.0f;
    float bottom_ = 0.0f;
};

// Adds the box of the whole ellipse an arc from (x1, y1) lies on, found with the endpoint to
// centre conversion of SVG arcs (radii scaled up when they cannot reach the end point).
void addArcEllipse(BoundsBuilder& builder, float x1, float y1, const std::vector<float>& args) {
    float rx = std::fabs(args[0]);
    float ry = std::fabs(args[1]);
    const float x2 = args[5];
    const float y2 = args[6];
    if (rx == 0.0f || ry == 0.0f) {
        return;  // drawn as a straight line; its end points are added by the caller
    }
    const float angle = args[2] * kPi / 180.0f;
    const float cosA = std::cos(angle);
    const float sinA = std::sin(angle);
    const float dx = (x1 - x2) / 2.0f;
    const float dy = (y1 - y2) / 2.0f;
    const float px = cosA * dx + sinA * dy;
    const float py = -sinA * dx + cosA * dy;
    const float lambda = (px * px) / (rx * rx) + (py * py) / (ry * ry);
    if (lambda > 1.0f) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const float numerator = rx * rx * ry * ry - rx * rx * py * py - ry * ry * px * px;
    const float denominator = rx * rx * py * py + ry * ry * px * px;
    float factor = denominator > 0.0f ? std::sqrt(std::max(0.0f, numerator / denominator)) : 0.0f;
    if ((args[3] != 0.0f) == (args[4] != 0.0f)) {
        factor = -factor;
    }
    const float centreX = cosA * (factor * rx * py / ry) - sinA * (-factor * ry * px / rx) + (x1 + x2) / 2.0f;
    const float centreY = sinA * (factor * rx * py / ry) + cosA * (-factor * ry * px / rx) + (y1 + y2) / 2.0f;
    const float halfWidth = std::sqrt(rx * rx * cosA * cosA + ry * ry * sinA * sinA);
    const float halfHeight = std::sqrt(rx * rx * sinA * sinA + ry * ry * cosA * cosA);
    builder.add(centreX - halfWidth, centreY - halfHeight);
    builder.add(centreX + halfWidth, centreY + halfHeight);
}

}  // namespace

Path::Bounds Path::getBounds() const {
    BoundsBuilder builder;
    float currentX = 0.0f;
    float currentY = 0.0f;
    float startX = 0.0f;
    float startY = 0.0f;
    for (const Segment& segment : segments_) {
        if (segment.verb == Verb::Close) {
            currentX = startX;
            currentY = startY;
            continue;
        }
        if (segment.verb == Verb::Arc) {
            addArcEllipse(builder, currentX, currentY, segment.args);
            builder.add(currentX, currentY);
            builder.add(segment.args[5], segment.args[6]);
        } else {
            for (size_t i = 0; i + 1 < segment.args.size(); i += 2) {
                builder.add(segment.args[i], segment.args[i + 1]);
            }
        }
        currentX = segment.args[segment.args.size() - 2];
        currentY = segment.args[segment.args.size() - 1];
        if (segment.verb == Verb::Move) {
            startX = currentX;
            startY = currentY;
        }
    }
    return builder.bounds();
}

}  // namespace gfx
}  // namespace tavix
