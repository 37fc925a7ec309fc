// SVGRadialGradient: the "radialGradient" element, read for its stops and for the attributes a
// gradient naming it takes; packages cannot hold it, so it is never dumped or drawn.
#pragma once

#include "svg/svg_gradient.h"

// The parser keeps it out of the tree; paints that name it become a solid colour of its stops'
// average (SVGGradient::averageColor) when the document is finished. Its centre, radius and focus
// are not read: nothing uses them.
class SVGRadialGradient : public SVGGradient {
public:
    SVGRadialGradient() : SVGGradient(Type::RadialGradient) {}

    void onDump(SVDPackage*) override {}
    std::shared_ptr<tavix::gfx::Gradient> generateGradient(const SVGDrawContext&, bool, tavix::gfx::Matrix*) override {
        return nullptr;
    }
};
