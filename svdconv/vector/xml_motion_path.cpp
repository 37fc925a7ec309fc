// Motion path sampling by distance along the outline.
#include "vector/xml_motion_path.h"

#include <algorithm>

#include "gfx/path_measure.h"
#include "values/svg_path_outline.h"

namespace {

// Curves are cut into pieces no longer than this fraction of the whole path (and no longer than
// half a unit), which keeps a sampled point within a small fraction of a unit of the curve.
constexpr double kStepsPerPath = 256.0;
constexpr double kLongestStep = 0.5;

}  // namespace

std::vector<XMLMotionPoint> sampleMotionPath(const std::vector<SVGPathCommand>& commands) {
    const tavix::gfx::PathMeasure measure(outlineOf(commands));
    const double length = measure.getLength();
    std::vector<XMLMotionPoint> points;
    if (!(length > 0.0)) {
        return points;
    }
    measure.sample(std::min(length / kStepsPerPath, kLongestStep), [&](double distance, tavix::gfx::Point<double> p) {
        const float fraction = static_cast<float>(distance / length);
        // A move to a new contour lies at the distance the last one ended: the point before it
        // gives way, so that fractions keep rising and the target jumps there.
        if (!points.empty() && points.back().fraction == fraction) {
            points.pop_back();
        }
        points.push_back({static_cast<float>(p.x), static_cast<float>(p.y), fraction});
    });
    points.front().fraction = 0.0f;
    points.back().fraction = 1.0f;
    return points;
}
