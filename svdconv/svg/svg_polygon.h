// SVGPoly: the "polygon" (closed) and "polyline" (open) elements, kept as outline commands.
#pragma once

#include <vector>

#include "svg/svg_graphics.h"
#include "values/svg_path_command.h"

class SVGPoly : public SVGGraphics {
public:
    // A polygon when `closed`, a polyline otherwise; the type code follows.
    explicit SVGPoly(bool closed) : SVGGraphics(closed ? Type::Polygon : Type::Polyline), closed_(closed) {}
    using SVGGraphics::onSetAttribute;

    bool onSetAttribute(const char* name, const char* value) override;
    void onDump(SVDPackage* package) override;
    // The outline commands (the "points" text is not kept) and the transform.
    void onSerialize(SVDElement& record) override;
    // The bounds of the framework path; an empty box without one.
    SVGBoundingBox onGetBounding(const SVGDrawContext&) const override { return pathBoundingBox(path.get()); }
    // Draws the framework path; nothing without one.
    void onPaint(SVGDrawContext& ctx) override { paintPath(ctx, path.get()); }
    bool isClosed() const { return closed_; }

    // Move to the first point, line to each further one, and a close for a polygon; each
    // "points" attribute appends one such outline.
    std::vector<SVGPathCommand> commands;
    // The framework path drawn and measured in place of the commands: dropped whenever "points"
    // adds to them, built from them when a drawing pass prepares the element.
    std::shared_ptr<tavix::gfx::Path> path;

protected:
    void prepareOutline() override {
        if (!path) {
            path = makeGraphicsPath(commands);
        }
    }

private:
    // Which record slot holds which member, for onDump and onSerialize alike.
    static constexpr auto recordLayout();
    void handlePoints(const char* value);

    bool closed_;
};
