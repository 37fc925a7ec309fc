// The object animator on the run's clock: its state, where it stands in its cycles at a given
// time, the time curve, and the value it gives at a point of that curve.
#include <algorithm>
#include <cmath>
#include <limits>

#include "values/time_curve.h"
#include "vector/xml_default_element.h"
#include "vector/xml_interpolator.h"
#include "vector/xml_motion_path.h"
#include "vector/xml_object_animate.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

uint8_t channelBetween(float fraction, uint8_t from, uint8_t to) {
    const float channel = std::round(XMLObjectAnimate::interpolate(fraction, from, to));
    return static_cast<uint8_t>(std::clamp(channel, 0.0f, 255.0f));
}

}  // namespace

void XMLObjectAnimate::onStart() {
    started_ = true;
    paused_ = false;
    position_ = 0.0;
}

void XMLObjectAnimate::onStop() {
    if (!started_) {
        return;
    }
    started_ = false;
    // The value of the end: where the last repeat ends, or one cycle's end for an endless one.
    // An animator the run never reaches (after an endless one in a sequence) sets nothing.
    if (std::isfinite(begin_)) {
        applyFractionAt(getActiveLength(true));
    }
}

void XMLObjectAnimate::onCancel() { started_ = false; }

bool XMLObjectAnimate::isStarted() const { return started_ && position_ - begin_ < getActiveLength(false); }

bool XMLObjectAnimate::isRunning() const { return isStarted() && position_ - begin_ >= std::max(startOffset_, 0); }

double XMLObjectAnimate::getActiveLength(bool endlessOnce) const {
    const double offset = std::max(startOffset_, 0);
    const double duration = std::max(duration_, 0);
    if (repeatCount_ < 0) {
        return endlessOnce || duration == 0.0 ? offset + duration : kInfinity;
    }
    return offset + duration * (static_cast<double>(repeatCount_) + 1.0);
}

void XMLObjectAnimate::prepareRun() {
    timeFunction_ = nullptr;
    SVGElement* interpolator = XMLDefaultElement::resolve(getInterpolator());
    if (interpolator && interpolator->getType() == Type::PathInterpolator) {
        timeFunction_ = static_cast<const XMLInterpolator&>(*interpolator).getTimeFunction();
    }
    if (!timeFunction_) {
        timeFunction_ = accelerateDecelerate;
    }
    if (motion_ && motionPoints_.empty()) {
        motionPoints_ = sampleMotionPath(motionPath_);
    }
}

std::optional<float> XMLObjectAnimate::cycleFractionAt(double elapsed) const {
    const double offset = std::max(startOffset_, 0);
    if (!(elapsed >= offset)) {
        return std::nullopt;
    }
    const bool reverse = repeatMode_ == SVGAnimaRepeatMode::Reverse;
    const double duration = std::max(duration_, 0);
    const double cycles = repeatCount_ < 0 ? kInfinity : static_cast<double>(repeatCount_) + 1.0;
    const double cycle = duration > 0.0 ? std::floor((elapsed - offset) / duration) : kInfinity;
    if (cycle >= cycles || (duration == 0.0)) {
        // Ended (an endless animator without duration ends at once, after one cycle): where the
        // last cycle ends, backwards after an odd number of reversals.
        const double last = std::isinf(cycles) ? 0.0 : cycles - 1.0;
        return reverse && std::fmod(last, 2.0) == 1.0 ? 0.0f : 1.0f;
    }
    const float within = static_cast<float>((elapsed - offset - cycle * duration) / duration);
    return reverse && std::fmod(cycle, 2.0) == 1.0 ? 1.0f - within : within;
}

double XMLObjectAnimate::lastChangeBefore(double time) const {
    if (!(time - begin_ >= std::max(startOffset_, 0))) {
        return -kInfinity;
    }
    return std::min(time, begin_ + getActiveLength(false));
}

void XMLObjectAnimate::applyAt(double time) {
    position_ = time;
    applyFractionAt(time - begin_);
}

void XMLObjectAnimate::applyFractionAt(double elapsed) {
    const std::optional<float> fraction = cycleFractionAt(elapsed);
    if (!fraction) {
        return;
    }
    if (std::optional<SVGAnimaValue> value = valueAt(timeFunction_ ? timeFunction_(*fraction) : *fraction)) {
        updateValue(std::move(*value));
    }
}

std::optional<SVGAnimaValue> XMLObjectAnimate::valueAt(float fraction) const {
    if (motion_ || valueType_ == SVGValueType::PathType) {
        return fraction;
    }
    const float* fromNumber = std::get_if<float>(&from_);
    const float* toNumber = std::get_if<float>(&to_);
    if (fromNumber && toNumber) {
        const float number = interpolate(fraction, *fromNumber, *toNumber);
        return valueType_ == SVGValueType::IntType ? std::round(number) : number;
    }
    const SVGColor* fromColor = std::get_if<SVGColor>(&from_);
    const SVGColor* toColor = std::get_if<SVGColor>(&to_);
    if (fromColor && toColor) {
        return SVGColor{channelBetween(fraction, fromColor->red, toColor->red),
                        channelBetween(fraction, fromColor->green, toColor->green),
                        channelBetween(fraction, fromColor->blue, toColor->blue),
                        channelBetween(fraction, fromColor->alpha, toColor->alpha)};
    }
    return std::nullopt;
}
