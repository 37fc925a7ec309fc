// Declarations of the tavix::gfx object types, for headers that only pass them by pointer.
#pragma once

namespace tavix {
namespace gfx {
class Canvas;
class Gradient;
class Matrix;
class Path;
class Style;
}  // namespace gfx
}  // namespace tavix
