// Probes of a painted picture: the colour at a point, the box of the painted pixels, the colour a
// two-stop gradient should give, and the styles the tests paint with.
#pragma once

#include <array>
#include <cstdint>

#include "gfx/gradient.h"
#include "gfx/style.h"
#include "rgba_picture.h"

using Rgba = std::array<int, 4>;

// The straight R, G, B, A of the pixel whose top left corner is (x, y).
Rgba pixelAt(const RgbaPicture& image, int x, int y);

// The pixels whose alpha is at least `minAlpha`, as the box [left, right) x [top, bottom); all zero
// when there is none.
struct Extent {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const Extent& other) const {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
};
Extent paintedExtent(const RgbaPicture& image, int minAlpha = 128);

inline constexpr SVGColor kRed{255, 0, 0, 255};
inline constexpr SVGColor kBlue{0, 0, 255, 255};

tavix::gfx::Style fillStyle(const SVGColor& color = kRed);
tavix::gfx::Style strokeStyle(float width,
                              tavix::gfx::Style::StrokeCap cap = tavix::gfx::Style::StrokeCap::Butt,
                              tavix::gfx::Style::StrokeJoin join = tavix::gfx::Style::StrokeJoin::Miter,
                              float miterLimit = 4.0f);

// Whether each channel of `actual` lies within `tolerance` of `expected`.
bool near(const Rgba& actual, const Rgba& expected, int tolerance);

// The colour an opaque two-stop gradient (`from` at 0, `to` at 1) gives at `t` along its vector,
// beyond the ends as `mode` continues it.
Rgba gradientColour(const SVGColor& from, const SVGColor& to, double t, tavix::gfx::Gradient::WrapMode mode);
