// The draw context: viewport and bounding measures, bounding boxes, fill and stroke preparation.
#include "svg/svg_draw_context.h"

#include <algorithm>

#include "gfx/canvas.h"
#include "gfx/path.h"
#include "gfx/style.h"
#include "svg/svg_element.h"
#include "svg/svg_element_children.h"

namespace {

// A fresh style that fills (strokes) with opaque black until a paint is prepared into it.
std::shared_ptr<tavix::gfx::Style> createPaintStyle(tavix::gfx::Style::Paint paint) {
    auto style = std::make_shared<tavix::gfx::Style>();
    style->setPaint(paint);
    return style;
}

}  // namespace

SVGBoundingBox pathBoundingBox(const tavix::gfx::Path* path) {
    if (!path) {
        return {};
    }
    const tavix::gfx::Path::Bounds bounds = path->getBounds();
    return {{{bounds.left, bounds.top}, {bounds.left + bounds.width, bounds.top + bounds.height}}};
}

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

float SVGDrawContext::getBoundHorizontalDimension(const SVGLength& length) const {
    return boundingMeasure_.getUserUnits(length, SVGLengthMeasure::Horizontal) + boundingBox_[0].x;
}

float SVGDrawContext::getBoundVerticalDimension(const SVGLength& length) const {
    return boundingMeasure_.getUserUnits(length, SVGLengthMeasure::Vertical) + boundingBox_[0].y;
}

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

void SVGDrawContext::drawRootAt(SVGElement* root, float x, float y) {
    canvas_->save();
    canvas_->translate(x, y);
    canvas_->clipRect(0.0f, 0.0f, viewportWidth_, viewportHeight_);
    if (root) {
        drawElement(*root);
    }
    canvas_->restore();
}

void SVGDrawContext::setPaintStyles(std::shared_ptr<tavix::gfx::Style> fill,
                                    std::shared_ptr<tavix::gfx::Style> stroke) {
    fillStyle_ = std::move(fill);
    strokeStyle_ = std::move(stroke);
}

void SVGDrawContext::applyPaint(const SVGPaint& paint,
                                tavix::gfx::Style* style,
                                void (SVGElement::*prepare)(SVGDrawContext&)) {
    if (const SVGIRI* iri = std::get_if<SVGIRI>(&paint.value)) {
        if (paint.kind != SVGPaint::Reference || iri->kind != SVGIRI::Fragment || inReference_) {
            return;
        }
        if (SVGElement* element = findElementById(iri->text.c_str())) {
            inReference_ = true;
            (element->*prepare)(*this);
            inReference_ = false;
        }
    } else if (style && paint.kind == SVGPaint::Color) {
        style->setColor(std::get<SVGColor>(paint.value));
    }
}

float SVGDrawContext::paintAlpha(float paintOpacity, const SVGStyleProperties& style) const {
    float alpha = paintOpacity * alpha_;
    if (style.opacity.value) {
        alpha *= *style.opacity.value;
    }
    return alpha;
}

void SVGDrawContext::prepareFill(const SVGStyleProperties& style) {
    hasFill_ = style.fill.value && style.fill.value->kind != SVGPaint::None;
    if (!hasFill_) {
        return;
    }
    applyPaint(*style.fill.value, fillStyle_.get(), &SVGElement::onPrepareFill);
    if (fillStyle_ && style.fillOpacity.value) {
        fillStyle_->setAlpha(paintAlpha(*style.fillOpacity.value, style));
    }
}

void SVGDrawContext::prepareStroke(const SVGStyleProperties& style) {
    hasStroke_ = style.stroke.value && style.stroke.value->kind != SVGPaint::None;
    if (!hasStroke_) {
        return;
    }
    applyPaint(*style.stroke.value, strokeStyle_.get(), &SVGElement::onPrepareStroke);
    if (!strokeStyle_) {
        return;
    }
    if (style.strokeLineCap.value) {
        strokeStyle_->setStrokeCap(*style.strokeLineCap.value);
    }
    if (style.strokeLineJoin.value) {
        strokeStyle_->setStrokeJoin(*style.strokeLineJoin.value);
    }
    if (style.strokeMiterLimit.value) {
        strokeStyle_->setMiterLimit(*style.strokeMiterLimit.value);
    }
    if (style.strokeOpacity.value) {
        strokeStyle_->setAlpha(paintAlpha(*style.strokeOpacity.value, style));
    }
    if (style.strokeWidth.value) {
        strokeStyle_->setStrokeWidth(getOtherDimension(*style.strokeWidth.value));
    }
}
