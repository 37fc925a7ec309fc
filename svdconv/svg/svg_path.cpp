// Path element: "d" into path commands, painting, and the package record.
#include "svg/svg_path.h"

#include "package/svd_element.h"
#include "package/svd_package.h"
#include "values/svg_attribute_parser.h"
#include "values/svg_element_attribute_table.h"

bool SVGPath::onSetAttribute(const char* name, const char* value) {
    static const SVGAttributeHandler<SVGPath> kHandlers[] = {
        {"d", &SVGPath::handlePathData},
    };
    return SVGGraphics::onSetAttribute(name, value) || dispatchAttribute(*this, kHandlers, name, value);
}

void SVGPath::handlePathData(const char* value) {
    if (std::optional<std::vector<SVGPathCommand>> parsed = SVGAttributeParser(value).parse<std::vector<SVGPathCommand>>()) {
        commands = std::move(*parsed);
        buildPath(commands);
    }
}

void SVGPath::onPaint(SVGDrawContext& ctx) {
    if (path && style.fillRule.value) {
        path->setFillRule(*style.fillRule.value);
    }
    paintPath(ctx, path.get());
}

void SVGPath::onDump(SVDPackage* package) {
    SVDElement& record = appendRecord(package);
    giveToRecord(commands, record.commands);
    // Every attached element holds a fill rule (the root starts with "nonzero"); a path
    // dumped on its own, outside any document, writes "nonzero" too.
    record.enums[0] = static_cast<uint8_t>(style.fillRule.value.value_or(tavix::gfx::Path::FillRule::NonZero));
    SVGTransform::onDump(package);
}

void SVGPath::onSerialize(SVDElement& record) {
    commands = record.commands;
    buildPath(commands);
    style.fillRule.setValue(static_cast<tavix::gfx::Path::FillRule>(record.enums[0]));
    SVGTransform::onSerialize(record);
}
