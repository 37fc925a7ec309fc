// tavix::gfx::Canvas: the drawing surface documents are painted on. A host supplies the
// implementation; the document model only calls these operations.
#pragma once

#include "gfx/matrix.h"
#include "gfx/path.h"
#include "gfx/style.h"

namespace tavix {
namespace gfx {

class Canvas {
public:
    virtual ~Canvas() = default;

    // The transform and clip form a state that save pushes and restore pops.
    virtual void save() = 0;
    virtual void restore() = 0;
    virtual void translate(float dx, float dy) = 0;
    virtual void scale(float sx, float sy) = 0;
    virtual void concat(const Matrix& matrix) = 0;
    virtual void clipRect(float x, float y, float width, float height) = 0;
    // An offscreen layer covering the rectangle (x, y, width, height), clipped to it: a save, then
    // everything drawn until the matching restoreLayer goes into the layer, which restoreLayer
    // composites onto what lies below (source over) before it restores the state saveLayer saved.
    // The saves made inside a layer end with it.
    virtual void saveLayer(float x, float y, float width, float height) = 0;
    virtual void restoreLayer() = 0;

    // Each paints its figure once with `style`.
    virtual void drawRect(const Style& style, float x, float y, float width, float height) = 0;
    virtual void drawRoundRect(const Style& style, float x, float y, float width, float height, float rx, float ry) = 0;
    virtual void drawLine(const Style& style, float x1, float y1, float x2, float y2) = 0;
    virtual void drawCircle(const Style& style, float cx, float cy, float r) = 0;
    virtual void drawOval(const Style& style, float cx, float cy, float rx, float ry) = 0;
    virtual void drawPath(const Path& path, const Style& style) = 0;
};

}  // namespace gfx
}  // namespace tavix
