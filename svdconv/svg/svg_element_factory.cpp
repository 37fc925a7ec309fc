// The factory table: element names and type codes to element classes.
#include "svg/svg_element_factory.h"

#include <iterator>
#include <string_view>

#include "svg/svg_circle.h"
#include "svg/svg_defs.h"
#include "values/svg_element_attribute_table.h"
#include "svg/svg_ellipse.h"
#include "svg/svg_group.h"
#include "svg/svg_line.h"
#include "svg/svg_linear_gradient.h"
#include "svg/svg_path.h"
#include "svg/svg_polygon.h"
#include "svg/svg_radial_gradient.h"
#include "svg/svg_rect.h"
#include "svg/svg_stop.h"
#include "svg/svg_svg.h"

namespace {

struct FactoryRow {
    std::string_view name;
    std::shared_ptr<SVGElement> (*create)();
};

template <typename Element>
std::shared_ptr<SVGElement> create() {
    return std::make_shared<Element>();
}

std::shared_ptr<SVGElement> createPolygon() { return std::make_shared<SVGPoly>(true); }
std::shared_ptr<SVGElement> createPolyline() { return std::make_shared<SVGPoly>(false); }

// Row i creates the element of type code i; names are tried in this order.
constexpr FactoryRow kRows[] = {
    {"circle", &create<SVGCircle>},
    {"defs", &create<SVGDefs>},
    {"ellipse", &create<SVGEllipse>},
    {"g", &create<SVGGroup>},
    {"line", &create<SVGLine>},
    {"linearGradient", &create<SVGLinearGradient>},
    {"path", &create<SVGPath>},
    {"polygon", &createPolygon},
    {"polyline", &createPolyline},
    {"rect", &create<SVGRect>},
    {"stop", &create<SVGStop>},
    {"svg", &create<SVGSVG>},
};

// Elements read by name only, tried after the rows above: they have no type code of their own in
// packages.
constexpr FactoryRow kNamedOnlyRows[] = {
    {"radialGradient", &create<SVGRadialGradient>},
};

}  // namespace

std::shared_ptr<SVGElement> SVGElementFactory::createSVGNode(const char* name, size_t length) {
    const size_t named = strnlen(name, length);
    const auto find = [&](const auto& rows) -> const FactoryRow* {
        for (const FactoryRow& row : rows) {
            if (equalsOverLength(row.name, name, named, length)) {
                return &row;
            }
        }
        return nullptr;
    };
    const FactoryRow* row = find(kRows);
    if (!row) {
        row = find(kNamedOnlyRows);
    }
    return row ? row->create() : nullptr;
}

std::shared_ptr<SVGElement> SVGElementFactory::createSVGNode(unsigned char type) {
    return type < std::size(kRows) ? kRows[type].create() : nullptr;
}
