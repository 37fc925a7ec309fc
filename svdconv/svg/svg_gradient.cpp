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
    if (std::optional<tavix::gfx::Gradient::WrapMode> mode = SVGAttributeParser(value).parse<tavix::gfx::Gradient::WrapMode>()) {
        spreadMethod = *mode;
    }
}

void SVGGradient::onDump(SVDPackage* package) {
    if (package->elements.empty()) {
        return;
    }
    SVDElement& record = package->elements.back();
    record.enums[0] = userSpaceUnits ? 1 : 0;
    if (gradientTransform) {
        writeMatrix(*gradientTransform, record);
    }
    record.enums[1] = static_cast<uint8_t>(spreadMethod.value_or(tavix::gfx::Gradient::WrapMode::Pad));
    record.childCount = static_cast<uint32_t>(stops.size());
    stops.dump(package);
}

void SVGGradient::onSerialize(SVDElement& record) {
    userSpaceUnits = record.enums[0] != 0;
    spreadMethod = static_cast<tavix::gfx::Gradient::WrapMode>(record.enums[1]);
    if (record.flag) {
        gradientTransform = readMatrix(record);
    }
}
