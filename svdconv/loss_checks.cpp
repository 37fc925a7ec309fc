// What a document loses on its way into a package: elements, ignored properties, paints leading
// nowhere and unreadable vector values, and the subtrees "display: none" leaves out.
#include "loss_checks.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "svg/svg_element_children.h"
#include "values/android_color.h"
#include "values/svg_attribute_parser.h"
#include "vector/xml_path.h"

namespace {

using Type = SVGElement::Type;

// Presentation properties the model accepts and ignores, though each changes the picture.
constexpr std::string_view kIgnored[] = {
    "stroke-dasharray",
    "clip-path",
    "mask",
    "filter",
    "marker",
    "marker-start",
    "marker-mid",
    "marker-end",
};
static_assert(std::size(kIgnored) <= 8, "one bit each in LossChecks::IgnoredSet");

// SVG elements that carry only metadata: they draw nothing in any renderer.
constexpr std::string_view kMetadata[] = {"title", "desc", "metadata"};

// Most references a paint warning names; the count covers the rest.
constexpr size_t kNamedReferences = 3;

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && SVGAttributeParser::isWhiteSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && SVGAttributeParser::isWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isShape(Type type) {
    switch (type) {
    case Type::Circle:
    case Type::Ellipse:
    case Type::Line:
    case Type::Path:
    case Type::Polygon:
    case Type::Polyline:
    case Type::Rect:
        return true;
    default:
        return false;
    }
}

// Elements that draw: "display: none" leaves them out. It does not apply to the others (defs,
// gradients, stops), which are never drawn themselves.
bool isDrawn(Type type) { return isShape(type) || type == Type::G || type == Type::SVG; }

// The vector path's colour attributes read a colour in either syntax, "none" or "inherit";
// anything else leaves the paint as it was.
bool readsAsVectorPaint(const char* value) {
    const std::string_view text = trimmed(value);
    return text == "none" || text == "inherit" || parseVectorColor(value);
}

// The reference a paint names, as the warning shows it.
std::string referenceText(const SVGIRI& iri) { return iri.kind == SVGIRI::Fragment ? "#" + iri.text : iri.text; }

// Paints of the shapes under `element` that name no paint server of the document, with the
// distinct references they name.
void collectPaintsLeadingNowhere(const SVGElement& element,
                                 const SVGIDIndex& ids,
                                 size_t& count,
                                 std::vector<std::string>& references) {
    if (isShape(element.getType())) {
        for (const SVGProperty<SVGPaint>* paint : {&element.style.fill, &element.style.stroke}) {
            if (!paint->value || paint->value->kind != SVGPaint::Reference) {
                continue;
            }
            const SVGIRI& iri = std::get<SVGIRI>(paint->value->value);
            const SVGElement* server = iri.kind == SVGIRI::Fragment ? ids.find(iri.text.c_str()) : nullptr;
            if (server && server->getType() == Type::LinearGradient) {
                continue;
            }
            ++count;
            std::string reference = referenceText(iri);
            if (std::find(references.begin(), references.end(), reference) == references.end()) {
                references.push_back(std::move(reference));
            }
        }
    }
    if (const SVGElementChildren* children = element.getChildList()) {
        for (const std::shared_ptr<SVGElement>& child : children->list()) {
            collectPaintsLeadingNowhere(*child, ids, count, references);
        }
    }
}

}  // namespace

void LossChecks::beginDocument(ConversionLosses* losses, bool svg) {
    losses_ = losses;
    svg_ = svg;
    pending_ = nullptr;
    hiddenLevel_ = -1;
}

void LossChecks::clear() {
    losses_ = nullptr;
    pending_ = nullptr;
}

void LossChecks::onElement(std::string_view name, const SVGElement* element, int level) {
    if (!losses_) {
        return;
    }
    settle(false);
    if (hiddenLevel_ >= 0) {
        if (level > hiddenLevel_) {
            return;
        }
        hiddenLevel_ = -1;
    }
    if (element) {
        pending_ = element;
        pendingLevel_ = level;
        ignored_ = 0;
        displayNone_ = false;
        pathData_ = false;
        return;
    }
    const bool foreign = name.find(':') != std::string_view::npos;
    if (foreign || (svg_ && std::find(std::begin(kMetadata), std::end(kMetadata), name) != std::end(kMetadata))) {
        return;
    }
    losses_->add("<" + std::string(name) + ">");
}

void LossChecks::onAttribute(const char* name, const char* value) {
    if (!pending_) {
        return;
    }
    if (svg_) {
        checkSVGAttribute(name, value);
    } else if (pending_->getType() == Type::VectorPath) {
        checkVectorAttribute(name, value);
    }
}

void LossChecks::checkSVGAttribute(std::string_view name, std::string_view value) {
    if (name == "style") {
        // Declarations hold no ";": the value is a terminated copy's view, read in place.
        const std::string text(value);
        SVGAttributeParser(text.c_str()).forEachDeclaration([this](std::string_view declared, std::string_view set) {
            if (declared != "style") {
                checkSVGAttribute(declared, set);
            }
        });
        return;
    }
    if (name == "display") {
        displayNone_ = trimmed(value) == "none";
        return;
    }
    for (size_t i = 0; i < std::size(kIgnored); ++i) {
        if (name == kIgnored[i]) {
            const IgnoredSet bit = static_cast<IgnoredSet>(1u << i);
            ignored_ = trimmed(value) == "none" ? ignored_ & ~bit : ignored_ | bit;
            return;
        }
    }
}

void LossChecks::checkVectorAttribute(std::string_view name, const char* value) {
    if (name == "android:pathData") {
        pathData_ = true;  // read by the path itself: settle looks at what it made of it
    } else if ((name == "android:fillColor" || name == "android:strokeColor") && !readsAsVectorPaint(value)) {
        const char first = *trimmed(value).data();
        if (first == '@' || first == '?') {
            unreadable("unresolved colour reference", value);
        } else {
            unreadable("unreadable " + std::string(name), value);
        }
    }
}

void LossChecks::unreadable(std::string_view kind, std::string_view value) {
    // The first value met shows what was meant.
    const bool first = !losses_->has(kind);
    losses_->add(kind);
    if (first) {
        losses_->remark(kind, std::string(trimmed(value)));
    }
}

bool LossChecks::settle(bool canLeaveOut) {
    const SVGElement* element = pending_;
    if (!element) {
        return false;
    }
    pending_ = nullptr;
    if (svg_ && canLeaveOut && displayNone_ && isDrawn(element->getType())) {
        hiddenLevel_ = pendingLevel_;
        return true;
    }
    for (size_t i = 0; i < std::size(kIgnored); ++i) {
        if (ignored_ & (1u << i)) {
            losses_->add(kIgnored[i]);
        }
    }
    // A path keeps its commands only from path data that reads.
    if (pathData_ && static_cast<const XMLPath*>(element)->pathChanged) {
        losses_->add("unreadable android:pathData");
    }
    return false;
}

void LossChecks::finishSVG(const SVGElement* root, const SVGIDIndex& ids) {
    if (!losses_) {
        return;
    }
    settle(false);
    if (!root) {
        return;
    }
    size_t count = 0;
    std::vector<std::string> references;
    collectPaintsLeadingNowhere(*root, ids, count, references);
    if (count == 0) {
        return;
    }
    constexpr std::string_view kKind = "paint leading nowhere";
    losses_->add(kKind, count);
    std::string named;
    for (size_t i = 0; i < references.size() && i < kNamedReferences; ++i) {
        named += (i > 0 ? ", " : "") + references[i];
    }
    if (references.size() > kNamedReferences) {
        named += ", ...";
    }
    losses_->remark(kKind, std::move(named));
}

void LossChecks::finishVector(size_t unfollowed) {
    if (!losses_) {
        return;
    }
    settle(false);
    if (unfollowed > 0) {
        losses_->add("unfollowed resource reference", unfollowed);
    }
}
