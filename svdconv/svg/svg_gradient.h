// SVGGradient: the attributes and stops common to gradient elements, and the gradient shader a
// shape that names one is painted with.
#pragma once

#include <memory>
#include <optional>

#include "gfx/forward.h"
#include "gfx/gradient.h"
#include "svg/svg_element.h"
#include "svg/svg_element_children.h"
#include "values/svg_matrix.h"

class SVGGradient : public SVGElement {
public:
    explicit SVGGradient(Type type) : SVGElement(type) { childList_ = &stops; }
    using SVGElement::onSetAttribute;

    // Every child inherits; only "stop" children are kept, the others are dropped.
    void onAddElement(std::shared_ptr<SVGElement> child) override;
    // The base attributes, then "gradientUnits", "gradientTransform", "spreadMethod" and
    // "xlink:href" (accepted and ignored: nothing is taken from another gradient).
    bool onSetAttribute(const char* name, const char* value) override;
    // The tail of a derived class's dump, on the record just appended: units mark, gradient
    // transform, spread method (0 "pad" when none was given), stop count; then the stops.
    void onDump(SVDPackage* package) override;
    // The tail of a derived class's restore: units mark (`enums` 0 not zero), spread method
    // (`enums` 1), gradient transform when `flag` is 1.
    void onSerialize(SVDElement& record) override;
    // A shape whose fill (stroke) paint names the gradient lets it prepare that paint: the
    // context's fill (stroke) shader becomes the framework gradient for the shape whose box is the
    // context's current one (see makeShader), or nothing, which leaves the shape unpainted.
    void onPrepareFill(SVGDrawContext& ctx) override;
    void onPrepareStroke(SVGDrawContext& ctx) override;
    // The framework gradient with its vector resolved in user space (`userSpace`) or as fractions
    // of the unit square, the stops, the spread method, and `matrix` (from the space of the vector
    // into the shape's user space) as its matrix; null when no stop gives a colour.
    virtual std::shared_ptr<tavix::gfx::Gradient> generateGradient(const SVGDrawContext& ctx,
                                                                   bool userSpace,
                                                                   tavix::gfx::Matrix* matrix) = 0;

    // False (object bounding box) unless "gradientUnits" is exactly "userSpaceOnUse".
    bool userSpaceUnits = false;
    std::shared_ptr<SVGMatrix> gradientTransform;
    std::optional<tavix::gfx::Gradient::WrapMode> spreadMethod;
    SVGElementChildren stops;

protected:
    // A framework gradient holding the stops (in document order through SVGStop::prepareGradient,
    // offsets clamped to [0, 1] and never falling), the spread method (pad when none was given) and
    // `matrix`; null when no stop gives a colour.
    std::shared_ptr<tavix::gfx::Gradient> gradientWithStops(const tavix::gfx::Matrix& matrix) const;

private:
    // The gradient for the shape whose box is the context's current one. With object-bounding-box
    // units the unit square is mapped onto the box, and a box without width or height paints
    // nothing; with user-space units lengths are resolved in the current user space.
    // "gradientTransform" applies inside the units.
    std::shared_ptr<const tavix::gfx::Gradient> makeShader(const SVGDrawContext& ctx);
    // Which record slot holds which member, for onDump and onSerialize alike.
    static constexpr auto recordLayout();
    void handleGradientUnit(const char* value);
    void handleGradientTransform(const char* value);
    void handleSpreadMethod(const char* value);
    void handleReference(const char*) {}
};
