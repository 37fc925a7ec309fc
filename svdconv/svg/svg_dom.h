// SVGDOM: a parsed SVG document, its root element and its id map.
#pragma once

#include <memory>

#include "gfx/forward.h"
#include "svg/svg_element.h"
#include "svg/svg_element_id_receiver.h"
#include "svg/svg_id_index.h"

// The document also receives the ids its elements announce after it was made (an "id" set
// through setAttributeById), so that they never reach the parser that built the tree, which
// may be gone or reading another document by then.
class SVGDOM : public ElementIDReceiver {
public:
    // Takes over the root ("svg") element, which may be empty, and the ids of its elements.
    SVGDOM(std::shared_ptr<SVGElement> root, SVGIDIndex ids);
    SVGDOM(const SVGDOM&) = delete;
    SVGDOM& operator=(const SVGDOM&) = delete;

    // As the parser does: the first element that announces an id keeps it.
    void notifyID(const char* id, SVGElement* element) override;

    // Null for an id the document does not know.
    SVGElement* findElementById(const char* id) const;
    // True when the element exists and handled the attribute.
    bool setAttributeById(const char* id, const char* name, const char* value);
    // The root's rough size (SVGSVG::getRoughWidth/Height); 0 without an "svg" root.
    float getWidth() const;
    float getHeight() const;
    // Appends the root's subtree to the package in pre-order; nothing without a root.
    void dumpToSvd(SVDPackage* package) const;

    // Draws the document into the rectangle (x, y, width, height) of `canvas`, clipped to it,
    // lengths in physical units resolved at kPixelsPerInch. The canvas state is restored afterwards. When
    // `style` is given, its alpha is the document's overall alpha. An empty rectangle draws
    // nothing and leaves the canvas untouched.
    void drawToRectDirectly(
        tavix::gfx::Canvas* canvas, float x, float y, float width, float height, const tavix::gfx::Style* style) const;
    // The same picture drawn through an offscreen layer of the rectangle's size (Canvas::saveLayer),
    // which is then composited into the rectangle; `style`'s alpha applies to each shape, as when
    // drawn directly, not to the layer. An empty rectangle draws nothing.
    void drawToRectInBitmap(
        tavix::gfx::Canvas* canvas, float x, float y, float width, float height, const tavix::gfx::Style* style) const;

    const std::shared_ptr<SVGElement>& getRoot() const { return root_; }

private:
    std::shared_ptr<SVGElement> root_;
    SVGIDIndex ids_;  // not owning: the tree owns the elements
};
