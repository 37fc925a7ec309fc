// Fuzz target: one attribute text through every attribute value parser and, under a name
// picked by the first byte, through the presentation attribute table.
#include <cstddef>
#include <cstdint>
#include <string>

#include "values/svg_attribute_parser.h"
#include "values/svg_style_properties.h"

namespace {

// Builds a fresh parser over the text and asks it for one type; the result is dropped, so only the
// parse itself is exercised.
template <typename T>
void parseOnce(const std::string& text) {
    SVGAttributeParser(text.c_str()).parse<T>();
}

// The first input byte modulo these 14 entries picks the name: a byte of 15 gives 15 % 14 = 1,
// "fill-rule".
const char* const kNames[] = {"color",
                              "fill-rule",
                              "fill",
                              "fill-opacity",
                              "stroke",
                              "stroke-linecap",
                              "stroke-linejoin",
                              "stroke-miterlimit",
                              "stroke-opacity",
                              "stroke-width",
                              "style",
                              "opacity",
                              "stop-color",
                              "stop-opacity"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An empty input has no byte to pick a name from.
    if (size == 0) return 0;
    const char* name = kNames[data[0] % (sizeof(kNames) / sizeof(kNames[0]))];
    // The parsers read NUL-terminated texts; an embedded NUL just ends the text early.
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    // Every type gets its own parser over the same text, so no parse starts where an earlier one
    // stopped.
    parseOnce<int>(text);
    parseOnce<float>(text);
    parseOnce<SVGLength>(text);
    parseOnce<SVGColor>(text);
    parseOnce<SVGIRI>(text);
    parseOnce<SVGPaint>(text);
    parseOnce<tavix::gfx::Path::FillRule>(text);
    parseOnce<tavix::gfx::Style::StrokeCap>(text);
    parseOnce<tavix::gfx::Style::StrokeJoin>(text);
    parseOnce<tavix::gfx::Gradient::WrapMode>(text);
    parseOnce<SVGValueType>(text);
    parseOnce<SVGAnimaRepeatMode>(text);
    parseOnce<SVGAnimaOrder>(text);
    parseOnce<std::vector<float>>(text);
    parseOnce<std::vector<tavix::gfx::Point<float>>>(text);
    parseOnce<std::vector<SVGAttribute>>(text);

    // The same text, under the picked name, goes through the presentation attribute table as well.
    SVGStyleProperties properties(false);
    properties.fromPresentationAttribute(name, text.c_str());
    return 0;
}
