// SVGLinearGradient: the "linearGradient" element and its gradient vector.
#pragma once

#include "svg/svg_gradient.h"
#include "values/svg_length.h"

class SVGLinearGradient : public SVGGradient {
public:
    SVGLinearGradient() : SVGGradient(Type::LinearGradient) {}
    using SVGGradient::onSetAttribute;

    // The gradient attributes, then "x1", "y1", "x2", "y2".
    bool onSetAttribute(const char* name, const char* value) override;
    // The gradient attributes, then x1, y1, x2 and y2 from another linear gradient.
    uint8_t borrowFrom(const SVGGradient& source, uint8_t wanted) override;
    // Own record (the vector), then the gradient tail with the stops.
    void onDump(SVDPackage* package) override;
    void onSerialize(SVDElement& record) override;
    // The vector from (x1, y1) to (x2, y2): with `userSpace` lengths are resolved against the
    // context's viewport, otherwise as fractions of the unit square (50% and 0.5 alike).
    std::shared_ptr<tavix::gfx::Gradient> generateGradient(const SVGDrawContext& ctx,
                                                           bool userSpace,
                                                           tavix::gfx::Matrix* matrix) override;

    // From (0%, 0%) to (100%, 0%) until given.
    SVGLength x1{0.0f, SVGLength::Percent};
    SVGLength y1{0.0f, SVGLength::Percent};
    SVGLength x2{100.0f, SVGLength::Percent};
    SVGLength y2{0.0f, SVGLength::Percent};

private:
    // Which record slot holds which member, for onDump and onSerialize alike.
    static constexpr auto recordLayout();
    // Every value gives a length (see storeLength), so the attribute counts as given.
    template <SVGLength SVGLinearGradient::*kEnd, GivenAttribute kBit>
    void handleEnd(const char* value) {
        storeLength(this->*kEnd, value);
        given |= kBit;
    }
};
