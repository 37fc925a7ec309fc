// The path interpolator: its curve from "android:pathData" or the control points, its record,
// and its time function.
#include "vector/xml_path_interpolator.h"

#include <cstring>
#include <iterator>

#include "package/svd_package.h"
#include "values/svg_attribute_parser.h"
#include "values/time_curve.h"

namespace {

// In the order of XMLPathInterpolator::controls_.
constexpr const char* kControlNames[] = {
    "android:controlX1", "android:controlY1", "android:controlX2", "android:controlY2"};

}  // namespace

XMLPathInterpolator::XMLPathInterpolator() : XMLInterpolator(Type::PathInterpolator) {}

bool XMLPathInterpolator::onSetAttribute(const char* name, const char* value) {
    if (SVGElement::onSetAttribute(name, value)) {
        return true;
    }
    static constexpr char kPathData[] = "android:pathData";
    // Any name that begins with kPathData counts, so a longer name is taken too. Text that does
    // not parse leaves the curve and the flag as they were, yet the attribute still reports as
    // handled.
    if (std::strncmp(name, kPathData, sizeof(kPathData) - 1) == 0) {
        if (std::optional<std::vector<SVGPathCommand>> commands =
                SVGAttributeParser(value).parse<std::vector<SVGPathCommand>>()) {
            commands_ = std::move(*commands);
            // From here on, control points no longer rebuild the curve, so path data wins whatever
            // the attribute order.
            fromPathData_ = true;
        }
        return true;
    }
    for (size_t i = 0; i < std::size(kControlNames); ++i) {
        if (std::strcmp(name, kControlNames[i]) == 0) {
            // A number that does not parse becomes 0 but still counts as given, because
            // has_value() turns true.
            controls_[i] = SVGAttributeParser(value).parse<float>().value_or(0.0f);
            // The curve is rebuilt after every control point, so a partial set clears it. After
            // only x1, for instance, commands_ stays empty until y1 arrives.
            buildFromControls();
            return true;
        }
    }
    return false;
}

void XMLPathInterpolator::buildFromControls() {
    if (fromPathData_) {
        return;
    }
    commands_.clear();
    const auto& [x1, y1, x2, y2] = controls_;
    // With x1, y1 and x2 given but no y2, the commands stay empty.
    if (!x1 || !y1 || x2.has_value() != y2.has_value()) {
        return;
    }
    // The curve always runs from (0, 0) to (1, 1). The control points only bend it.
    commands_.emplace_back().moveTo(0.0f, 0.0f);
    if (x2) {
        commands_.emplace_back().cubicTo(*x1, *y1, *x2, *y2, 1.0f, 1.0f);
    } else {
        commands_.emplace_back().quadTo(*x1, *y1, 1.0f, 1.0f);
    }
}

constexpr auto XMLPathInterpolator::recordLayout() {
    return std::make_tuple(inCommands(&XMLPathInterpolator::commands_, SlotTake::Copy));
}

void XMLPathInterpolator::onDump(SVDPackage* package) {
    ASVDElement record;
    record.type = static_cast<uint8_t>(getType());
    // Copied: inside a nested set, the interpolator is written twice.
    storeRecord(recordLayout(), *this, record, SlotHandOver::Copy);
    package->animations.push_back(std::move(record));
}

std::function<float(float)> XMLPathInterpolator::getTimeFunction() const {
    // No curve gives an empty std::function. The lambda owns its moved-in curve, so the function
    // stays usable after this interpolator changes.
    std::optional<TimeCurve> curve = TimeCurve::fromCommands(commands_);
    if (!curve) {
        return {};
    }
    return [curve = std::move(*curve)](float x) { return curve.valueAt(x); };
}

void XMLPathInterpolator::onSerialize(ASVDElement& record) { loadRecord(recordLayout(), *this, record); }
