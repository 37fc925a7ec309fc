// Polygon and polyline: "points" into outline commands, and the package record.
#include "svg/svg_polygon.h"

#include "gfx/point.h"
#include "package/svd_element.h"
#include "package/svd_package.h"
#include "values/svg_attribute_parser.h"
#include "values/svg_element_attribute_table.h"

bool SVGPoly::onSetAttribute(const char* name, const char* value) {
    static const SVGAttributeHandler<SVGPoly> kHandlers[] = {
        {"points", &SVGPoly::handlePoints},
    };
    return SVGGraphics::onSetAttribute(name, value) || dispatchAttribute(*this, kHandlers, name, value);
}

// A "points" value that fails to parse, or parses to no points, changes neither the commands nor
// the path.
void SVGPoly::handlePoints(const char* value) {
    std::optional<std::vector<tavix::gfx::Point<float>>> points =
        SVGAttributeParser(value).parse<std::vector<tavix::gfx::Point<float>>>();
    if (!points || points->empty()) {
        return;
    }
    // Point 0 becomes a move and each later point a line. For example, "0,0 10,0 10,10" on a
    // polygon gives move, line, line, close: four commands.
    for (size_t i = 0; i < points->size(); ++i) {
        SVGPathCommand command;
        if (i == 0) {
            command.moveTo((*points)[i].x, (*points)[i].y);
        } else {
            command.lineTo((*points)[i].x, (*points)[i].y);
        }
        // Commands are appended, not replaced. A second "points" attribute adds another sub-path
        // that starts with its own move.
        commands.push_back(std::move(command));
    }
    if (closed_) {
        SVGPathCommand close;
        close.command = SVGPathCommand::kClose;
        commands.push_back(close);
    }
    // The path is dropped so that prepareOutline rebuilds it from the longer command list.
    path.reset();
}

// Only the commands are recorded. closed_ is not in the record and is set by the constructor
// alone.
constexpr auto SVGPoly::recordLayout() { return std::make_tuple(inCommands(&SVGPoly::commands, SlotTake::Copy)); }

void SVGPoly::onDump(SVDPackage* package) {
    storeRecord(recordLayout(), *this, appendRecord(package), recordHandOver());
    SVGTransform::onDump(package);
}

void SVGPoly::onSerialize(SVDElement& record) {
    loadRecord(recordLayout(), *this, record);
    // The path is dropped so the next prepareOutline builds it from the loaded commands.
    path.reset();
    SVGTransform::onSerialize(record);
}
