// TimeCurve: an interpolator's curve read as a function y(x) over 0..1, and the time function
// object animators follow when they name no interpolator.
#pragma once

#include <optional>
#include <vector>

#include "values/svg_path_command.h"

// Android's default for object animators: slow at both ends, y = cos((x + 1)π) / 2 + 0.5.
float accelerateDecelerate(float x);

// A curve from x = 0 to x = 1 flattened into a fine polyline once, so that reading y for an x
// (every frame) is a binary search and one linear interpolation.
class TimeCurve {
public:
    // The curve of `commands` (a path that does not begin with a move starts at (0, 0)); empty
    // when there is none, or it does not start at x = 0, end at x = 1 and keep x from falling.
    static std::optional<TimeCurve> fromCommands(const std::vector<SVGPathCommand>& commands);

    // y at `x` (clamped to 0..1). Where the curve jumps (several points at one x), the y after
    // the jump.
    float valueAt(float x) const;

private:
    std::vector<float> xs_;  // never falling
    std::vector<float> ys_;
};
