// Gradient attributes, stop children, the gradient part of the package record, and the shader a
// shape that names the gradient paints with.
#include "svg/svg_gradient.h"

#include <cmath>
#include <cstring>
#include <vector>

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
    given |= kStops;
    stops.add(style, std::move(child));
}

bool SVGGradient::onSetAttribute(const char* name, const char* value) {
    static const SVGAttributeHandler<SVGGradient> kHandlers[] = {
        {"gradientUnits", &SVGGradient::handleGradientUnit},
        {"gradientTransform", &SVGGradient::handleGradientTransform},
        {"spreadMethod", &SVGGradient::handleSpreadMethod},
        {"xlink:href", &SVGGradient::handleReference},
        {"href", &SVGGradient::handlePlainReference},
    };
    return SVGElement::onSetAttribute(name, value) || dispatchAttribute(*this, kHandlers, name, value);
}

void SVGGradient::handleGradientUnit(const char* value) {
    userSpaceUnits = std::strcmp(value, "userSpaceOnUse") == 0;
    // Any other word still means the bounding box here, but only the two keywords are given:
    // a gradient with a misspelt one takes the referenced gradient's units.
    if (userSpaceUnits || std::strcmp(value, "objectBoundingBox") == 0) {
        given |= kUnits;
    }
}

void SVGGradient::handleGradientTransform(const char* value) {
    const std::shared_ptr<SVGMatrix> before = gradientTransform;
    storeMatrix(gradientTransform, value);
    if (gradientTransform != before) {
        given |= kTransform;
    }
}

void SVGGradient::handleSpreadMethod(const char* value) {
    if (std::optional<tavix::gfx::Gradient::WrapMode> mode =
            SVGAttributeParser(value).parse<tavix::gfx::Gradient::WrapMode>()) {
        spreadMethod = *mode;
        given |= kSpread;
    }
}

void SVGGradient::handleReference(const char* value) {
    if (!plainReference_) {
        reference = value[0] == '#' ? value + 1 : "";
    }
}

void SVGGradient::handlePlainReference(const char* value) {
    handleReference(value);
    plainReference_ = true;
}

uint8_t SVGGradient::borrowFrom(const SVGGradient& source, uint8_t wanted) {
    const uint8_t taken = wanted & source.given & (kUnits | kTransform | kSpread | kStops);
    if (taken & kUnits) {
        userSpaceUnits = source.userSpaceUnits;
    }
    if (taken & kTransform) {
        gradientTransform = source.gradientTransform;
    }
    if (taken & kSpread) {
        spreadMethod = source.spreadMethod;
    }
    if (taken & kStops) {
        for (const std::shared_ptr<SVGElement>& stop : source.stops.list()) {
            // What the copy still waits to inherit (the stops of a gradient kept out of the
            // tree wait for everything) comes from this gradient.
            stops.add(style, static_cast<const SVGStop&>(*stop).copy());
        }
    }
    return taken;
}

std::optional<SVGColor> SVGGradient::averageColor() const {
    const std::shared_ptr<tavix::gfx::Gradient> gradient = gradientWithStops(tavix::gfx::Matrix());
    if (!gradient) {
        return std::nullopt;
    }
    // Sums over the pieces between stops (and the padded ends) of the integrals of alpha, of each
    // channel weighted by alpha, and of each channel alone (for a colour that is all transparent).
    // Over a piece of length `span` two linear functions f and g integrate to
    // span * (2 f0 g0 + 2 f1 g1 + f0 g1 + f1 g0) / 6.
    static constexpr uint8_t SVGColor::*kChannels[] = {&SVGColor::red, &SVGColor::green, &SVGColor::blue};
    double alpha = 0.0;
    double weighted[3] = {};
    double plain[3] = {};
    const auto addPiece = [&](const SVGColor& from, const SVGColor& to, double span) {
        const double a0 = from.alpha / 255.0;
        const double a1 = to.alpha / 255.0;
        alpha += span * (a0 + a1) / 2.0;
        for (int i = 0; i < 3; ++i) {
            const double c0 = from.*kChannels[i];
            const double c1 = to.*kChannels[i];
            weighted[i] += span * (2 * a0 * c0 + 2 * a1 * c1 + a0 * c1 + a1 * c0) / 6.0;
            plain[i] += span * (c0 + c1) / 2.0;
        }
    };
    const std::vector<tavix::gfx::Gradient::Stop>& list = gradient->getStops();
    addPiece(list.front().color, list.front().color, list.front().offset);
    for (size_t i = 1; i < list.size(); ++i) {
        addPiece(list[i - 1].color, list[i].color, list[i].offset - list[i - 1].offset);
    }
    addPiece(list.back().color, list.back().color, 1.0 - list.back().offset);
    const auto toByte = [](double value) { return static_cast<uint8_t>(std::fmin(value, 255.0) + 0.5); };
    SVGColor average;
    for (int i = 0; i < 3; ++i) {
        average.*kChannels[i] = toByte(alpha > 0.0 ? weighted[i] / alpha : plain[i]);
    }
    average.alpha = toByte(alpha * 255.0);
    return average;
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
