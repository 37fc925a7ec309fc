// SVGDefs: the "defs" element; a group under its own type code.
#pragma once

#include "svg/svg_group.h"

class SVGDefs : public SVGGroup {
public:
    SVGDefs() : SVGGroup(Type::Defs) {}

    // Definitions are only referred to, never drawn where they stand, whatever a group draws.
    void onDraw(SVGDrawContext&) override {}
};
