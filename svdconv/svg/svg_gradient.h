// SVGGradient: the attributes and stops common to gradient elements.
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
    // A shape whose paint names the gradient lets it prepare the paint style. No gradient is
    // built, so the style keeps what it had: a host that paints gradients sets the style's
    // shader from generateGradient here.
    void onPrepareFill(SVGDrawContext&) override {}
    void onPrepareStroke(SVGDrawContext&) override {}
    // A framework gradient for painting; none is built.
    virtual std::shared_ptr<tavix::gfx::Gradient> generateGradient(const SVGDrawContext&, bool, tavix::gfx::Matrix*) {
        return nullptr;
    }

    // False (object bounding box) unless "gradientUnits" is exactly "userSpaceOnUse".
    bool userSpaceUnits = false;
    std::shared_ptr<SVGMatrix> gradientTransform;
    std::optional<tavix::gfx::Gradient::WrapMode> spreadMethod;
    SVGElementChildren stops;

private:
    // Which record slot holds which member, for onDump and onSerialize alike.
    static constexpr auto recordLayout();
    void handleGradientUnit(const char* value);
    void handleGradientTransform(const char* value);
    void handleSpreadMethod(const char* value);
    void handleReference(const char*) {}
};
