// XMLPathInterpolator ("pathInterpolator"): a time curve given as path data.
#pragma once

#include <vector>

#include "values/svg_path_command.h"
#include "vector/xml_interpolator.h"

class XMLPathInterpolator : public XMLInterpolator {
public:
    XMLPathInterpolator();

    using SVGElement::onSetAttribute;
    // "android:pathData" (any name beginning with it) replaces the curve when its text parses.
    bool onSetAttribute(const char* name, const char* value) override;
    // A record holding only the curve, into the package's animations.
    void onDump(SVDPackage* package) override;
    // The curve.
    void onSerialize(ASVDElement& record) override;

    // Empty: the curve is kept for the device, which builds the function itself.
    std::function<float(float)> getTimeFunction() const override;

    const std::vector<SVGPathCommand>& getCommands() const { return commands_; }

private:
    // Which record slot holds which member, for onDump and onSerialize alike.
    static constexpr auto recordLayout();
    std::vector<SVGPathCommand> commands_;
};
