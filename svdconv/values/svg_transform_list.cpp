// Transform list reader: function keywords, their parenthesised numbers and their matrices.
#include "values/svg_transform_list.h"

#include <cmath>
#include <cstring>

#include "values/svg_attribute_parser.h"

namespace {

// Angles in a transform list are in degrees; rotate, skewX and skewY turn them into radians
// through this factor before cos, sin or tan.
constexpr float kDegreesToRadians = 3.1415927f / 180.0f;

}  // namespace

// Nothing is read here; buildTransform walks the text from this cursor.
SVGTransformList::SVGTransformList(const char* text) : cursor_(text) {}

std::optional<std::shared_ptr<SVGMatrix>> SVGTransformList::buildTransform() {
    // Tested in this order over the keyword's own length, so "translateX" reads as "translate".
    static const struct {
        const char* keyword;
        size_t length;
        bool (SVGTransformList::*parse)(std::shared_ptr<SVGMatrix>&);
    } kFunctions[] = {
        {"matrix", 6, &SVGTransformList::parseMatrix},
        {"translate", 9, &SVGTransformList::parseTranslate},
        {"scale", 5, &SVGTransformList::parseScale},
        {"rotate", 6, &SVGTransformList::parseRotate},
        {"skewX", 5, &SVGTransformList::parseSkewX},
        {"skewY", 5, &SVGTransformList::parseSkewY},
    };
    // Every function found is multiplied into this one matrix in the order written, so
    // "translate(10) scale(2)" gives the translation times the scale.
    auto matrix = std::make_shared<SVGMatrix>();
    // Characters that start no keyword are passed one at a time; after a function the cursor sits
    // on its ")", and this loop's increment steps past it.
    for (; *cursor_ != '\0'; ++cursor_) {
        for (const auto& function : kFunctions) {
            if (strncmp(cursor_, function.keyword, function.length) == 0) {
                cursor_ += function.length;
                // A malformed function ends the whole list with no value, and the cursor stays
                // where that function left it.
                if (!(this->*function.parse)(matrix)) {
                    return std::nullopt;
                }
                break;
            }
        }
    }
    return matrix;
}

// The count starts at zero for each function, so numbers of an earlier function never count toward
// this one.
bool SVGTransformList::prepareTransformArgs(size_t) {
    argCount_ = 0;
    // The "(" is looked for anywhere in the rest of the text, not only right after the keyword.
    const char* open = strchr(cursor_, '(');
    if (!open) {
        return false;
    }
    const char* close = strchr(open + 1, ')');
    if (!close) {
        return false;
    }
    for (const char* p = open + 1; p < close;) {
        float value = 0.0f;
        // Commas, spaces and any other character that cannot start a number are passed one by one;
        // "(10, 20)" collects 10 and 20.
        if (SVGAttributeParser::isNumberStart(*p) && SVGAttributeParser::readNumber(p, value)) {
            pushArg(value);
        } else {
            ++p;
        }
    }
    // Leaving the cursor on ")" lets buildTransform's loop step over it.
    cursor_ = close;
    return true;
}

void SVGTransformList::pushArg(float value) {
    // Counting goes on past the buffer, so "matrix(1,2,3,4,5,6,7)" counts 7 and is refused instead
    // of passing as six numbers.
    if (argCount_ < kMaxArgs) {
        args_[argCount_] = value;
    }
    ++argCount_;
}

bool SVGTransformList::parseMatrix(std::shared_ptr<SVGMatrix>& matrix) {
    if (!prepareTransformArgs(6) || argCount_ != 6) {
        return false;
    }
    matrix->multiply(SVGMatrix(args_[0], args_[1], args_[2], args_[3], args_[4], args_[5]));
    return true;
}

bool SVGTransformList::parseTranslate(std::shared_ptr<SVGMatrix>& matrix) {
    // An empty parenthesis has no distance to use: malformed, like any other wrong count.
    if (!prepareTransformArgs(2) || argCount_ == 0 || argCount_ > 2) {
        return false;
    }
    // "translate(5)" moves only along x: ty is 0.
    const float ty = argCount_ == 2 ? args_[1] : 0.0f;
    matrix->multiply(SVGMatrix(1, 0, 0, 1, args_[0], ty));
    return true;
}

bool SVGTransformList::parseScale(std::shared_ptr<SVGMatrix>& matrix) {
    if (!prepareTransformArgs(2) || argCount_ == 0 || argCount_ > 2) {
        return false;
    }
    // One number scales both axes alike: "scale(2)" gives sx = sy = 2.
    const float sy = argCount_ == 2 ? args_[1] : args_[0];
    matrix->multiply(SVGMatrix(args_[0], 0, 0, sy, 0, 0));
    return true;
}

bool SVGTransformList::parseRotate(std::shared_ptr<SVGMatrix>& matrix) {
    // rotate takes the angle alone or the angle with a centre; two numbers are malformed.
    if (!prepareTransformArgs(3) || (argCount_ != 1 && argCount_ != 3)) {
        return false;
    }
    const float t = args_[0] * kDegreesToRadians;
    const float cosT = std::cos(t);
    const float sinT = std::sin(t);
    // About (cx, cy): translate(cx, cy) × rotate × translate(-cx, -cy).
    const float cx = argCount_ == 3 ? args_[1] : 0.0f;
    const float cy = argCount_ == 3 ? args_[2] : 0.0f;
    // For rotate(90, 10, 0), cos 0 and sin 1 give e = 10 and f = -10, so the centre (10, 0) maps
    // to itself.
    matrix->multiply(SVGMatrix(cosT, sinT, -sinT, cosT, cx - cx * cosT + cy * sinT, cy - cx * sinT - cy * cosT));
    return true;
}

bool SVGTransformList::parseSkewX(std::shared_ptr<SVGMatrix>& matrix) {
    if (!prepareTransformArgs(1) || argCount_ != 1) {
        return false;
    }
    // The tangent goes in the third slot, so x gains y·tan(angle); skewX(45) shifts x by y.
    matrix->multiply(SVGMatrix(1, 0, std::tan(args_[0] * kDegreesToRadians), 1, 0, 0));
    return true;
}

bool SVGTransformList::parseSkewY(std::shared_ptr<SVGMatrix>& matrix) {
    if (!prepareTransformArgs(1) || argCount_ != 1) {
        return false;
    }
    // The tangent goes in the second slot, so y gains x·tan(angle).
    matrix->multiply(SVGMatrix(1, std::tan(args_[0] * kDegreesToRadians), 0, 1, 0, 0));
    return true;
}

template <>
std::optional<std::shared_ptr<SVGMatrix>> SVGAttributeParser::parse() {
    // The list reads from the parser's position and hands back how far it got, also when it
    // returns no value.
    SVGTransformList list(cursor());
    std::optional<std::shared_ptr<SVGMatrix>> matrix = list.buildTransform();
    setCursor(list.cursor());
    return matrix;
}
