// The path interpolator: its curve from "android:pathData" and its record.
#include "vector/xml_path_interpolator.h"

#include <cstring>
#include <optional>

#include "package/svd_package.h"
#include "values/svg_attribute_parser.h"

XMLPathInterpolator::XMLPathInterpolator() : XMLInterpolator(Type::PathInterpolator) {}

bool XMLPathInterpolator::onSetAttribute(const char* name, const char* value) {
    if (SVGElement::onSetAttribute(name, value)) {
        return true;
    }
    static constexpr char kPathData[] = "android:pathData";
    if (std::strncmp(name, kPathData, sizeof(kPathData) - 1) != 0) {
        return false;
    }
    if (std::optional<std::vector<SVGPathCommand>> commands =
            SVGAttributeParser(value).parse<std::vector<SVGPathCommand>>()) {
        commands_ = std::move(*commands);
    }
    return true;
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

std::function<float(float)> XMLPathInterpolator::getTimeFunction() const { return {}; }

void XMLPathInterpolator::onSerialize(ASVDElement& record) { loadRecord(recordLayout(), *this, record); }
