// XMLInterpolator: the base of the time curves an object animator can carry.
#pragma once

#include <functional>

#include "svg/svg_element.h"

class XMLInterpolator : public SVGElement {
public:
    explicit XMLInterpolator(Type type) : SVGElement(type) {}

    // Maps a linear fraction of an animation's duration to the fraction its value follows.
    // Empty when the curve is not turned into a function (the converter never runs a clock).
    virtual std::function<float(float)> getTimeFunction() const = 0;
};
