// Probes of a painted picture, expected gradient colours, and the styles the tests paint with.
#include "pixel_probes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

Rgba pixelAt(const RgbaPicture& image, int x, int y) {
    // Rows hold width pixels of 4 bytes each, so (x, y) starts at byte (y × width + x) × 4.
    // Callers must keep x and y inside the picture.
    const uint8_t* p = image.rgba.data() + (static_cast<size_t>(y) * image.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

Extent paintedExtent(const RgbaPicture& image, int minAlpha) {
    const int width = static_cast<int>(image.width);
    const int height = static_cast<int>(image.height);
    // The extent starts inverted, with left and top at the far edges and right and bottom at 0, so
    // the first painted pixel sets all four. Right and bottom end one past the last painted column
    // and row.
    Extent extent{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A pixel counts once its alpha reaches minAlpha, so a minAlpha of 1 takes in any
            // trace of paint.
            if (pixelAt(image, x, y)[3] >= minAlpha) {
                extent.left = std::min(extent.left, x);
                extent.top = std::min(extent.top, y);
                extent.right = std::max(extent.right, x + 1);
                extent.bottom = std::max(extent.bottom, y + 1);
            }
        }
    }
    // Any painted pixel makes right at least 1, so a right of 0 means nothing was painted,
    // reported as a value-initialised Extent.
    return extent.right == 0 ? Extent{} : extent;
}

// Only the colour is set; every other setting keeps the Style default.
tavix::gfx::Style fillStyle(const SVGColor& color) {
    tavix::gfx::Style style;
    style.setColor(color);
    return style;
}

tavix::gfx::Style strokeStyle(float width,
                              tavix::gfx::Style::StrokeCap cap,
                              tavix::gfx::Style::StrokeJoin join,
                              float miterLimit) {
    tavix::gfx::Style style;
    style.setPaint(tavix::gfx::Style::Paint::Stroke);
    style.setColor(kBlue);
    style.setStrokeWidth(width);
    style.setStrokeCap(cap);
    style.setStrokeJoin(join);
    style.setMiterLimit(miterLimit);
    return style;
}

bool near(const Rgba& actual, const Rgba& expected, int tolerance) {
    for (size_t i = 0; i < actual.size(); ++i) {
        // Each channel may differ by at most tolerance, that value included.
        if (std::abs(actual[i] - expected[i]) > tolerance) {
            return false;
        }
    }
    return true;
}

Rgba gradientColour(const SVGColor& from, const SVGColor& to, double t, tavix::gfx::Gradient::WrapMode mode) {
    switch (mode) {
    case tavix::gfx::Gradient::WrapMode::Pad:
        // Pad holds the end colours beyond the vector.
        t = std::clamp(t, 0.0, 1.0);
        break;
    case tavix::gfx::Gradient::WrapMode::Repeat:
        // Repeat keeps the fractional part, so t = -0.24 becomes 0.76 and t = 1.5 becomes 0.5.
        t -= std::floor(t);
        break;
    case tavix::gfx::Gradient::WrapMode::Reflect:
        // Reflect takes the distance to the nearest even number, so t = 1.24 gives |1.24 - 2| =
        // 0.76.
        t = std::fabs(t - 2.0 * std::floor(t / 2.0 + 0.5));  // 0 at even, 1 at odd whole numbers
        break;
    }
    // Every channel, alpha included, is mixed linearly and rounded: red going from 255 to 0 at t =
    // 0.5 gives 127.5, rounded to 128.
    auto mix = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    return {mix(from.red, to.red), mix(from.green, to.green), mix(from.blue, to.blue), mix(from.alpha, to.alpha)};
}
