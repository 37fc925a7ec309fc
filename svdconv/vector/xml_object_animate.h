// XMLObjectAnimate ("objectAnimator"): changes one property of one element of the drawing,
// from one value to another or along a motion path.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "gfx/point.h"
#include "values/svg_anima_value.h"
#include "svg/svg_element.h"
#include "svg/svg_element_children.h"
#include "values/svg_path_command.h"
#include "values/svg_value_types.h"

// One sampled point of a motion path: where the target is at `fraction` of the animation.
struct XMLMotionPoint {
    float x = 0.0f;
    float y = 0.0f;
    float fraction = 0.0f;
};

class XMLObjectAnimate : public SVGElement {
public:
    XMLObjectAnimate();

    using SVGElement::onSetAttribute;
    // The element's own attributes first, then the animator's. "android:valueFrom" and
    // "android:valueTo" are read by the key the property name set before them.
    bool onSetAttribute(const char* name, const char* value) override;
    // The child (an "aapt:attr" wrapper or a "pathInterpolator") becomes the interpolator,
    // replacing any earlier one.
    void onAddElement(std::shared_ptr<SVGElement> child) override;
    // The animator's record into the package's animations, then its interpolator's.
    void onDump(SVDPackage* package) override;
    // Everything its record holds: property name, key, motion mark, value type, repeat mode,
    // repeat count, start offset, duration, the three values and the motion path.
    void onSerialize(ASVDElement& record) override;

    // Clock hooks. Start makes the animator take part in the run from the time its set gives
    // it; stop puts it at the value it ends with and ends it; cancel ends it where it stands;
    // pause and resume only mark it (the run's clock does not advance while paused).
    void onStart();
    void onStop();
    void onCancel();
    void onPause() { paused_ = true; }
    void onResume() { paused_ = false; }
    // Started and not yet past its end (its start offset counts as started).
    bool isStarted() const;
    // Started, past its start offset and not yet past its end; pausing does not stop it.
    bool isRunning() const;
    bool isPaused() const { return started_ && paused_; }

    // The part of the run from the animator's begin to its end, in milliseconds: start offset
    // plus every repeat of the duration; infinite when it repeats forever, unless `endlessOnce`
    // counts such an animator with one cycle.
    double getActiveLength(bool endlessOnce) const;
    // When the animator begins in the run (its set's layout decides), in milliseconds.
    void setBegin(double begin) { begin_ = begin; }
    double getBegin() const { return begin_; }
    // Samples the motion path and takes the time curve of the interpolator (the default curve
    // without one); done once before a run.
    void prepareRun();
    // The last time up to `time` (run milliseconds) at which the animator sets a value: `time`
    // while it runs, its end once it has ended; negative infinity before its start offset.
    double lastChangeBefore(double time) const;
    // Applies the value the animator has at run time `time`, through updateValue; nothing
    // before its start offset. Remembers the time for isStarted and isRunning.
    void applyAt(double time);
    // The fraction of one cycle (before the time curve) at `elapsed` milliseconds after the
    // begin, repeats and reverse mode counted; empty before the start offset. After the end,
    // the fraction the last repeat ended with.
    std::optional<float> cycleFractionAt(double elapsed) const;
    // The value updateValue takes for the curved fraction `fraction`: numbers interpolated
    // (rounded for integers), colours channel by channel, the fraction itself for path morphs
    // and motion paths; empty when "from" and "to" are of different kinds.
    std::optional<SVGAnimaValue> valueAt(float fraction) const;

    // Applies one animation step to the target, then calls the refresh callback. Motion paths
    // and path morphs take a float fraction; the other value types take the value to set.
    // Nothing is applied without a target, for a value of the wrong kind, or when the three
    // command lists of a path morph differ in shape.
    void updateValue(SVGAnimaValue value);
    // The point of the motion at `fraction`, interpolated between the motion points and
    // extrapolated beyond the first and last of them; (0, 0) without motion points.
    tavix::gfx::Point<float> findMotionPoint(float fraction) const;
    // Interpolates (or extrapolates) between motion points `from` and `to`, which must exist.
    tavix::gfx::Point<float> interpolateInRange(float fraction, int from, int to) const;
    static float interpolate(float fraction, float a, float b) { return fraction * (b - a) + a; }

    void setTarget(SVGElement* target) { target_ = target; }
    void setRefresh(std::function<void()> refresh) { refresh_ = std::move(refresh); }
    // Filled by a run time that samples the motion path (fractions ascending).
    void setMotionPoints(std::vector<XMLMotionPoint> points) { motionPoints_ = std::move(points); }

    // When the animator ends, in milliseconds from the start of its set: start offset plus
    // duration, held within the int range (both come from document text).
    int getEndTime() const;

    const std::string& getPropertyName() const { return propertyName_; }
    SVGAnimaKey getKey() const { return key_; }
    bool hasMotionPath() const { return motion_; }
    SVGValueType getValueType() const { return valueType_; }
    SVGAnimaRepeatMode getRepeatMode() const { return repeatMode_; }
    int32_t getRepeatCount() const { return repeatCount_; }
    int32_t getStartOffset() const { return startOffset_; }
    int32_t getDuration() const { return duration_; }
    const SVGAnimaValue& getFrom() const { return from_; }
    const SVGAnimaValue& getTo() const { return to_; }
    const SVGAnimaValue& getCurrent() const { return current_; }
    const std::vector<SVGPathCommand>& getMotionPath() const { return motionPath_; }
    SVGElement* getTarget() const { return target_; }
    // Null when the animator has no interpolator child.
    SVGElement* getInterpolator() const;

private:
    // Which record slot holds which member, for onDump and onSerialize alike.
    static constexpr auto recordLayout();
    void handlePropertyName(const char* value);
    void handleValueType(const char* value);
    void handleRepeatMode(const char* value);
    void handleRepeatCount(const char* value);
    void handleStartOffset(const char* value);
    void handleDuration(const char* value);
    void handleValueFrom(const char* value);
    void handleValueTo(const char* value);
    void handlePathData(const char* value);
    // Reads an animated value as the key asks: path data, a colour or a number. False (and
    // `value` unchanged) when a path or colour text does not parse.
    bool readValue(const char* text, SVGAnimaValue& value);
    // Applies the value at `elapsed` milliseconds after the begin, through the time curve;
    // nothing before the start offset.
    void applyFractionAt(double elapsed);
    // current = (to - from) x fraction + from, argument by argument; false when the lists
    // differ in shape.
    bool morphPath(float fraction);

    std::string propertyName_;
    SVGAnimaKey key_ = SVGAnimaKey::None;
    bool motion_ = false;
    SVGValueType valueType_ = SVGValueType::NotGiven;
    SVGAnimaRepeatMode repeatMode_ = SVGAnimaRepeatMode::Restart;
    int32_t repeatCount_ = 0;
    int32_t startOffset_ = 0;
    int32_t duration_ = 300;
    SVGAnimaValue from_ = 0.0f;
    SVGAnimaValue to_ = 0.0f;
    SVGAnimaValue current_ = 0.0f;
    std::vector<SVGPathCommand> motionPath_;
    std::vector<XMLMotionPoint> motionPoints_;
    SVGElement* target_ = nullptr;  // not owning: an element of the drawing
    // Every child added, the interpolator last: a replaced one stays alive, so that ids its
    // subtree announced never point at a released element.
    SVGElementChildren interpolators_;
    std::function<void()> refresh_;

    // Run state.
    bool started_ = false;
    bool paused_ = false;
    double begin_ = 0.0;
    double position_ = 0.0;  // the run time last applied
    std::function<float(float)> timeFunction_;
};
