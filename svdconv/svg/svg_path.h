// SVGPath: the "path" element, kept as absolute path commands.
#pragma once

#include <vector>

#include "svg/svg_graphics.h"
#include "svg/svg_path_command.h"

class SVGPath : public SVGGraphics {
public:
    SVGPath() : SVGGraphics(Type::Path) {}
    using SVGGraphics::onSetAttribute;

    bool onSetAttribute(const char* name, const char* value) override;
    // The record carries the commands and the fill rule.
    void onDump(SVDPackage* package) override;
    // The box comes from a framework path built from the commands by a host that paints;
    // the converter builds none, so the box is empty.
    SVGBoundingBox onGetBounding(const SVGLengthMeasure&) const override { return {}; }

    // The commands of the last "d" attribute.
    std::vector<SVGPathCommand> commands;

private:
    void handlePathData(const char* value);
};
