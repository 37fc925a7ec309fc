// SVGStop: the "stop" element of a gradient; its colour and opacity are style properties.
#pragma once

#include <memory>

#include "gfx/gradient.h"
#include "svg/svg_element.h"
#include "values/svg_length.h"

class SVGStop : public SVGElement {
public:
    SVGStop() : SVGElement(Type::Stop) {}
    using SVGElement::onSetAttribute;

    // The base attributes, then "offset".
    bool onSetAttribute(const char* name, const char* value) override;
    void onDump(SVDPackage* package) override;
    void onSerialize(SVDElement& record) override;

    // Adds this stop to `gradient`: the "stop-color" with its alpha replaced by "stop-opacity"
    // (clamped to [0, 1], rounded) when that holds a value, at the offset as a number (50%
    // gives 0.5). Nothing when "stop-color" holds no value. Not sorted or clamped here.
    void prepareGradient(tavix::gfx::Gradient& gradient) const;
    // A new stop with this one's offset and style and no id, for a gradient that takes the stops
    // of the gradient it refers to.
    std::shared_ptr<SVGStop> copy() const;

    SVGLength offset;

private:
    // Which record slot holds which member, for onDump and onSerialize alike.
    static constexpr auto recordLayout();
    void handleOffset(const char* value) { storeLength(offset, value); }
};
