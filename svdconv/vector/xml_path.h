// XMLPath: the "path" element of a vector drawable: path commands, trimming and paint.
#pragma once

#include <memory>
#include <vector>

#include "gfx/path.h"
#include "svg/svg_element.h"
#include "svg/svg_path_command.h"

class XMLPath : public SVGElement {
public:
    // Inherits its style, except "fill", which starts as "none": an undecorated path is unfilled.
    XMLPath();
    using SVGElement::onSetAttribute;

    // The base attributes, then "android:pathData", the three trim values, and the
    // vector-drawable paint attributes applied under their presentation names
    // ("android:fillColor" as "fill" and so on).
    bool onSetAttribute(const char* name, const char* value) override;
    // The style keys, then key 9 (a command list replaces the commands) and keys 15 to 17
    // (a float sets a trim value); a value of another kind is taken without effect.
    bool onSetAttribute(SVGAnimaKey key, SVGAnimaValue& value) override;
    // One record: style, trim values and mark, commands.
    void onDump(SVDPackage* package) override;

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
    void handlePathData(const char* value);

    std::shared_ptr<tavix::gfx::Path> path_;
    std::shared_ptr<tavix::gfx::Path> trimmedPath_;
};
