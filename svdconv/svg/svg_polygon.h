// SVGPoly: the "polygon" (closed) and "polyline" (open) elements, kept as outline commands.
#pragma once

#include <vector>

#include "svg/svg_graphics.h"
#include "svg/svg_path_command.h"

class SVGPoly : public SVGGraphics {
public:
    // A polygon when `closed`, a polyline otherwise; the type code follows.
    explicit SVGPoly(bool closed) : SVGGraphics(closed ? Type::Polygon : Type::Polyline), closed_(closed) {}
    using SVGGraphics::onSetAttribute;

    bool onSetAttribute(const char* name, const char* value) override;
    void onDump(SVDPackage* package) override;
    // The box comes from a framework path built from the commands by a host that paints;
    // the converter builds none, so the box is empty.
    SVGBoundingBox onGetBounding(const SVGLengthMeasure&) const override { return {}; }

    bool isClosed() const { return closed_; }

    // Move to the first point, line to each further one, and a close for a polygon; each
    // "points" attribute appends one such outline.
    std::vector<SVGPathCommand> commands;

private:
    void handlePoints(const char* value);

    bool closed_;
};
