// The draw context: viewport and bounding measures, bounding boxes, fill and stroke preparation
// (colours, currentColor and gradient paint servers).
#include "svg/svg_draw_context.h"

#include <algorithm>

#include "gfx/canvas.h"
#include "gfx/path.h"
#include "gfx/style.h"
#include "svg/svg_element.h"
#include "svg/svg_element_children.h"
#include "values/svg_paint.h"
#include "values/svg_style_properties.h"

namespace {

// Used for "currentColor" when the element's "color" holds no value.
constexpr SVGColor kOpaqueBlack{0, 0, 0, 255};

// A fresh style that fills (strokes) with opaque black until a paint is prepared into it.
std::shared_ptr<tavix::gfx::Style> createPaintStyle(tavix::gfx::Style::Paint paint) {
    return std::make_shared<tavix::gfx::Style>(paint);
}

}  // namespace

// Converts left/top/width/height into two corners. For example, left 2, top 3, width 10 and height
// 4 become (2, 3)–(12, 7).
SVGBoundingBox pathBoundingBox(const tavix::gfx::Path* path) {
    if (!path) {
        return {};
    }
    const tavix::gfx::Path::Bounds bounds = path->getBounds();
    return {{{bounds.left, bounds.top}, {bounds.left + bounds.width, bounds.top + bounds.height}}};
}

// boundingMeasure_ has zero size until addBoundingBox sets a box. ids_ is held by reference, not
// copied.
SVGDrawContext::SVGDrawContext(tavix::gfx::Canvas* canvas,
                               const std::unordered_map<std::string, SVGElement*>& ids,
                               float resolution,
                               float width,
                               float height)
    : canvas_(canvas),
      ids_(ids),
      resolution_(resolution),
      viewportWidth_(width),
      viewportHeight_(height),
      fillStyle_(createPaintStyle(tavix::gfx::Style::Paint::Fill)),
      strokeStyle_(createPaintStyle(tavix::gfx::Style::Paint::Stroke)),
      measure_{resolution, width, height, 0.0f},
      boundingMeasure_{resolution, 0.0f, 0.0f, 0.0f} {}

// Only measure_ is rebuilt, at the same resolution; the bounding measure stays as it is.
void SVGDrawContext::updateViewportSize(float width, float height) {
    viewportWidth_ = width;
    viewportHeight_ = height;
    measure_ = SVGLengthMeasure{resolution_, width, height, 0.0f};
}

float SVGDrawContext::getHorizontalDimension(const SVGLength& length) const {
    return measure_.getUserUnits(length, SVGLengthMeasure::Horizontal);
}

float SVGDrawContext::getVerticalDimension(const SVGLength& length) const {
    return measure_.getUserUnits(length, SVGLengthMeasure::Vertical);
}

float SVGDrawContext::getOtherDimension(const SVGLength& length) const {
    return measure_.getUserUnits(length, SVGLengthMeasure::Other);
}

// For a box (10, 20)–(110, 70), a length that resolves to 25 against the 100-unit width gives 35.
float SVGDrawContext::getBoundHorizontalDimension(const SVGLength& length) const {
    return boundingMeasure_.getUserUnits(length, SVGLengthMeasure::Horizontal) + boundingBox_[0].x;
}

float SVGDrawContext::getBoundVerticalDimension(const SVGLength& length) const {
    return boundingMeasure_.getUserUnits(length, SVGLengthMeasure::Vertical) + boundingBox_[0].y;
}

// The box's size becomes the measure for bounding lengths. Because totalBounds_ starts at zeros,
// adding (5, 5)–(10, 10) gives totals 0, 0, 10, 10.
void SVGDrawContext::addBoundingBox(const SVGBoundingBox& box) {
    boundingBox_ = box;
    boundingMeasure_ = SVGLengthMeasure{resolution_, box[1].x - box[0].x, box[1].y - box[0].y, 0.0f};
    totalBounds_[0] = std::min(totalBounds_[0], box[0].x);
    totalBounds_[1] = std::min(totalBounds_[1], box[0].y);
    totalBounds_[2] = std::max(totalBounds_[2], box[1].x);
    totalBounds_[3] = std::max(totalBounds_[3], box[1].y);
}

SVGElement* SVGDrawContext::findElementById(const char* id) const {
    auto found = ids_.find(id);
    return found == ids_.end() ? nullptr : found->second;
}

// Preparation must come first, because onDraw reads the fill and stroke flags and styles it sets.
void SVGDrawContext::drawElement(SVGElement& element) {
    element.onPrepareFill(*this);
    element.onPrepareStroke(*this);
    element.onDraw(*this);
}

void SVGDrawContext::drawChildren(const SVGElementChildren& children) {
    for (const std::shared_ptr<SVGElement>& child : children.list()) {
        drawElement(*child);
    }
}

// The clip is set after the translate, so (0, 0, width, height) is the target rectangle. The
// restore undoes all three changes.
void SVGDrawContext::drawRootAt(SVGElement* root, float x, float y) {
    canvas_->save();
    canvas_->translate(x, y);
    canvas_->clipRect(0.0f, 0.0f, viewportWidth_, viewportHeight_);
    if (root) {
        drawElement(*root);
    }
    canvas_->restore();
}

// Either style may be null; the preparation then decides the flags but writes nothing.
void SVGDrawContext::setPaintStyles(std::shared_ptr<tavix::gfx::Style> fill,
                                    std::shared_ptr<tavix::gfx::Style> stroke) {
    fillStyle_ = std::move(fill);
    strokeStyle_ = std::move(stroke);
}

void SVGDrawContext::setFillShader(std::shared_ptr<const tavix::gfx::Gradient> shader) {
    setShader(fillStyle_.get(), std::move(shader));
}

void SVGDrawContext::setStrokeShader(std::shared_ptr<const tavix::gfx::Gradient> shader) {
    setShader(strokeStyle_.get(), std::move(shader));
}

// The flag is set even without a style. applyPaint reads it after a gradient has run, and a null
// shader leaves it false.
void SVGDrawContext::setShader(tavix::gfx::Style* style, std::shared_ptr<const tavix::gfx::Gradient> shader) {
    serverPaints_ = shader != nullptr;
    if (style) {
        style->setShader(std::move(shader));
    }
}

bool SVGDrawContext::applyPaint(const SVGPaint& paint,
                                const SVGStyleProperties& style,
                                tavix::gfx::Style* target,
                                void (SVGElement::*prepare)(SVGDrawContext&)) {
    // A colour paint must actually hold an SVGColor; otherwise it paints nothing.
    if (paint.kind == SVGPaint::Color) {
        const SVGColor* color = std::get_if<SVGColor>(&paint.value);
        if (color && target) {
            target->setColor(*color);
        }
        return color != nullptr;
    }
    const SVGIRI* iri = std::get_if<SVGIRI>(&paint.value);
    // Anything that is neither a colour nor a reference holding an IRI paints nothing.
    if (paint.kind != SVGPaint::Reference || !iri) {
        return false;
    }
    if (iri->kind == SVGIRI::Other && iri->text == "currentColor") {
        if (target) {
            target->setColor(style.color.value.value_or(kOpaqueBlack));
        }
        return true;
    }
    // Only fragment references are looked up, and only a linear gradient is accepted as the
    // server.
    SVGElement* server = iri->kind == SVGIRI::Fragment ? findElementById(iri->text.c_str()) : nullptr;
    if (!server || server->getType() != SVGElement::Type::LinearGradient) {
        return false;
    }
    // Cleared first, so a gradient that calls neither setter leaves the element unpainted.
    serverPaints_ = false;
    (server->*prepare)(*this);
    return serverPaints_;
}

// For example, paint opacity 0.5, context alpha 0.8 and "opacity" 0.5 give 0.2.
float SVGDrawContext::paintAlpha(float paintOpacity, const SVGStyleProperties& style) const {
    float alpha = paintOpacity * alpha_;
    if (style.opacity.value) {
        alpha *= *style.opacity.value;
    }
    return alpha;
}

void SVGDrawContext::prepareFill(const SVGStyleProperties& style) {
    // A missing paint or "none" returns before the reset, leaving the style as the last element
    // left it.
    hasFill_ = style.fill.value && style.fill.value->kind != SVGPaint::None;
    if (!hasFill_) {
        return;
    }
    if (fillStyle_) {
        fillStyle_->reset();
    }
    // hasFill_ now also depends on whether the paint resolved, so an unresolvable reference
    // unfills the element.
    hasFill_ = applyPaint(*style.fill.value, style, fillStyle_.get(), &SVGElement::onPrepareFill);
    if (hasFill_ && fillStyle_) {
        fillStyle_->setAlpha(paintAlpha(style.fillOpacity.value.value_or(1.0f), style));
    }
}

void SVGDrawContext::prepareStroke(const SVGStyleProperties& style) {
    hasStroke_ = style.stroke.value && style.stroke.value->kind != SVGPaint::None;
    if (!hasStroke_) {
        return;
    }
    if (strokeStyle_) {
        strokeStyle_->reset();
    }
    hasStroke_ = applyPaint(*style.stroke.value, style, strokeStyle_.get(), &SVGElement::onPrepareStroke);
    // With no stroke-width set, the width is 1 user unit. A set width resolves by the "other"
    // dimension.
    const float width = style.strokeWidth.value ? getOtherDimension(*style.strokeWidth.value) : 1.0f;
    // Written so that a width that is not a number draws no stroke either.
    if (!(width > 0.0f)) {
        hasStroke_ = false;
    }
    if (!hasStroke_ || !strokeStyle_) {
        return;
    }
    // Cap, join and miter limit are set only when they hold a value; otherwise the values after
    // the reset stay.
    strokeStyle_->setStrokeWidth(width);
    if (style.strokeLineCap.value) {
        strokeStyle_->setStrokeCap(*style.strokeLineCap.value);
    }
    if (style.strokeLineJoin.value) {
        strokeStyle_->setStrokeJoin(*style.strokeLineJoin.value);
    }
    if (style.strokeMiterLimit.value) {
        strokeStyle_->setMiterLimit(*style.strokeMiterLimit.value);
    }
    strokeStyle_->setAlpha(paintAlpha(style.strokeOpacity.value.value_or(1.0f), style));
}
