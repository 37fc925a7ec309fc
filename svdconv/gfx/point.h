// tavix::gfx::Point: a 2-D point of the framework's graphics layer.
#pragma once

namespace tavix {
namespace gfx {

template <typename T>
struct Point {
    T x{};
    T y{};
};

}  // namespace gfx
}  // namespace tavix
