// Gradient attributes, stop children and the gradient part of the package record.
#include "svg/svg_gradient.h"

#include <cstring>

#include "package/svd_element.h"
#include "package/svd_package.h"
#include "values/svg_attribute_parser.h"
#include "values/svg_element_attribute_table.h"

void SVGGradient::onAddElement(std::shared_ptr<SVGElement> child) {
    if (child->getType() != Type::Stop) {
        child->onInheritProperties(style);
        child->dropFromTree();
        return;
    }
    stops.add(style, std::move(child));
}

bool SVGGradient::onSetAttribute(const char* name, const char* value) {
    static const SVGAttributeHandler<SVGGradient> kHandlers[] = {
        {"gradientUnits", &SVGGradient::handleGradientUnit},
        {"gradientTransform", &SVGGradient::handleGradientTransform},
        {"spreadMethod", &SVGGradient::handleSpreadMethod},
        {"xlink:href", &SVGGradient::handleReference},
    };
    return SVGElement::onSetAttribute(name, value) || dispatchAttribute(*this, kHandlers, name, value);
}

void SVGGradient::handleGradientUnit(const char* value) { userSpaceUnits = std::strcmp(value, "userSpaceOnUse") == 0; }

void SVGGradient::handleGradientTransform(const char* value) { storeMatrix(gradientTransform, value); }

void SVGGradient::handleSpreadMethod(const char* value) {
    if (std::optional<tavix::gfx::Gradient::WrapMode> mode =
            SVGAttributeParser(value).parse<tavix::gfx::Gradient::WrapMode>()) {
        spreadMethod = *mode;
    }
}

constexpr auto SVGGradient::recordLayout() {
    return std::make_tuple(inEnums(0, &SVGGradient::userSpaceUnits),
                           inEnumsOr(1, &SVGGradient::spreadMethod, tavix::gfx::Gradient::WrapMode::Pad),
                           inMatrix(&SVGGradient::gradientTransform));
}

void SVGGradient::onDump(SVDPackage* package) {
    if (package->elements.empty()) {
        return;
    }
    SVDElement& record = package->elements.back();
    storeRecord(recordLayout(), *this, record, recordHandOver());
    record.childCount = static_cast<uint32_t>(stops.size());
    stops.dump(package);
}

void SVGGradient::onSerialize(SVDElement& record) { loadRecord(recordLayout(), *this, record); }
