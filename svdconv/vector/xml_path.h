// XMLPath: the "path" element of a vector drawable: path commands, trimming and paint.
#pragma once

#include <array>
#include <memory>
#include <optional>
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
    // above 0, then with the stroke paint likewise (the canvas draws no stroke of width 0).
    void onDraw(SVGDrawContext& ctx) override;
    // The bounds of the current path.
    SVGBoundingBox onGetBounding(const SVGDrawContext&) const { return pathBoundingBox(getPath().get()); }
    // One record: style, trim values and mark, commands.
    void onDump(SVDPackage* package) override;
    // Takes the record's commands over (the record's list is left empty), and the trim values
    // and mark, so that the path writes the same record again.
    void onSerialize(SVDElement& record) override;

    // The path to draw, brought up to date first: the outline of `commands` with the fill rule
    // of the style, cut by the trim values while trimPathStart is not 0 or trimPathEnd not 1.
    const std::shared_ptr<tavix::gfx::Path>& getPath() const;

    // The commands (key 9) or the trim value (keys 15 to 17) animation key `key` sets; empty
    // for any other key.
    std::optional<SVGAnimaValue> getAnimatedValue(SVGAnimaKey key) const;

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
    bool trimming() const { return trimPathStart != 0.0f || trimPathEnd != 1.0f; }
    // Brings the outline up to date (again after "android:pathData", an animation, a record or
    // a dump replaced the commands; `commands` assigned from outside is not noticed) and, while
    // trimming, the trimmed outline (again when the outline or a trim value changed). The marks
    // pathChanged and trimChanged keep the meanings records and animations give them, so the
    // paths keep their own record of what they were built from.
    void buildPaths() const;

    // The built paths are a cache of `commands`, the trim values and the fill rule, filled
    // when the path is first asked for.
    mutable std::shared_ptr<tavix::gfx::Path> path_;
    mutable std::shared_ptr<tavix::gfx::Path> trimmedPath_;
    mutable bool outlineStale_ = true;
    mutable std::array<float, 3> trimmedFor_{};  // start, end, offset of trimmedPath_
};
