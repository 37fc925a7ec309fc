// SVGDrawContext: the state of one drawing pass (canvas, viewport, length resolution, fill and
// stroke preparation, bounding boxes).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>

#include "gfx/forward.h"
#include "gfx/point.h"
#include "values/svg_length.h"

class SVGElement;
class SVGElementChildren;
class SVGStyleProperties;
struct SVGPaint;

// The resolution documents are drawn at: CSS's 96 pixels per inch, so that a width of "72pt"
// or "1in" is the 96 user units every SVG renderer makes of it.
constexpr float kPixelsPerInch = 96.0f;

// Top-left and bottom-right corners.
using SVGBoundingBox = std::array<tavix::gfx::Point<float>, 2>;

// The bounds of a framework path as a box; an empty box at the origin when there is no path.
SVGBoundingBox pathBoundingBox(const tavix::gfx::Path* path);

class SVGDrawContext {
public:
    // Neither `canvas` nor `ids` (the document's id map) is copied: both must outlive the context.
    SVGDrawContext(tavix::gfx::Canvas* canvas,
                   const std::unordered_map<std::string, SVGElement*>& ids,
                   float resolution,
                   float width,
                   float height);

    tavix::gfx::Canvas* getCanvas() const { return canvas_; }

    // The size lengths are resolved against; the root "svg" replaces it by its own user space.
    void updateViewportSize(float width, float height);
    float getViewportWidth() const { return viewportWidth_; }
    float getViewportHeight() const { return viewportHeight_; }

    // A length in user units, resolved against the viewport.
    float getHorizontalDimension(const SVGLength& length) const;
    float getVerticalDimension(const SVGLength& length) const;
    float getOtherDimension(const SVGLength& length) const;
    // A length placed in the current bounding box: resolved against the box's size and offset
    // by its left (top) edge.
    float getBoundHorizontalDimension(const SVGLength& length) const;
    float getBoundVerticalDimension(const SVGLength& length) const;

    // The box becomes the current one, and the total bounds grow to hold it.
    void addBoundingBox(const SVGBoundingBox& box);
    const SVGBoundingBox& getBoundingBox() const { return boundingBox_; }
    // Left, top, right, bottom of every box added; they start at zero, so they always hold the
    // origin.
    const std::array<float, 4>& getTotalBounds() const { return totalBounds_; }

    SVGElement* findElementById(const char* id) const;

    // One element's turn in a drawing pass: its onPrepareFill, onPrepareStroke, then onDraw.
    void drawElement(SVGElement& element);
    // drawElement for each child, in order.
    void drawChildren(const SVGElementChildren& children);
    // Draws `root` (when not null) into the rectangle at (x, y) whose size is the viewport the
    // context was made with: the canvas is saved, moved to (x, y), clipped to the rectangle,
    // and restored afterwards.
    void drawRootAt(SVGElement* root, float x, float y);

    // The overall alpha every fill and stroke alpha is multiplied with (1 unless the host's
    // style says otherwise).
    void setAlpha(float alpha) { alpha_ = alpha; }
    float getAlpha() const { return alpha_; }

    // Decide whether the element with `style` is filled (stroked) and set up the fill (stroke)
    // style from its paint, opacities and stroke properties. The style is first reset (see
    // tavix::gfx::Style::reset), so nothing carries over from the element prepared before. A
    // paint fills (strokes) with its colour; a reference of the text "currentColor" with the
    // element's "color" (opaque black when that holds no value); a reference naming a gradient
    // lets the gradient set the style's shader (see setFillShader); any other reference paints
    // nothing. Alpha: the opacity property (1 when it holds no value) times the context's alpha,
    // times "opacity" when that holds a value; "opacity" is inherited in this model and applied to
    // each shape on its own, which devices rely on. A stroke width of 0 or less strokes nothing.
    void prepareFill(const SVGStyleProperties& style);
    void prepareStroke(const SVGStyleProperties& style);
    bool hasFill() const { return hasFill_; }
    bool hasStroke() const { return hasStroke_; }

    // For a gradient that a fill (stroke) paint names, while the context prepares that paint: the
    // shader the style paints with, or null when the gradient paints nothing, which leaves the
    // element unfilled (unstroked).
    void setFillShader(std::shared_ptr<const tavix::gfx::Gradient> shader);
    void setStrokeShader(std::shared_ptr<const tavix::gfx::Gradient> shader);

    // The styles the preparation writes into: the context makes a fill and a stroke style of its
    // own, which a host may replace. While a style is missing (a host handed in none),
    // preparation still decides the flags but sets nothing, and nothing is painted with it.
    void setPaintStyles(std::shared_ptr<tavix::gfx::Style> fill, std::shared_ptr<tavix::gfx::Style> stroke);
    const std::shared_ptr<tavix::gfx::Style>& getFillStyle() const { return fillStyle_; }
    const std::shared_ptr<tavix::gfx::Style>& getStrokeStyle() const { return strokeStyle_; }
    // The style to paint the fill (stroke) with: null unless a fill (stroke) was prepared and
    // there is a style for it.
    const tavix::gfx::Style* getFillPaint() const { return hasFill_ ? fillStyle_.get() : nullptr; }
    const tavix::gfx::Style* getStrokePaint() const { return hasStroke_ ? strokeStyle_.get() : nullptr; }

private:
    // Sets the colour of `paint` on `target` (when there is one), or lets the gradient it names
    // run `prepare` (its onPrepareFill or onPrepareStroke); false when the paint paints nothing.
    // Only gradients are asked, and they prepare no paint of their own, so references cannot
    // recurse.
    bool applyPaint(const SVGPaint& paint,
                    const SVGStyleProperties& style,
                    tavix::gfx::Style* target,
                    void (SVGElement::*prepare)(SVGDrawContext&));
    void setShader(tavix::gfx::Style* style, std::shared_ptr<const tavix::gfx::Gradient> shader);
    // The opacity property times the overall alpha, times "opacity" when that holds a value.
    float paintAlpha(float paintOpacity, const SVGStyleProperties& style) const;

    tavix::gfx::Canvas* canvas_;
    const std::unordered_map<std::string, SVGElement*>& ids_;
    float resolution_;
    float viewportWidth_;
    float viewportHeight_;
    std::shared_ptr<tavix::gfx::Style> fillStyle_;
    std::shared_ptr<tavix::gfx::Style> strokeStyle_;
    SVGLengthMeasure measure_;
    SVGLengthMeasure boundingMeasure_;
    float alpha_ = 1.0f;
    bool hasFill_ = false;
    bool hasStroke_ = false;
    bool serverPaints_ = false;  // what the last gradient asked by applyPaint set
    SVGBoundingBox boundingBox_{};
    std::array<float, 4> totalBounds_{};
};
