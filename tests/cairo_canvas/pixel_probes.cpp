// Probes of a painted picture, and the styles the tests paint with.
#include "pixel_probes.h"

#include <algorithm>

Rgba pixelAt(const RgbaPicture& image, int x, int y) {
    const uint8_t* p = image.rgba.data() + (static_cast<size_t>(y) * image.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

Extent paintedExtent(const RgbaPicture& image, int minAlpha) {
    const int width = static_cast<int>(image.width);
    const int height = static_cast<int>(image.height);
    Extent extent{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (pixelAt(image, x, y)[3] >= minAlpha) {
                extent.left = std::min(extent.left, x);
                extent.top = std::min(extent.top, y);
                extent.right = std::max(extent.right, x + 1);
                extent.bottom = std::max(extent.bottom, y + 1);
            }
        }
    }
    return extent.right == 0 ? Extent{} : extent;
}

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
