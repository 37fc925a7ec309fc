// What a document loses on its way into a package: elements, ignored properties, paints leading
// nowhere and unreadable vector values, and the subtrees "display: none" leaves out.
#include "loss_checks.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "svg/svg_element_children.h"
#include "values/android_color.h"
#include "values/svg_attribute_parser.h"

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
constexpr size_t kDashArray = 0;  // its row: "none" is not the only value that draws no dashes

// SVG elements the tree does not create that lose nothing: metadata, which draws nothing in any
// renderer; style sheets, whose rules are applied while the elements are built; symbols, which
// draw only through a "use", expanded into a copy of them before the tree is built.
constexpr std::string_view kMetadata[] = {"title", "desc", "metadata", "style", "symbol"};

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && SVGAttributeParser::isWhiteSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && SVGAttributeParser::isWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// A dash array draws dashes only with a length above 0 and none below: all zeros, or a negative
// length, leave the line solid.
bool drawsDashes(std::string_view value) {
    const std::string text(value);
    bool dashed = false;
    for (const char* cursor = text.c_str(); *cursor != '\0';) {
        float length = 0.0f;
        if (!SVGAttributeParser::isNumberStart(*cursor) || !SVGAttributeParser::readNumber(cursor, length)) {
            ++cursor;  // separators, units
            continue;
        }
        if (length < 0.0f) {
            return false;
        }
        dashed = dashed || length > 0.0f;
    }
    return dashed;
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

// The same rule as drawing's: "currentColor" paints the "color" property, a reference to a
// linear gradient paints it, anything else paints nothing.
bool paints(const SVGIRI& iri, const SVGIDIndex& ids) {
    if (iri.kind == SVGIRI::Other) {
        return iri.text == "currentColor";
    }
    const SVGElement* server = ids.find(iri.text.c_str());
    return server && server->getType() == Type::LinearGradient;
}

// Paints of one kind that paint nothing: how many, and the distinct texts they name.
struct LostPaints {
    explicit LostPaints(std::string_view kind) : kind(kind) {}

    std::string_view kind;
    size_t count = 0;
    std::vector<std::string> names;

    void add(std::string name) {
        ++count;
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(std::move(name));
        }
    }
    // Most names a warning shows; the count covers the rest.
    static constexpr size_t kShown = 3;
    void report(ConversionLosses& losses) const {
        if (count == 0) {
            return;
        }
        losses.add(kind, count);
        std::string shown;
        for (size_t i = 0; i < names.size() && i < kShown; ++i) {
            shown += (i > 0 ? ", " : "") + names[i];
        }
        losses.remark(kind, names.size() > kShown ? shown + ", ..." : shown);
    }
};

// Path data holds command letters, numbers (digits, signs, points, exponents) and separators
// only. The reader passes over anything else, and what follows an incomplete command, keeping
// what came before; stray characters are what a cheap look finds of that.
bool holdsOnlyPathCharacters(const char* value) {
    static const std::array<bool, 256> kAllowed = [] {
        std::array<bool, 256> allowed{};
        for (const unsigned char c : std::string_view("MmLlHhVvCcSsQqTtAaZz0123456789+-.eE, \t\n\r\f\v")) {
            allowed[c] = true;
        }
        return allowed;
    }();
    for (const char* c = value; *c != '\0'; ++c) {
        if (!kAllowed[static_cast<unsigned char>(*c)]) {
            return false;
        }
    }
    return true;
}

// Whether an SVG attribute may be one checkSVGProperty looks at: they all start with one of these
// letters and have more than one. Nearly every other attribute ("d" among them, whose path data
// can be long) is passed over after this look.
bool mayBeChecked(const char* name) {
    switch (name[0]) {
    case 'c':
    case 'd':
    case 'f':
    case 'm':
    case 's':
        return name[1] != '\0';
    default:
        return false;
    }
}

// The fills and strokes of the shapes under `element` that paint nothing: references that name no
// paint server of the document ("url(#id)"), and other text the paint read as (a colour name
// the model does not know, a reference to another file).
void collectLostPaints(const SVGElement& element, const SVGIDIndex& ids, LostPaints& references, LostPaints& others) {
    if (isShape(element.getType())) {
        for (const SVGProperty<SVGPaint>* paint : {&element.style.fill, &element.style.stroke}) {
            const SVGIRI* iri = paint->value && paint->value->kind == SVGPaint::Reference
                                    ? std::get_if<SVGIRI>(&paint->value->value)
                                    : nullptr;
            if (!iri || paints(*iri, ids)) {
                continue;
            }
            if (iri->kind == SVGIRI::Fragment) {
                references.add("url(#" + iri->text + ")");
            } else {
                others.add(iri->text);
            }
        }
    }
    if (const SVGElementChildren* children = element.getChildList()) {
        for (const std::shared_ptr<SVGElement>& child : children->list()) {
            collectLostPaints(*child, ids, references, others);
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
        if (mayBeChecked(name)) {
            checkSVGProperty(name, value);
        }
    } else if (pending_->getType() == Type::VectorPath) {
        checkVectorAttribute(name, value);
    }
}

void LossChecks::checkSVGProperty(std::string_view name, std::string_view value) {
    if (name == "style") {
        // Declarations hold no ";": the value is a terminated copy's view, read in place.
        const std::string text(value);
        SVGAttributeParser(text.c_str()).forEachDeclaration([this](std::string_view declared, std::string_view set) {
            if (declared != "style") {
                checkSVGProperty(declared, set);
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
            const bool ignored = i == kDashArray ? drawsDashes(value) : trimmed(value) != "none";
            ignored_ = ignored ? ignored_ | bit : ignored_ & ~bit;
            return;
        }
    }
}

void LossChecks::checkVectorAttribute(const char* name, const char* value) {
    const bool pathData = std::strcmp(name, "android:pathData") == 0;
    if (!pathData && std::strcmp(name, "android:fillColor") != 0 && std::strcmp(name, "android:strokeColor") != 0) {
        return;
    }
    // A resource ("@color/...", "@string/...") or theme ("?attr/...") value: the package holds
    // none, and the path loses the paint or outline it names.
    const char first = *trimmed(value).data();
    if (first == '@' || first == '?') {
        countValue("unresolved resource value", value);
    } else if (pathData ? !holdsOnlyPathCharacters(value) : !readsAsVectorPaint(value)) {
        countValue("unreadable " + std::string(name), pathData ? std::string_view() : value);
    }
}

void LossChecks::countValue(std::string_view kind, std::string_view value) {
    // The first value met shows what was meant (path data would be too long to show).
    const bool first = !losses_->has(kind);
    losses_->add(kind);
    if (first && !value.empty()) {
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
    LostPaints references("paint leading nowhere");
    LostPaints others("unknown paint");
    collectLostPaints(*root, ids, references, others);
    references.report(*losses_);
    others.report(*losses_);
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
