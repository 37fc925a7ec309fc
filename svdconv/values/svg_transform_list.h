// SVGTransformList: reads an SVG transform list ("transform", "gradientTransform") into one matrix.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "values/svg_matrix.h"

// The functions matrix, translate, scale, rotate, skewX and skewY multiply the result on the
// right in the order written, so they apply to a point from the last one to the first.
// Anything that is not a function keyword is passed over; one function with a wrong number of
// arguments or without its parentheses makes the whole list malformed. One object reads one
// text, once.
class SVGTransformList {
public:
    explicit SVGTransformList(const char* text);

    // The product of all functions (the identity when there is none), or no value when a
    // function is malformed.
    std::optional<std::shared_ptr<SVGMatrix>> buildTransform();

    const char* cursor() const { return cursor_; }

private:
    // Collects every number between the next "(" and the ")" after it; the cursor ends on the
    // ")". False when either parenthesis is missing.
    bool prepareTransformArgs(size_t count);

    // Each checks the argument count and multiplies the matrix by the function's matrix.
    bool parseMatrix(std::shared_ptr<SVGMatrix>& matrix);
    bool parseTranslate(std::shared_ptr<SVGMatrix>& matrix);
    bool parseScale(std::shared_ptr<SVGMatrix>& matrix);
    bool parseRotate(std::shared_ptr<SVGMatrix>& matrix);
    bool parseSkewX(std::shared_ptr<SVGMatrix>& matrix);
    bool parseSkewY(std::shared_ptr<SVGMatrix>& matrix);

    // Appends one number; past the buffer's end it is only counted.
    void pushArg(float value);

    const char* cursor_;
    // No function takes more than six numbers. A longer list is only counted, and then no
    // function accepts it, so the numbers past the buffer are never read; a fixed buffer spares
    // an allocation per list.
    static constexpr size_t kMaxArgs = 6;
    float args_[kMaxArgs] = {};
    size_t argCount_ = 0;
};
