// XMLPathInterpolator ("pathInterpolator"): a time curve given as path data or control points.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "values/svg_path_command.h"
#include "vector/xml_interpolator.h"

class XMLPathInterpolator : public XMLInterpolator {
public:
    XMLPathInterpolator();

    using SVGElement::onSetAttribute;
    // "android:pathData" (any name beginning with it) replaces the curve when its text parses.
    // Until then, "android:controlX1", "android:controlY1" and, for a cubic, "android:controlX2"
    // and "android:controlY2" give the curve from (0, 0) to (1, 1): the commands of
    // "M0,0 Q x1,y1 1,1" or "M0,0 C x1,y1 x2,y2 1,1", so that the package holds them as if
    // written as path data.
    bool onSetAttribute(const char* name, const char* value) override;
    // A record holding only the curve, into the package's animations.
    void onDump(SVDPackage* package) override;
    // The curve.
    void onSerialize(ASVDElement& record) override;

    // The curve as y for a given x; empty when the curve is no function from x = 0 to x = 1.
    std::function<float(float)> getTimeFunction() const override;

    const std::vector<SVGPathCommand>& getCommands() const { return commands_; }

private:
    // Which record slot holds which member, for onDump and onSerialize alike.
    static constexpr auto recordLayout();
    // The curve of the control points given so far: none unless x1 and y1 are, and x2 and y2
    // both or neither (the framework refuses the others).
    void buildFromControls();

    std::vector<SVGPathCommand> commands_;
    bool fromPathData_ = false;
    std::array<std::optional<float>, 4> controls_;  // x1, y1, x2, y2
};
