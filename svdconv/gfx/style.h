// tavix::gfx::Style: the value types of the framework's paint style that the converter stores.
#pragma once

#include <cstdint>

namespace tavix {
namespace gfx {

class Style {
 public:
  // The numbers are written into packages.
  enum class StrokeCap : uint8_t { Butt = 0, Square = 1, Round = 2 };
  enum class StrokeJoin : uint8_t { Miter = 0, Round = 1, Bevel = 2 };
};

}  // namespace gfx
}  // namespace tavix
