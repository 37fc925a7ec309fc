// tavix::gfx::Style: how a figure is painted (filled or stroked; colour, alpha, stroke width, miter
// limit, cap, join).
#pragma once

#include <cstdint>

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

    void setPaint(Paint paint) { paint_ = paint; }
    Paint getPaint() const { return paint_; }

    void setColor(const SVGColor& color) { color_ = color; }
    // A factor from 0 to 1, applied on top of the colour's own alpha.
    void setAlpha(float alpha) { alpha_ = alpha; }
    void setStrokeWidth(float width) { strokeWidth_ = width; }
    void setMiterLimit(float limit) { miterLimit_ = limit; }
    void setStrokeCap(StrokeCap cap) { strokeCap_ = cap; }
    void setStrokeJoin(StrokeJoin join) { strokeJoin_ = join; }

    const SVGColor& getColor() const { return color_; }
    float getAlpha() const { return alpha_; }
    float getStrokeWidth() const { return strokeWidth_; }
    float getMiterLimit() const { return miterLimit_; }
    StrokeCap getStrokeCap() const { return strokeCap_; }
    StrokeJoin getStrokeJoin() const { return strokeJoin_; }

private:
    Paint paint_ = Paint::Fill;
    SVGColor color_;
    float alpha_ = 1.0f;
    float strokeWidth_ = 1.0f;
    float miterLimit_ = 4.0f;
    StrokeCap strokeCap_ = StrokeCap::Butt;
    StrokeJoin strokeJoin_ = StrokeJoin::Miter;
};

}  // namespace gfx
}  // namespace tavix
