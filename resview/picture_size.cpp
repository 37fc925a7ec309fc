// Document sizes in pixels, and their fitting into the size a command line asks for.
#include "picture_size.h"

#include <algorithm>
#include <cmath>

#include "svg/svg_draw_context.h"

namespace {

// The side given when neither the length nor the box supplies one.
constexpr double kDefaultSide = 100.0;

// Positive absolute lengths only: a percentage or a font-relative length has nothing to be
// relative to here.
double absoluteLength(const SVGLength& length, SVGLengthMeasure::Type direction) {
    const double value = SVGLengthMeasure{kPixelsPerInch}.getUserUnits(length, direction);
    // A non-finite or non-positive value becomes 0, which documentSize reads as "unknown".
    return std::isfinite(value) && value > 0.0 ? value : 0.0;
}

// Rounds, then keeps the side between 1 and kMaxPictureSide: 0.3 becomes 1.
int roundedSide(double side) { return static_cast<int>(std::clamp(std::round(side), 1.0, double(kMaxPictureSide))); }

PictureSize fitted(DocumentSize own, int side) {
    // Makes the larger side `side`: 200 × 50 fitted to 100 gives 100 × 25.
    const double scale = side / std::max(own.width, own.height);
    return {roundedSide(own.width * scale), roundedSide(own.height * scale)};
}

}  // namespace

DocumentSize documentSize(const SVGLength& width, const SVGLength& height, float boxWidth, float boxHeight) {
    double w = absoluteLength(width, SVGLengthMeasure::Horizontal);
    double h = absoluteLength(height, SVGLengthMeasure::Vertical);
    // The box is used only when both of its sides are finite and positive.
    if (std::isfinite(boxWidth) && std::isfinite(boxHeight) && boxWidth > 0.0f && boxHeight > 0.0f) {
        if (w == 0.0 && h == 0.0) {
            return {boxWidth, boxHeight};
        }
        if (w == 0.0) {
            // A width missing with height 50 and a box of 200 × 100 gives a width of 100.
            w = h * boxWidth / boxHeight;
        } else if (h == 0.0) {
            h = w * boxHeight / boxWidth;
        }
    }
    return {w > 0.0 ? w : kDefaultSide, h > 0.0 ? h : kDefaultSide};
}

PictureSize pictureSize(DocumentSize own, const SizeRequest& request) {
    switch (request.kind) {
    case SizeRequest::Fit:
        return fitted(own, request.width);
    case SizeRequest::Exact:
        return {request.width, request.height};
    case SizeRequest::Own:
        break;
    }
    // An own size of 20000 × 10000 becomes 16384 × 8192.
    if (std::max(own.width, own.height) > kMaxPictureSide) {
        return fitted(own, kMaxPictureSide);
    }
    return {roundedSide(own.width), roundedSide(own.height)};
}
