// Product of two affine matrices.
#include "values/svg_matrix.h"

void SVGMatrix::multiply(const SVGMatrix& other) {
    // The copy keeps the old coefficients, since a to d are overwritten before e and f read them.
    const SVGMatrix m = *this;
    a = m.a * other.a + m.c * other.b;
    b = m.b * other.a + m.d * other.b;
    c = m.a * other.c + m.c * other.d;
    d = m.b * other.c + m.d * other.d;
    e = m.a * other.e + m.c * other.f + m.e;
    f = m.b * other.e + m.d * other.f + m.f;
}
