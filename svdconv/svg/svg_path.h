// SVGPath: the "path" element, kept as absolute path commands.
#pragma once

#include <vector>

#include "svg/svg_graphics.h"
#include "values/svg_path_command.h"

class SVGPath : public SVGGraphics {
public:
    SVGPath() : SVGGraphics(Type::Path) {}
    using SVGGraphics::onSetAttribute;

    bool onSetAttribute(const char* name, const char* value) override;
    // The record carries the commands and the fill rule.
    void onDump(SVDPackage* package) override;
    // A copy of the commands (the framework path is built from them when first drawn), the fill
    // rule, the transform.
    void onSerialize(SVDElement& record) override;
    // The bounds of the framework path; an empty box without one.
    SVGBoundingBox onGetBounding(const SVGDrawContext&) const override { return pathBoundingBox(path.get()); }
    // Gives the framework path the element's fill rule when it holds one, then draws it;
    // nothing without a path.
    void onPaint(SVGDrawContext& ctx) override;
    // The commands of the last "d" attribute.
    std::vector<SVGPathCommand> commands;
    // The framework path drawn and measured in place of the commands: dropped whenever "d"
    // replaces them, built from them when a drawing pass prepares the element.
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
    void handlePathData(const char* value);
};
