// CairoCanvas: each Canvas operation as Cairo calls on the canvas's own context; every figure is
// built as a Cairo path, then filled or stroked with its style.
#include "cairo_canvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

using tavix::gfx::Matrix;
using tavix::gfx::Path;
using tavix::gfx::Style;

namespace {

constexpr double kPi = 3.14159265358979323846;

cairo_line_cap_t cairoCap(Style::StrokeCap cap) {
    switch (cap) {
    case Style::StrokeCap::Square:
        return CAIRO_LINE_CAP_SQUARE;
    case Style::StrokeCap::Round:
        return CAIRO_LINE_CAP_ROUND;
    case Style::StrokeCap::Butt:
        break;
    }
    return CAIRO_LINE_CAP_BUTT;
}

cairo_line_join_t cairoJoin(Style::StrokeJoin join) {
    switch (join) {
    case Style::StrokeJoin::Round:
        return CAIRO_LINE_JOIN_ROUND;
    case Style::StrokeJoin::Bevel:
        return CAIRO_LINE_JOIN_BEVEL;
    case Style::StrokeJoin::Miter:
        break;
    }
    return CAIRO_LINE_JOIN_MITER;
}

// Cairo keeps 8-bit channels premultiplied by alpha in native-endian 32-bit words.
void unpremultiply(uint32_t pixel, uint8_t* rgba) {
    const uint32_t alpha = pixel >> 24;
    rgba[3] = static_cast<uint8_t>(alpha);
    for (int channel = 0; channel < 3; ++channel) {
        const uint32_t value = (pixel >> (16 - 8 * channel)) & 0xFF;
        rgba[channel] =
            alpha == 0 ? 0 : static_cast<uint8_t>(std::min<uint32_t>(255, (value * 255 + alpha / 2) / alpha));
    }
}

// Cairo refuses its context for good when an ellipse's centre or radii are not finite.
bool allFinite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double value) { return std::isfinite(value); });
}

bool paintsStroke(const Style& style) { return style.getPaint() == Style::Paint::Stroke; }

}  // namespace

CairoCanvas::CairoCanvas(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_)),
      cr_(cairo_create(surface_)) {}  // Cairo anti-aliases by default

CairoCanvas::~CairoCanvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

RgbaPicture CairoCanvas::pixels() const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    if (!data) {
        return {};  // the surface could not be made (too large, or no memory)
    }
    const int stride = cairo_image_surface_get_stride(surface_);
    RgbaPicture image{static_cast<uint32_t>(width_),
                      static_cast<uint32_t>(height_),
                      std::vector<uint8_t>(static_cast<size_t>(width_) * height_ * 4)};
    uint8_t* out = image.rgba.data();
    for (int y = 0; y < height_; ++y) {
        const unsigned char* row = data + static_cast<size_t>(y) * stride;
        for (int x = 0; x < width_; ++x, out += 4) {
            uint32_t pixel;
            std::memcpy(&pixel, row + 4 * x, sizeof pixel);
            unpremultiply(pixel, out);
        }
    }
    return image;
}

void CairoCanvas::save() {
    cairo_save(cr_);
    collapsed_.push_back(collapsed_.back());
}

void CairoCanvas::restore() {
    // A restore without its save is ignored: Cairo would refuse the context for good.
    if (collapsed_.size() > 1) {
        cairo_restore(cr_);
        collapsed_.pop_back();
    }
}

void CairoCanvas::translate(float dx, float dy) { multiply({1, 0, 0, 1, dx, dy}); }

void CairoCanvas::scale(float sx, float sy) { multiply({sx, 0, 0, sy, 0, 0}); }

void CairoCanvas::concat(const Matrix& matrix) {
    multiply({matrix.a, matrix.b, matrix.c, matrix.d, matrix.e, matrix.f});
}

void CairoCanvas::multiply(const double (&m)[6]) {
    if (collapsed_.back()) {
        return;
    }
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, m[0], m[1], m[2], m[3], m[4], m[5]);
    cairo_matrix_t current;
    cairo_get_matrix(cr_, &current);
    cairo_matrix_t product;
    cairo_matrix_multiply(&product, &matrix, &current);
    cairo_matrix_t inverse = product;
    const bool finite = std::isfinite(product.x0) && std::isfinite(product.y0);
    if (!finite || cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS) {
        collapsed_.back() = true;
        return;
    }
    cairo_set_matrix(cr_, &product);
}

void CairoCanvas::clipRect(float x, float y, float width, float height) {
    if (collapsed_.back()) {
        return;
    }
    cairo_rectangle(cr_, x, y, width, height);
    cairo_clip(cr_);
}

void CairoCanvas::drawRect(const Style& style, float x, float y, float width, float height) {
    cairo_rectangle(cr_, x, y, width, height);
    paint(style, Path::FillRule::NonZero);
}

void CairoCanvas::drawRoundRect(const Style& style, float x, float y, float width, float height, float rx, float ry) {
    // Radii are at most half the side they round, and a rectangle with either radius 0 is square.
    const double radiusX = std::min<double>(std::fabs(rx), std::fabs(width) / 2);
    const double radiusY = std::min<double>(std::fabs(ry), std::fabs(height) / 2);
    if (!(radiusX > 0 && radiusY > 0) || !allFinite({x, y, width, height})) {
        drawRect(style, x, y, width, height);
        return;
    }
    const double left = std::min<double>(x, x + width);
    const double top = std::min<double>(y, y + height);
    const double right = left + std::fabs(width);
    const double bottom = top + std::fabs(height);
    cairo_new_sub_path(cr_);
    addEllipticalArc(right - radiusX, top + radiusY, radiusX, radiusY, -kPi / 2, 0);
    addEllipticalArc(right - radiusX, bottom - radiusY, radiusX, radiusY, 0, kPi / 2);
    addEllipticalArc(left + radiusX, bottom - radiusY, radiusX, radiusY, kPi / 2, kPi);
    addEllipticalArc(left + radiusX, top + radiusY, radiusX, radiusY, kPi, 3 * kPi / 2);
    cairo_close_path(cr_);
    paint(style, Path::FillRule::NonZero);
}

void CairoCanvas::drawLine(const Style& style, float x1, float y1, float x2, float y2) {
    cairo_move_to(cr_, x1, y1);
    cairo_line_to(cr_, x2, y2);
    paint(style, Path::FillRule::NonZero);
}

void CairoCanvas::drawCircle(const Style& style, float cx, float cy, float r) { drawOval(style, cx, cy, r, r); }

void CairoCanvas::drawOval(const Style& style, float cx, float cy, float rx, float ry) {
    if (!(rx > 0 && ry > 0) || !allFinite({cx, cy, rx, ry})) {
        return;
    }
    cairo_new_sub_path(cr_);
    addEllipticalArc(cx, cy, rx, ry, 0, 2 * kPi);
    cairo_close_path(cr_);
    paint(style, Path::FillRule::NonZero);
}

void CairoCanvas::drawPath(const Path& path, const Style& style) {
    const Path cubics = path.toCubics();
    for (const Path::Segment& segment : cubics.getSegments()) {
        const std::vector<float>& a = segment.args;
        switch (segment.verb) {
        case Path::Verb::Move:
            cairo_move_to(cr_, a[0], a[1]);
            break;
        case Path::Verb::Line:
            cairo_line_to(cr_, a[0], a[1]);
            break;
        case Path::Verb::Cubic:
            cairo_curve_to(cr_, a[0], a[1], a[2], a[3], a[4], a[5]);
            break;
        case Path::Verb::Close:
            cairo_close_path(cr_);
            break;
        case Path::Verb::Quad:
        case Path::Verb::Arc:
            break;  // toCubics made them cubics
        }
    }
    paint(style, path.getFillRule());
}

void CairoCanvas::addEllipticalArc(double cx, double cy, double rx, double ry, double from, double to) {
    // An arc of the unit circle in a scaled space; the path keeps device coordinates, so the
    // scale is gone before the path is painted.
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_arc(cr_, 0, 0, 1, from, to);
    cairo_restore(cr_);
}

void CairoCanvas::paint(const Style& style, Path::FillRule rule) {
    const bool stroke = paintsStroke(style);
    if (collapsed_.back() || (stroke && !(style.getStrokeWidth() > 0))) {
        cairo_new_path(cr_);
        return;
    }
    const SVGColor& color = style.getColor();
    const double alpha = std::clamp<double>(color.alpha / 255.0 * style.getAlpha(), 0, 1);
    cairo_set_source_rgba(
        cr_, color.red / 255.0, color.green / 255.0, color.blue / 255.0, std::isnan(alpha) ? 0 : alpha);
    if (stroke) {
        cairo_set_line_width(cr_, style.getStrokeWidth());
        cairo_set_line_cap(cr_, cairoCap(style.getStrokeCap()));
        cairo_set_line_join(cr_, cairoJoin(style.getStrokeJoin()));
        cairo_set_miter_limit(cr_, std::max(1.0f, style.getMiterLimit()));
        cairo_stroke(cr_);
    } else {
        cairo_set_fill_rule(cr_, rule == Path::FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        cairo_fill(cr_);
    }
}
