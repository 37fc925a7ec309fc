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
    if (std::optional<std::vector<SVGPathCommand>> parsed =
            SVGAttributeParser(value).parse<std::vector<SVGPathCommand>>()) {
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

namespace {

// Every attached element holds a fill rule (the root starts with "nonzero"); a path dumped on
// its own, outside any document, writes "nonzero" too.
uint8_t storedFillRule(const SVGPath& path) {
    return static_cast<uint8_t>(path.style.fillRule.value.value_or(tavix::gfx::Path::FillRule::NonZero));
}

void restoreFillRule(SVGPath& path, uint8_t rule) {
    path.style.fillRule.setValue(static_cast<tavix::gfx::Path::FillRule>(rule));
}

}  // namespace

constexpr auto SVGPath::recordLayout() {
    return std::make_tuple(inCommands(&SVGPath::commands, SlotTake::Copy),
                           inEnumsBy(0, &storedFillRule, &restoreFillRule));
}

void SVGPath::onDump(SVDPackage* package) {
    storeRecord(recordLayout(), *this, appendRecord(package), recordHandOver());
    SVGTransform::onDump(package);
}

void SVGPath::onSerialize(SVDElement& record) {
    loadRecord(recordLayout(), *this, record);
    buildPath(commands);
    SVGTransform::onSerialize(record);
}
