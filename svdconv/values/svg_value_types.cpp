// Keyword parses of the enumerations: the whole text must be one keyword, case-sensitive.
#include <string_view>

#include "values/svg_attribute_parser.h"
#include "values/svg_element_attribute_table.h"

namespace {

// One row of a keyword table: the text to match and the enumeration value it stands for.
template <typename T>
struct Keyword {
    std::string_view name;
    T value;
};

template <typename T, size_t N>
std::optional<T> parseKeyword(const char*& cursor, const Keyword<T> (&keywords)[N]) {
    // The table decides the result: a value is only ever one of the table's rows.
    const Keyword<T>* keyword = findNamedRow(keywords, cursor);
    // With no row found the cursor does not move and no value is returned, so the caller can try
    // another reading at the same place.
    if (!keyword) return std::nullopt;
    // Advancing by the keyword's length tells the caller how much text the keyword used.
    cursor += keyword->name.size();
    return keyword->value;
}

using tavix::gfx::Gradient;
using tavix::gfx::Path;
using tavix::gfx::Style;

constexpr Keyword<Path::FillRule> kFillRules[] = {
    {"nonzero", Path::FillRule::NonZero},
    {"evenodd", Path::FillRule::EvenOdd},
};
// "round" is a row here and in kStrokeJoins; each parse looks only in its own table, so the same
// word gives a cap or a join by the type asked for.
constexpr Keyword<Style::StrokeCap> kStrokeCaps[] = {
    {"butt", Style::StrokeCap::Butt},
    {"round", Style::StrokeCap::Round},
    {"square", Style::StrokeCap::Square},
};
constexpr Keyword<Style::StrokeJoin> kStrokeJoins[] = {
    {"miter", Style::StrokeJoin::Miter},
    {"round", Style::StrokeJoin::Round},
    {"bevel", Style::StrokeJoin::Bevel},
};
constexpr Keyword<Gradient::WrapMode> kWrapModes[] = {
    {"pad", Gradient::WrapMode::Pad},
    {"reflect", Gradient::WrapMode::Reflect},
    {"repeat", Gradient::WrapMode::Repeat},
};
// NotGiven has no row, so text never parses to it.
constexpr Keyword<SVGValueType> kValueTypes[] = {
    {"floatType", SVGValueType::FloatType},
    {"intType", SVGValueType::IntType},
    {"colorType", SVGValueType::ColorType},
    {"pathType", SVGValueType::PathType},
};
constexpr Keyword<SVGAnimaRepeatMode> kRepeatModes[] = {
    {"restart", SVGAnimaRepeatMode::Restart},
    {"reverse", SVGAnimaRepeatMode::Reverse},
};
constexpr Keyword<SVGAnimaOrder> kOrders[] = {
    {"together", SVGAnimaOrder::Together},
    {"sequentially", SVGAnimaOrder::Sequentially},
};

}  // namespace

// Each specialisation is chosen by the type asked for and differs only in the table it passes.
template <>
std::optional<Path::FillRule> SVGAttributeParser::parse() {
    return parseKeyword(cursor_, kFillRules);
}

template <>
std::optional<Style::StrokeCap> SVGAttributeParser::parse() {
    return parseKeyword(cursor_, kStrokeCaps);
}

template <>
std::optional<Style::StrokeJoin> SVGAttributeParser::parse() {
    return parseKeyword(cursor_, kStrokeJoins);
}

template <>
std::optional<Gradient::WrapMode> SVGAttributeParser::parse() {
    return parseKeyword(cursor_, kWrapModes);
}

template <>
std::optional<SVGValueType> SVGAttributeParser::parse() {
    return parseKeyword(cursor_, kValueTypes);
}

template <>
std::optional<SVGAnimaRepeatMode> SVGAttributeParser::parse() {
    return parseKeyword(cursor_, kRepeatModes);
}

template <>
std::optional<SVGAnimaOrder> SVGAttributeParser::parse() {
    return parseKeyword(cursor_, kOrders);
}
