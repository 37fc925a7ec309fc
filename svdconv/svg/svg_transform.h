// SVGTransform: the base of the elements that take a "transform" attribute.
#pragma once

#include <memory>

#include "gfx/canvas.h"
#include "gfx/matrix.h"
#include "svg/svg_draw_context.h"
#include "svg/svg_element.h"
#include "values/svg_matrix.h"

// The same matrix as the framework's matrix type.
tavix::gfx::Matrix frameworkMatrix(const SVGMatrix& matrix);

class SVGTransform : public SVGElement {
public:
    using SVGElement::onSetAttribute;
    using SVGElement::SVGElement;

    // The base attributes, then "transform".
    bool onSetAttribute(const char* name, const char* value) override;
    // The tail of a derived class's dump: puts the transform into the record just appended
    // (`values` 0 to 5, `flag` 1). Derived classes call it; it appends nothing itself.
    void onDump(SVDPackage* package) override;
    // The transform of the record (`flag` 1, `values` 0 to 5); none when `flag` is 0. Derived
    // classes call it after restoring their own slots.
    void onSerialize(SVDElement& record) override;

    // Empty until a "transform" value parses; a later valid value replaces it.
    std::shared_ptr<SVGMatrix> transform;

protected:
    void handleTransform(const char* value);
    // Calls `draw` with the transform applied to the context's canvas when there is one: the canvas
    // is saved, the transform concatenated, and the canvas restored afterwards.
    template <typename Draw>
    void drawTransformed(SVGDrawContext& ctx, Draw draw) const {
        if (!transform) {
            draw();
            return;
        }
        tavix::gfx::Canvas* canvas = ctx.getCanvas();
        canvas->save();
        canvas->concat(frameworkMatrix(*transform));
        draw();
        canvas->restore();
    }

private:
    // Which record slot holds which member, for onDump and onSerialize alike.
    static constexpr auto recordLayout();
};
