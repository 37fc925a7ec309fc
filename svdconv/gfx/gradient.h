// tavix::gfx::Gradient: the value types of the framework's gradient object that the converter stores.
#pragma once

#include <cstdint>

namespace tavix {
namespace gfx {

class Gradient {
 public:
  // The numbers are written into packages.
  enum class WrapMode : uint8_t { Pad = 0, Repeat = 1, Reflect = 2 };
};

}  // namespace gfx
}  // namespace tavix
