// tavix::gfx::Matrix: a 2-D affine matrix, x' = a*x + c*y + e, y' = b*x + d*y + f.
#pragma once

namespace tavix {
namespace gfx {

class Matrix {
public:
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float e = 0.0f;
    float f = 0.0f;
};

}  // namespace gfx
}  // namespace tavix
