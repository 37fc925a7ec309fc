// SVGMatrix: a 2-D affine matrix, the parsed form of "transform" and "gradientTransform".
#pragma once

// Maps a point (x, y) to (a·x + c·y + e, b·x + d·y + f). A new matrix is the identity.
class SVGMatrix {
public:
    SVGMatrix() = default;
    SVGMatrix(float a, float b, float c, float d, float e, float f) : a(a), b(b), c(c), d(d), e(e), f(f) {}

    // this := this × other, so that `other` applies to a point first.
    void multiply(const SVGMatrix& other);

    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float e = 0.0f;
    float f = 0.0f;
};
