// Gradient references followed at the end of a document, and radial gradients turned into solid
// colours.
#include "gradient_references.h"

#include <algorithm>
#include <optional>
#include <string>

#include "svg/svg_element_children.h"
#include "svg/svg_graphics.h"

namespace {

bool isGradient(SVGElement::Type type) {
    return type == SVGElement::Type::LinearGradient || type == SVGElement::Type::RadialGradient;
}

// The gradient the id names; null when none does.
const SVGGradient* findGradient(const SVGIDIndex& ids, const std::string& id) {
    SVGElement* element = id.empty() ? nullptr : ids.find(id.c_str());
    return element && isGradient(element->getType()) ? static_cast<const SVGGradient*>(element) : nullptr;
}

// Replaces a paint that names a radial gradient by the gradient's average colour, or by no
// paint when no stop gives a colour (as a gradient without stops paints nothing); true when it
// did.
bool replaceRadialPaint(SVGProperty<SVGPaint>& paint, const SVGIDIndex& ids) {
    if (!paint.value || paint.value->kind != SVGPaint::Reference) {
        return false;
    }
    const SVGIRI* iri = std::get_if<SVGIRI>(&paint.value->value);
    if (!iri || iri->kind != SVGIRI::Fragment) {
        return false;
    }
    const SVGGradient* gradient = findGradient(ids, iri->text);
    if (!gradient || gradient->getType() != SVGElement::Type::RadialGradient) {
        return false;
    }
    const std::optional<SVGColor> color = gradient->averageColor();
    paint.value = color ? SVGPaint{SVGPaint::Color, *color} : SVGPaint{};
    return true;
}

// Replaces the radial paints of `element` and of every element below it (each holds its
// resolved paints, inherited ones included); returns how many shapes changed.
size_t replaceRadialPaintsInTree(SVGElement& element, const SVGIDIndex& ids) {
    const bool fill = replaceRadialPaint(element.style.fill, ids);
    const bool stroke = replaceRadialPaint(element.style.stroke, ids);
    size_t shapes = (fill || stroke) && dynamic_cast<const SVGGraphics*>(&element) ? 1 : 0;
    if (const SVGElementChildren* children = element.getChildList()) {
        for (const std::shared_ptr<SVGElement>& child : children->list()) {
            shapes += replaceRadialPaintsInTree(*child, ids);
        }
    }
    return shapes;
}

}  // namespace

bool GradientReferences::onAppendElement(const std::shared_ptr<SVGElement>& element) {
    if (!isGradient(element->getType())) {
        return false;
    }
    auto gradient = std::static_pointer_cast<SVGGradient>(element);
    if (!gradient->reference.empty()) {
        referring_.push_back(gradient);
    }
    if (gradient->getType() != SVGElement::Type::RadialGradient) {
        return false;
    }
    radials_.push_back(std::move(gradient));
    return true;
}

void GradientReferences::finishDocument(SVGElement* root, const SVGIDIndex& ids, ConversionLosses& losses) {
    resolveReferences(ids, losses);
    replaceRadialPaints(root, ids, losses);
    clear();
}

void GradientReferences::clear() {
    referring_.clear();
    radials_.clear();
}

void GradientReferences::resolveReferences(const SVGIDIndex& ids, ConversionLosses& losses) const {
    size_t cycles = 0;
    for (const std::shared_ptr<SVGGradient>& gradient : referring_) {
        uint8_t wanted = SVGGradient::kAllGiven & ~gradient->given;
        // Chains are short: a list beats a set.
        std::vector<const SVGGradient*> seen{gradient.get()};
        for (const SVGGradient* source = findGradient(ids, gradient->reference); source;
             source = findGradient(ids, source->reference)) {
            if (std::find(seen.begin(), seen.end(), source) != seen.end()) {
                ++cycles;
                break;
            }
            seen.push_back(source);
            wanted &= ~gradient->borrowFrom(*source, wanted);
        }
    }
    if (cycles > 0) {
        losses.add("gradient reference cycle", cycles);
    }
}

void GradientReferences::replaceRadialPaints(SVGElement* root, const SVGIDIndex& ids, ConversionLosses& losses) {
    if (radials_.empty()) {
        return;
    }
    const size_t shapes = root ? replaceRadialPaintsInTree(*root, ids) : 0;
    losses.add("<radialGradient>", radials_.size());
    if (shapes > 0) {
        losses.remark(
            "<radialGradient>",
            std::to_string(shapes) + (shapes == 1 ? " shape" : " shapes") + " drawn with a solid colour instead");
    }
    // The document keeps the id map but not these elements: their ids, and their stops', go.
    for (const std::shared_ptr<SVGGradient>& radial : radials_) {
        for (const std::shared_ptr<SVGElement>& stop : radial->stops.list()) {
            stop->dropFromTree();
        }
        radial->dropFromTree();
    }
}
