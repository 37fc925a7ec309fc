// XMLPath: the "path" element of a vector drawable: path commands, trimming and paint.
#pragma once

#include <memory>
#include <vector>

#include "gfx/path.h"
#include "svg/svg_draw_context.h"
#include "svg/svg_element.h"
#include "values/svg_path_command.h"

class XMLPath : public SVGElement {
public:
    // Inherits its style, except "fill", which starts as "none": an undecorated path is unfilled.
    XMLPath();
    using SVGElement::onSetAttribute;

    // "android:pathData", the three trim values, the vector-drawable paint attributes applied
    // under their presentation names ("android:fillColor" as "fill" and so on), and the base
    // attributes.
    bool onSetAttribute(const char* name, const char* value) override;
    // The style keys, then key 9 (a command list replaces the commands) and keys 15 to 17
    // (a float sets a trim value); a value of another kind is taken without effect.
    bool onSetAttribute(SVGAnimaKey key, SVGAnimaValue& value) override;
    // The current path's box joins the context's bounding boxes, then the style prepares the
    // fill (stroke).
    void onPrepareFill(SVGDrawContext& ctx) override;
    void onPrepareStroke(SVGDrawContext& ctx) override;
    // Draws the current path with the fill paint when one was prepared and "fill-opacity" is
    // above 0, then with the stroke paint likewise; nothing without a path.
    void onDraw(SVGDrawContext& ctx) override;
    // The bounds of the current path; an empty box without one.
    SVGBoundingBox onGetBounding(const SVGDrawContext&) const { return pathBoundingBox(getPath().get()); }
    // One record: style, trim values and mark, commands.
    void onDump(SVDPackage* package) override;
    // Takes the record's commands over (the record's list is left empty), and the trim values
    // and mark, so that the path writes the same record again.
    void onSerialize(SVDElement& record) override;

    // The trimmed path while trimming is active and one exists, else the path. Both are built
    // by a renderer; the converter builds neither.
    const std::shared_ptr<tavix::gfx::Path>& getPath() const;

    // Set when an animation sets a trim value.
    bool trimChanged = false;
    float trimPathStart = 0.0f;
    float trimPathEnd = 1.0f;
    float trimPathOffset = 0.0f;
    // 0 once "android:pathData" was applied, 1 when an animation replaced the commands.
    bool pathChanged = true;
    std::vector<SVGPathCommand> commands;

private:
    // Which record slot holds which member, for onDump and onSerialize alike.
    static constexpr auto recordLayout();
    void handlePathData(const char* value);
    void handleFillType(const char* value);
    // Brings the graphics path and the trimmed path up to date before they are used. Nothing is
    // built, so both stay empty and the path draws nothing: a renderer builds the path from
    // `commands` (again when pathChanged is set) and the trimmed path from the three trim
    // values (again when trimChanged is set) here.
    void buildPaths() {}

    std::shared_ptr<tavix::gfx::Path> path_;
    std::shared_ptr<tavix::gfx::Path> trimmedPath_;
};
