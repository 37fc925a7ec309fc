// Gradient stop offsets put in rising order.
#include "gfx/gradient.h"

#include <algorithm>

namespace tavix {
namespace gfx {

void Gradient::makeOffsetsRise() {
    float previous = 0.0f;
    for (Stop& stop : stops_) {
        // std::max and std::min keep their first argument when the other is not a number.
        stop.offset = std::max(previous, std::min(stop.offset, 1.0f));
        previous = stop.offset;
    }
}

}  // namespace gfx
}  // namespace tavix
