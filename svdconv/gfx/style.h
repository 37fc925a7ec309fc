// tavix::gfx::Style: how a figure is painted (filled or stroked; colour or gradient shader, alpha,
// stroke width, miter limit, cap, join).
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "gfx/forward.h"
#include "gfx/svg_color.h"

namespace tavix {
namespace gfx {

class Style {
public:
    // The numbers are written into packages.
    enum class StrokeCap : uint8_t { Butt = 0, Square = 1, Round = 2 };
    enum class StrokeJoin : uint8_t { Miter = 0, Round = 1, Bevel = 2 };
    // Whether a figure drawn with the style has its inside filled or its outline stroked.
    enum class Paint : uint8_t { Fill, Stroke };

    Style() = default;
    explicit Style(Paint paint) : paint_(paint) {}

    void setPaint(Paint paint) { paint_ = paint; }
    Paint getPaint() const { return paint_; }

    void setColor(const SVGColor& color) { color_ = color; }
    // A gradient to paint with in place of the colour; null paints the colour.
    void setShader(std::shared_ptr<const Gradient> shader) { shader_ = std::move(shader); }
    // A factor from 0 to 1, applied on top of the colour's own alpha.
    void setAlpha(float alpha) { alpha_ = alpha; }
    void setStrokeWidth(float width) { strokeWidth_ = width; }
    void setMiterLimit(float limit) { miterLimit_ = limit; }
    void setStrokeCap(StrokeCap cap) { strokeCap_ = cap; }
    void setStrokeJoin(StrokeJoin join) { strokeJoin_ = join; }

    const SVGColor& getColor() const { return color_; }
    const std::shared_ptr<const Gradient>& getShader() const { return shader_; }
    float getAlpha() const { return alpha_; }
    float getStrokeWidth() const { return strokeWidth_; }
    float getMiterLimit() const { return miterLimit_; }
    StrokeCap getStrokeCap() const { return strokeCap_; }
    StrokeJoin getStrokeJoin() const { return strokeJoin_; }

    // Everything but the paint back to the values of a new style: opaque black, no shader,
    // alpha 1, width 1, miter limit 4, butt caps, miter joins.
    void reset() { *this = Style(paint_); }

private:
    Paint paint_ = Paint::Fill;
    SVGColor color_;
    std::shared_ptr<const Gradient> shader_;
    float alpha_ = 1.0f;
    float strokeWidth_ = 1.0f;
    float miterLimit_ = 4.0f;
    StrokeCap strokeCap_ = StrokeCap::Butt;
    StrokeJoin strokeJoin_ = StrokeJoin::Miter;
};

}  // namespace gfx
}  // namespace tavix
