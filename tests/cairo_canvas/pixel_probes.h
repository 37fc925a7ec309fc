// Probes of a painted picture: the colour at a point, the box of the painted pixels, and the
// styles the tests paint with.
#pragma once

#include <array>
#include <cstdint>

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
