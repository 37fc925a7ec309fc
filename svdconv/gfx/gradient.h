// tavix::gfx::Gradient: the value types of the framework's gradient object that the converter stores.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/svg_color.h"

namespace tavix {
namespace gfx {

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

private:
    std::vector<Stop> stops_;
};

}  // namespace gfx
}  // namespace tavix
