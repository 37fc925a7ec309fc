// tavix::gfx::Path: the value types of the framework's path object that the converter stores.
#pragma once

#include <cstdint>

namespace tavix {
namespace gfx {

class Path {
 public:
  // The numbers are written into packages.
  enum class FillRule : uint8_t { NonZero = 0, EvenOdd = 1 };
};

}  // namespace gfx
}  // namespace tavix
