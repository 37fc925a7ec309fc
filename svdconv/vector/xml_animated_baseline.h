// XMLAnimatedBaseline: what one animated property of one element held before a run changed it.
#pragma once

#include <optional>

#include "svg/svg_element.h"

// Taken before the first value is applied and put back before the state at another time is
// worked out, so that a property no animator has reached yet shows what the document says.
class XMLAnimatedBaseline {
public:
    // Remembers what `key` of `target` holds now.
    XMLAnimatedBaseline(SVGElement& target, SVGAnimaKey key);

    void restore() const;

    SVGElement* getTarget() const { return target_; }
    SVGAnimaKey getKey() const { return key_; }

private:
    SVGElement* target_;
    SVGAnimaKey key_;
    // A style key's property is copied back whole: it may have held no value, or another paint.
    SVGStyleProperties style_;
    // The other keys: the group parameter, the commands or the trim value.
    std::optional<SVGAnimaValue> value_;
};
