// The vector-drawable "path": path data, trim values, paint attributes, animated values, the
// outline it draws (trimmed as Android trims it), drawing and its package record.
#include "vector/xml_path.h"

#include <cmath>
#include <string_view>

#include "gfx/canvas.h"
#include "gfx/path_measure.h"
#include "package/svd_element.h"
#include "package/svd_package.h"
#include "svg/svg_fill_rule_slot.h"
#include "values/android_color.h"
#include "values/svg_element_attribute_table.h"
#include "values/svg_path_outline.h"
#include "vector/xml_float_attribute.h"

namespace {

// Row i is also animation key 15 + i and record value i.
constexpr XMLFloatAttribute<XMLPath> kTrims[] = {
    {"android:trimPathStart", &XMLPath::trimPathStart},
    {"android:trimPathEnd", &XMLPath::trimPathEnd},
    {"android:trimPathOffset", &XMLPath::trimPathOffset},
};

// Vector-drawable paint attributes and the presentation attributes they stand for. The two
// colours first try the Android hexadecimal forms, which carry their alpha in front.
struct PresentationAlias {
    std::string_view name;
    const char* presentationName;
    SVGProperty<SVGPaint> SVGStyleProperties::*androidColorPaint;  // null: the SVG reading only
};
constexpr PresentationAlias kAliases[] = {
    {"android:fillColor", "fill", &SVGStyleProperties::fill},
    {"android:strokeColor", "stroke", &SVGStyleProperties::stroke},
    {"android:strokeWidth", "stroke-width", nullptr},
    {"android:fillAlpha", "fill-opacity", nullptr},
    {"android:strokeAlpha", "stroke-opacity", nullptr},
    {"android:strokeLineCap", "stroke-linecap", nullptr},
    {"android:strokeLineJoin", "stroke-linejoin", nullptr},
    {"android:strokeMiterLimit", "stroke-miterlimit", nullptr},
};

// The part of `outline` that trim values keep, cut as Android cuts it: start and end move by the
// offset and wrap past 1 (a remainder keeps the sign of its value, as fmod gives it, and the
// distances are then clamped to the outline); when the end comes before the start, the part
// runs from the start to the end of the outline, then from its beginning to the end. Equal
// start and end keep nothing. Distances run over every contour together.
tavix::gfx::Path trimmedOutline(const tavix::gfx::Path& outline, float start, float end, float offset) {
    tavix::gfx::Path trimmed;
    if (start == end) {
        return trimmed;
    }
    const tavix::gfx::PathMeasure measure(outline);
    const double length = measure.getLength();
    const double from = length * std::fmod(start + offset, 1.0f);
    const double to = length * std::fmod(end + offset, 1.0f);
    if (from > to) {
        measure.appendSegment(from, length, trimmed);
        measure.appendSegment(0.0, to, trimmed);
    } else {
        measure.appendSegment(from, to, trimmed);
    }
    return trimmed;
}

}  // namespace

// The paint that "fill" set to "none" holds, set without reading the text.
XMLPath::XMLPath() : SVGElement(Type::VectorPath) { style.fill.setValue(SVGPaint{SVGPaint::None, SVGColor{}}); }

bool XMLPath::onSetAttribute(const char* name, const char* value) {
    static constexpr SVGAttributeHandler<XMLPath> kHandlers[] = {
        {"android:pathData", &XMLPath::handlePathData},
        {"android:fillType", &XMLPath::handleFillType},
    };
    // The path's own names first: none is an id or a presentation attribute, so the order changes
    // no result, and path data and paints skip the base attributes' lookups.
    if (dispatchAttribute(*this, kHandlers, name, value) || applyFloatAttribute(*this, kTrims, name, value)) {
        return true;
    }
    const PresentationAlias* alias = findNamedRow(kAliases, name);
    if (!alias) {
        return SVGElement::onSetAttribute(name, value);
    }
    if (alias->androidColorPaint) {
        if (std::optional<SVGColor> color = parseAndroidHexColor(value)) {
            (style.*alias->androidColorPaint).setValue(SVGPaint{SVGPaint::Color, *color});
            return true;
        }
    }
    return onSetAttribute(alias->presentationName, value);
}

void XMLPath::handlePathData(const char* value) {
    if (std::optional<std::vector<SVGPathCommand>> parsed =
            SVGAttributeParser(value).parse<std::vector<SVGPathCommand>>()) {
        commands = std::move(*parsed);
        pathChanged = false;
        outlineStale_ = true;
    }
}

// Vector drawables write the fill type in Android's words ("evenOdd", "nonZero"); the SVG words
// are read too. Anything else is what "fill-rule" makes of it.
void XMLPath::handleFillType(const char* value) {
    const std::string_view text(value);
    onSetAttribute("fill-rule", text == "evenOdd" ? "evenodd" : text == "nonZero" ? "nonzero" : value);
}

bool XMLPath::onSetAttribute(SVGAnimaKey key, SVGAnimaValue& value) {
    if (SVGElement::onSetAttribute(key, value)) {
        return true;
    }
    if (key == SVGAnimaKey::PathData) {
        if (const std::vector<SVGPathCommand>* path = std::get_if<std::vector<SVGPathCommand>>(&value)) {
            commands = *path;
            pathChanged = true;
            outlineStale_ = true;
        }
        return true;
    }
    float* trim = animatedFloat(*this, kTrims, SVGAnimaKey::TrimPathStart, key);
    if (!trim) {
        return false;
    }
    if (const float* number = std::get_if<float>(&value)) {
        *trim = *number;
        trimChanged = true;
    }
    return true;
}

std::optional<SVGAnimaValue> XMLPath::getAnimatedValue(SVGAnimaKey key) const {
    if (key == SVGAnimaKey::PathData) {
        return commands;
    }
    if (const float* trim = animatedFloat(*this, kTrims, SVGAnimaKey::TrimPathStart, key)) {
        return *trim;
    }
    return std::nullopt;
}

const std::shared_ptr<tavix::gfx::Path>& XMLPath::getPath() const {
    buildPaths();
    return trimming() ? trimmedPath_ : path_;
}

void XMLPath::buildPaths() const {
    const tavix::gfx::Path::FillRule rule = style.fillRule.value.value_or(tavix::gfx::Path::FillRule::NonZero);
    if (!path_ || outlineStale_) {
        path_ = std::make_shared<tavix::gfx::Path>(outlineOf(commands));
        outlineStale_ = false;
        trimmedPath_.reset();
    }
    path_->setFillRule(rule);
    if (!trimming()) {
        return;
    }
    const std::array<float, 3> trims{trimPathStart, trimPathEnd, trimPathOffset};
    if (!trimmedPath_ || trimmedFor_ != trims) {
        trimmedPath_ =
            std::make_shared<tavix::gfx::Path>(trimmedOutline(*path_, trimPathStart, trimPathEnd, trimPathOffset));
        trimmedFor_ = trims;
    }
    trimmedPath_->setFillRule(rule);
}

void XMLPath::onPrepareFill(SVGDrawContext& ctx) {
    ctx.addBoundingBox(onGetBounding(ctx));
    ctx.prepareFill(style);
}

void XMLPath::onPrepareStroke(SVGDrawContext& ctx) {
    ctx.addBoundingBox(onGetBounding(ctx));
    ctx.prepareStroke(style);
}

void XMLPath::onDraw(SVGDrawContext& ctx) {
    const tavix::gfx::Path& path = *getPath();
    const tavix::gfx::Style* fill = ctx.getFillPaint();
    if (fill && style.fillOpacity.value.value_or(0.0f) > 0.0f) {
        ctx.getCanvas()->drawPath(path, *fill);
    }
    const tavix::gfx::Style* stroke = ctx.getStrokePaint();
    if (stroke && style.strokeOpacity.value.value_or(0.0f) > 0.0f) {
        ctx.getCanvas()->drawPath(path, *stroke);
    }
}

constexpr auto XMLPath::recordLayout() {
    // The fill rule takes the second enumeration byte, which packages written before it was kept
    // hold as 0, "nonzero".
    return std::make_tuple(inEnums(0, &XMLPath::trimChanged),
                           inEnumsBy(1, &storedFillRule<XMLPath>, &restoreFillRule<XMLPath>),
                           inValuesByRows(0, kTrims),
                           inCommands(&XMLPath::commands, SlotTake::Move));
}

void XMLPath::onDump(SVDPackage* package) {
    storeRecord(recordLayout(), *this, appendRecord(package), recordHandOver());
    outlineStale_ = true;  // the record may have taken the commands over
}

void XMLPath::onSerialize(SVDElement& record) {
    loadRecord(recordLayout(), *this, record);
    outlineStale_ = true;
}
