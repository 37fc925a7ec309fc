// CairoCanvas: the gfx::Canvas that paints with Cairo on an ARGB32 image surface of its own,
// anti-aliased, transparent at the start; colours and linear gradients.
#pragma once

#include <vector>

#include "gfx/canvas.h"
#include "rgba_picture.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

class CairoCanvas : public tavix::gfx::Canvas {
public:
    // A size below 1 gives a surface of 1 pixel in that direction.
    CairoCanvas(int width, int height);
    ~CairoCanvas() override;
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // The surface's pixels with straight alpha, as a PNG stores them; an empty picture when the
    // surface could not be made (Cairo takes sides up to 32767 pixels), which writePng refuses.
    RgbaPicture pixels() const;

    void save() override;
    void restore() override;
    void translate(float dx, float dy) override;
    void scale(float sx, float sy) override;
    void concat(const tavix::gfx::Matrix& matrix) override;
    void clipRect(float x, float y, float width, float height) override;
    // A Cairo group: the layer's surface covers the clipped rectangle.
    void saveLayer(float x, float y, float width, float height) override;
    void restoreLayer() override;

    void drawRect(const tavix::gfx::Style& style, float x, float y, float width, float height) override;
    void drawRoundRect(
        const tavix::gfx::Style& style, float x, float y, float width, float height, float rx, float ry) override;
    void drawLine(const tavix::gfx::Style& style, float x1, float y1, float x2, float y2) override;
    void drawCircle(const tavix::gfx::Style& style, float cx, float cy, float r) override;
    void drawOval(const tavix::gfx::Style& style, float cx, float cy, float rx, float ry) override;
    void drawPath(const tavix::gfx::Path& path, const tavix::gfx::Style& style) override;

private:
    // Adds an ellipse's arc from angle `from` to `to` (radians) to the current path.
    void addEllipticalArc(double cx, double cy, double rx, double ry, double from, double to);
    // Fills (with `rule`) or strokes the current path with `style`, then clears the path.
    void paint(const tavix::gfx::Style& style, tavix::gfx::Path::FillRule rule);
    // Applies `matrix` after the current transform, unless the result maps everything onto a line
    // or a point: Cairo would then refuse the context for good, so the state only remembers that
    // nothing drawn in it can be seen.
    void multiply(const double (&matrix)[6]);

    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
    // One entry per saved state: whether the transform of that state collapsed (see multiply).
    std::vector<bool> collapsed_{false};
    // For each open layer, the number of saved states inside it when it began: restore stops there,
    // restoreLayer first unwinds to it.
    std::vector<size_t> layerDepths_;
};
