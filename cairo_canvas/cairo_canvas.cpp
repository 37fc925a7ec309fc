// CairoCanvas: each Canvas operation as Cairo calls on the canvas's own context; every figure is
// built as a Cairo path, then filled or stroked with its style.
#include "cairo_canvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "gfx/gradient.h"

using tavix::gfx::Gradient;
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

cairo_extend_t cairoExtend(Gradient::WrapMode mode) {
    switch (mode) {
    case Gradient::WrapMode::Repeat:
        return CAIRO_EXTEND_REPEAT;
    case Gradient::WrapMode::Reflect:
        return CAIRO_EXTEND_REFLECT;
    case Gradient::WrapMode::Pad:
        break;
    }
    return CAIRO_EXTEND_PAD;
}

// A factor in [0, 1]; not a number counts as 0.
double unitAlpha(double alpha) { return std::isnan(alpha) ? 0 : std::clamp(alpha, 0.0, 1.0); }

void setSolidSource(cairo_t* cr, const SVGColor& color, double alpha) {
    cairo_set_source_rgba(
        cr, color.red / 255.0, color.green / 255.0, color.blue / 255.0, unitAlpha(color.alpha / 255.0 * alpha));
}

// Makes `gradient` the source, each stop's alpha times `alpha`; false when it paints nothing.
bool setGradientSource(cairo_t* cr, const Gradient& gradient, double alpha) {
    const std::vector<Gradient::Stop>& stops = gradient.getStops();
    if (stops.empty()) {
        return false;
    }
    const tavix::gfx::Point<float> start = gradient.getStart();
    const tavix::gfx::Point<float> end = gradient.getEnd();
    if (stops.size() == 1 || (start.x == end.x && start.y == end.y)) {
        setSolidSource(cr, stops.back().color, alpha);
        return true;
    }
    // Cairo's pattern matrix maps user space into pattern space, the gradient's the other way.
    const Matrix& m = gradient.getMatrix();
    cairo_matrix_t toPattern;
    cairo_matrix_init(&toPattern, m.a, m.b, m.c, m.d, m.e, m.f);
    if (!allFinite({start.x, start.y, end.x, end.y}) || cairo_matrix_invert(&toPattern) != CAIRO_STATUS_SUCCESS) {
        return false;  // a gradient squeezed onto a line or a point shows nowhere
    }
    cairo_pattern_t* pattern = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
    for (const Gradient::Stop& stop : stops) {
        const SVGColor& c = stop.color;
        cairo_pattern_add_color_stop_rgba(
            pattern, stop.offset, c.red / 255.0, c.green / 255.0, c.blue / 255.0, unitAlpha(c.alpha / 255.0 * alpha));
    }
    cairo_pattern_set_extend(pattern, cairoExtend(gradient.getWrapMode()));
    cairo_pattern_set_matrix(pattern, &toPattern);
    // A pattern in error would put the context in error for good.
    const bool usable = cairo_pattern_status(pattern) == CAIRO_STATUS_SUCCESS;
    if (usable) {
        cairo_set_source(cr, pattern);
    }
    cairo_pattern_destroy(pattern);
    return usable;
}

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
    // A restore without its save, or one that would reach below the open layer, is ignored: Cairo
    // would refuse the context for good.
    const size_t floor = layerDepths_.empty() ? 1 : layerDepths_.back();
    if (collapsed_.size() > floor) {
        cairo_restore(cr_);
        collapsed_.pop_back();
    }
}

void CairoCanvas::saveLayer(float x, float y, float width, float height) {
    save();
    clipRect(x, y, width, height);
    // The group's surface covers the clip's extents only; it saves the state on its own.
    cairo_push_group(cr_);
    layerDepths_.push_back(collapsed_.size());
}

void CairoCanvas::restoreLayer() {
    if (layerDepths_.empty()) {
        return;
    }
    while (collapsed_.size() > layerDepths_.back()) {
        restore();
    }
    layerDepths_.pop_back();
    cairo_pop_group_to_source(cr_);
    cairo_paint(cr_);
    restore();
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
    if (const std::shared_ptr<const Gradient>& shader = style.getShader()) {
        if (!setGradientSource(cr_, *shader, unitAlpha(style.getAlpha()))) {
            cairo_new_path(cr_);
            return;
        }
    } else {
        setSolidSource(cr_, style.getColor(), unitAlpha(style.getAlpha()));
    }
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
