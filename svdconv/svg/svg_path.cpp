// Path element: "d" into path commands, painting, and the package record.
#include "svg/svg_path.h"

#include "package/svd_element.h"
#include "package/svd_package.h"
#include "svg/svg_fill_rule_slot.h"
#include "values/svg_attribute_parser.h"
#include "values/svg_element_attribute_table.h"

bool SVGPath::onSetAttribute(const char* name, const char* value) {
    static const SVGAttributeHandler<SVGPath> kHandlers[] = {
        {"d", &SVGPath::handlePathData},
    };
    return SVGGraphics::onSetAttribute(name, value) || dispatchAttribute(*this, kHandlers, name, value);
}

// A value that fails to parse leaves both the previous commands and the current path untouched.
// Only a successful parse replaces them.
void SVGPath::handlePathData(const char* value) {
    if (std::optional<std::vector<SVGPathCommand>> parsed =
            SVGAttributeParser(value).parse<std::vector<SVGPathCommand>>()) {
        commands = std::move(*parsed);
        path.reset();
    }
}

void SVGPath::onPaint(SVGDrawContext& ctx) {
    // The rule is applied on every paint, but only when a path exists and the style holds a rule.
    // Otherwise the path keeps whatever rule it already had.
    if (path && style.fillRule.value) {
        path->setFillRule(*style.fillRule.value);
    }
    paintPath(ctx, path.get());
}

constexpr auto SVGPath::recordLayout() {
    // The commands are copied into the record, and enum slot 0 carries the fill rule through
    // storedFillRule and restoreFillRule.
    return std::make_tuple(inCommands(&SVGPath::commands, SlotTake::Copy),
                           inEnumsBy(0, &storedFillRule<SVGPath>, &restoreFillRule<SVGPath>));
}

void SVGPath::onDump(SVDPackage* package) {
    storeRecord(recordLayout(), *this, appendRecord(package), recordHandOver());
    SVGTransform::onDump(package);
}

void SVGPath::onSerialize(SVDElement& record) {
    loadRecord(recordLayout(), *this, record);
    // Dropping the path after loading makes the next prepareOutline build it from the loaded
    // commands rather than reuse one built from older ones.
    path.reset();
    SVGTransform::onSerialize(record);
}
