// Gradient attributes, stop children, the gradient part of the package record, and the shader a
// shape that names the gradient paints with.
#include "svg/svg_gradient.h"

#include <cmath>
#include <cstring>

#include "package/svd_element.h"
#include "package/svd_package.h"
#include "svg/svg_draw_context.h"
#include "svg/svg_stop.h"
#include "svg/svg_transform.h"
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

void SVGGradient::onPrepareFill(SVGDrawContext& ctx) { ctx.setFillShader(makeShader(ctx)); }

void SVGGradient::onPrepareStroke(SVGDrawContext& ctx) { ctx.setStrokeShader(makeShader(ctx)); }

std::shared_ptr<const tavix::gfx::Gradient> SVGGradient::makeShader(const SVGDrawContext& ctx) {
    SVGMatrix units;
    if (!userSpaceUnits) {
        // The corners as given: a line's box may run from right to left or bottom to top.
        const SVGBoundingBox& box = ctx.getBoundingBox();
        const float width = std::fabs(box[1].x - box[0].x);
        const float height = std::fabs(box[1].y - box[0].y);
        if (!(width > 0.0f && height > 0.0f)) {
            return nullptr;
        }
        units = SVGMatrix(width, 0.0f, 0.0f, height, std::fmin(box[0].x, box[1].x), std::fmin(box[0].y, box[1].y));
    }
    if (gradientTransform) {
        units.multiply(*gradientTransform);
    }
    tavix::gfx::Matrix matrix = frameworkMatrix(units);
    return generateGradient(ctx, userSpaceUnits, &matrix);
}

std::shared_ptr<tavix::gfx::Gradient> SVGGradient::gradientWithStops(const tavix::gfx::Matrix& matrix) const {
    auto gradient = std::make_shared<tavix::gfx::Gradient>();
    for (const std::shared_ptr<SVGElement>& stop : stops.list()) {
        // Only stops are kept as children (onAddElement).
        static_cast<const SVGStop&>(*stop).prepareGradient(*gradient);
    }
    if (gradient->getStops().empty()) {
        return nullptr;
    }
    gradient->makeOffsetsRise();
    gradient->setWrapMode(spreadMethod.value_or(tavix::gfx::Gradient::WrapMode::Pad));
    gradient->setMatrix(matrix);
    return gradient;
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
