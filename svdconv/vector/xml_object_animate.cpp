// The object animator: its attributes, its interpolator child and its record.
#include "vector/xml_object_animate.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

#include "package/svd_package.h"
#include "values/svg_attribute_parser.h"
#include "values/svg_element_attribute_table.h"
#include "values/android_color.h"
#include "vector/xml_animation_children.h"

namespace {

// Pairs a property-name text with the animation key that valueFrom, valueTo and updateValue act
// on.
struct PropertyKey {
    std::string_view name;
    SVGAnimaKey key;
};

// A name missing from this table leaves key_ unchanged (None by default), so readValue then reads
// "from" and "to" as plain numbers.
constexpr PropertyKey kPropertyKeys[] = {
    {"alpha", SVGAnimaKey::Alpha},
    {"rotation", SVGAnimaKey::Rotation},
    {"pivotX", SVGAnimaKey::PivotX},
    {"pivotY", SVGAnimaKey::PivotY},
    {"scaleX", SVGAnimaKey::ScaleX},
    {"scaleY", SVGAnimaKey::ScaleY},
    {"translateX", SVGAnimaKey::TranslateX},
    {"translateY", SVGAnimaKey::TranslateY},
    {"pathData", SVGAnimaKey::PathData},
    {"fillColor", SVGAnimaKey::FillColor},
    {"fillAlpha", SVGAnimaKey::FillAlpha},
    {"strokeColor", SVGAnimaKey::StrokeColor},
    {"strokeWidth", SVGAnimaKey::StrokeWidth},
    {"strokeAlpha", SVGAnimaKey::StrokeAlpha},
    {"trimPathStart", SVGAnimaKey::TrimPathStart},
    {"trimPathEnd", SVGAnimaKey::TrimPathEnd},
    {"trimPathOffset", SVGAnimaKey::TrimPathOffset},
};

// A value that does not parse leaves the member as it was, so a bad "android:duration" keeps the
// default 300.
template <typename T>
void storeParsed(T& member, const char* value) {
    if (std::optional<T> parsed = SVGAttributeParser(value).parse<T>()) {
        member = *parsed;
    }
}

}  // namespace

// Points the element's child list at interpolators_, the same list onAddElement appends to.
XMLObjectAnimate::XMLObjectAnimate() : SVGElement(Type::ObjectAnimator) { childList_ = &interpolators_; }

bool XMLObjectAnimate::onSetAttribute(const char* name, const char* value) {
    if (SVGElement::onSetAttribute(name, value)) {
        return true;
    }
    static constexpr SVGAttributeHandler<XMLObjectAnimate> kHandlers[] = {
        {"android:propertyName", &XMLObjectAnimate::handlePropertyName},
        {"android:valueType", &XMLObjectAnimate::handleValueType},
        {"android:repeatMode", &XMLObjectAnimate::handleRepeatMode},
        {"android:repeatCount", &XMLObjectAnimate::handleRepeatCount},
        {"android:startOffset", &XMLObjectAnimate::handleStartOffset},
        {"android:duration", &XMLObjectAnimate::handleDuration},
        {"android:valueFrom", &XMLObjectAnimate::handleValueFrom},
        {"android:valueTo", &XMLObjectAnimate::handleValueTo},
        {"android:pathData", &XMLObjectAnimate::handlePathData},
    };
    return dispatchAttribute(*this, kHandlers, name, value);
}

// The name is kept even when unknown. Because valueFrom and valueTo read by key_, a property name
// given after them leaves them read as numbers.
void XMLObjectAnimate::handlePropertyName(const char* value) {
    propertyName_ = value;
    if (const PropertyKey* entry = findNamedRow(kPropertyKeys, value)) {
        key_ = entry->key;
    }
}

void XMLObjectAnimate::handleValueType(const char* value) { storeParsed(valueType_, value); }

void XMLObjectAnimate::handleRepeatMode(const char* value) { storeParsed(repeatMode_, value); }

// "infinite" becomes -1. getActiveLength and cycleFractionAt take any negative count as endless.
void XMLObjectAnimate::handleRepeatCount(const char* value) {
    if (std::strcmp(value, "infinite") == 0) {
        repeatCount_ = -1;
        return;
    }
    storeParsed(repeatCount_, value);
}

void XMLObjectAnimate::handleStartOffset(const char* value) { storeParsed(startOffset_, value); }

void XMLObjectAnimate::handleDuration(const char* value) { storeParsed(duration_, value); }

// For a path morph, current_ starts as a copy of from_. morphPath needs current_ to match from_ in
// shape, and it writes each step into current_.
void XMLObjectAnimate::handleValueFrom(const char* value) {
    if (readValue(value, from_) && key_ == SVGAnimaKey::PathData) {
        current_ = from_;
    }
}

void XMLObjectAnimate::handleValueTo(const char* value) { readValue(value, to_); }

// motion_ is set only when the path parses. Forcing PathType makes valueAt pass the bare fraction
// through to findMotionPoint.
void XMLObjectAnimate::handlePathData(const char* value) {
    if (std::optional<std::vector<SVGPathCommand>> path =
            SVGAttributeParser(value).parse<std::vector<SVGPathCommand>>()) {
        motionPath_ = std::move(*path);
        motion_ = true;
        valueType_ = SVGValueType::PathType;
    }
}

// Only path and colour text can fail. Any other key takes 0 for text that is not a number, and
// still reports success.
bool XMLObjectAnimate::readValue(const char* text, SVGAnimaValue& value) {
    switch (key_) {
    case SVGAnimaKey::PathData:
        if (std::optional<std::vector<SVGPathCommand>> path =
                SVGAttributeParser(text).parse<std::vector<SVGPathCommand>>()) {
            value = std::move(*path);
            // The value type follows the parsed path, whatever "android:valueType" said, so
            // updateValue takes the morph branch.
            valueType_ = SVGValueType::PathType;
            return true;
        }
        return false;
    case SVGAnimaKey::FillColor:
    case SVGAnimaKey::StrokeColor:
        if (std::optional<SVGColor> color = parseVectorColor(text)) {
            value = *color;
            return true;
        }
        return false;
    default:
        value = SVGAttributeParser(text).parse<float>().value_or(0.0f);
        return true;
    }
}

// Children are appended, never removed. The last one appended is the interpolator that
// getInterpolator, onDump and prepareRun use.
void XMLObjectAnimate::onAddElement(std::shared_ptr<SVGElement> child) { interpolators_.append(std::move(child)); }

// The sum is taken in 64 bits before clamping. For example, 2147483647 + 1000 becomes INT_MAX
// rather than wrapping negative.
int XMLObjectAnimate::getEndTime() const {
    const int64_t end = static_cast<int64_t>(startOffset_) + duration_;
    return static_cast<int>(std::clamp<int64_t>(end, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

SVGElement* XMLObjectAnimate::getInterpolator() const {
    return interpolators_.size() == 0 ? nullptr : interpolators_.list().back().get();
}

// The same table drives storing and loading. Enum bytes 0–3, ints 0–2 and values 0–2 stay in this
// order, and the motion path is copied, not moved.
constexpr auto XMLObjectAnimate::recordLayout() {
    return std::make_tuple(inName(&XMLObjectAnimate::propertyName_),
                           inEnums(0, &XMLObjectAnimate::key_),
                           inEnums(1, &XMLObjectAnimate::motion_),
                           inEnums(2, &XMLObjectAnimate::valueType_),
                           inEnums(3, &XMLObjectAnimate::repeatMode_),
                           inInts(0, &XMLObjectAnimate::repeatCount_),
                           inInts(1, &XMLObjectAnimate::startOffset_),
                           inInts(2, &XMLObjectAnimate::duration_),
                           inValues(0, &XMLObjectAnimate::from_),
                           inValues(1, &XMLObjectAnimate::to_),
                           inValues(2, &XMLObjectAnimate::current_),
                           inCommands(&XMLObjectAnimate::motionPath_, SlotTake::Copy));
}

// The animator's record goes in before its interpolator's. A childCount of 1 marks that exactly
// one record follows; it is 0 when there is no child or the writer gives none.
void XMLObjectAnimate::onDump(SVDPackage* package) {
    ASVDElement record;
    record.type = static_cast<uint8_t>(getType());
    // Copied: inside a nested set, the animator is written twice.
    storeRecord(recordLayout(), *this, record, SlotHandOver::Copy);
    SVGElement* interpolator =
        interpolators_.size() == 0 ? nullptr : animationRecordWriter(interpolators_.list().back());
    record.childCount = interpolator ? 1 : 0;
    package->animations.push_back(std::move(record));
    if (interpolator) {
        interpolator->onDump(package);
    }
}

// Reads back every slot that onDump wrote, using the same layout.
void XMLObjectAnimate::onSerialize(ASVDElement& record) { loadRecord(recordLayout(), *this, record); }
