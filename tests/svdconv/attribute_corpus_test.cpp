// Attribute values of the real documents in the corpus: every value goes through every value
// parser and the presentation attribute table without a crash, and known icon sets read as
// their authors wrote them.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "values/svg_attribute_parser.h"
#include "values/svg_style_properties.h"

namespace {

namespace fs = std::filesystem;

// One attribute as raw text: the name as written, including any prefix such as "android:", and the
// value between the quotes with no entity decoding.
struct ScannedAttribute {
    std::string name;
    std::string value;
};

// Characters that may belong to an attribute name, tested while walking backwards from '='. ':' is
// included so prefixed names keep their prefix.
bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == ':' || c == '_' || c == '.';
}

// A plain scan for name="value" and name='value'; good enough to collect attribute texts
// without an XML reader.
std::vector<ScannedAttribute> scanAttributes(const std::string& text) {
    std::vector<ScannedAttribute> attributes;
    // After each match, `equals` jumps to the closing quote. An '=' inside a value, as in style
    // text or a URL query, is therefore never taken for a new attribute.
    for (size_t equals = text.find('='); equals != std::string::npos; equals = text.find('=', equals + 1)) {
        size_t quote = equals + 1;
        while (quote < text.size() && SVGAttributeParser::isWhiteSpace(text[quote]))
            ++quote;
        // An '=' that is not followed, after white space, by a quote is not an attribute, for
        // example one in text content, so it is skipped.
        if (quote >= text.size() || (text[quote] != '"' && text[quote] != '\'')) continue;
        // The value ends at the next copy of the opening quote character, so a ' inside a "..."
        // value does not close it.
        const size_t close = text.find(text[quote], quote + 1);
        // With no closing quote the scan gives up on the rest of the text, not just on this '='.
        if (close == std::string::npos) break;
        // The name is found by walking back from '=', first over white space and then over name
        // characters. For example, `<a b = "c=d">` yields name "b" and value "c=d".
        size_t nameEnd = equals;
        while (nameEnd > 0 && SVGAttributeParser::isWhiteSpace(text[nameEnd - 1]))
            --nameEnd;
        size_t nameBegin = nameEnd;
        while (nameBegin > 0 && isNameChar(text[nameBegin - 1]))
            --nameBegin;
        // An '=' with nothing name-like before it records nothing, but the loop still jumps past
        // its quoted text.
        if (nameBegin != nameEnd) {
            attributes.push_back(
                {text.substr(nameBegin, nameEnd - nameBegin), text.substr(quote + 1, close - quote - 1)});
        }
        equals = close;
    }
    return attributes;
}

std::string readFile(const fs::path& path) {
    // Binary mode keeps the bytes exactly as stored, with no line-end translation.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Calls `visit` with the text of every document below CORPUS_DIR/<folder> with the extension.
void forEachDocument(const char* folder,
                     const char* extension,
                     const std::function<void(const fs::path&, const std::string&)>& visit) {
    // CORPUS_DIR comes from the build. A missing folder visits nothing, so the count thresholds in
    // the tests are what catch an empty scan.
    const fs::path root = fs::path(CORPUS_DIR) / folder;
    if (!fs::is_directory(root)) return;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        // The extension must match exactly, so for example ".SVG" files are not visited.
        if (entry.is_regular_file() && entry.path().extension() == extension)
            visit(entry.path(), readFile(entry.path()));
    }
}

template <typename T>
void parseAll(const std::string& value) {
    // The parser reads straight from `value`'s buffer, which is why the end check compares against
    // that same buffer.
    SVGAttributeParser parser(value.c_str());
    parser.parse<T>();
    // A parse never leaves the text.
    EXPECT_LE(parser.cursor(), value.c_str() + value.size());
}

TEST(AttributeCorpus, EveryValueParsesWithEveryParser) {
    if (!fs::is_directory(CORPUS_DIR)) GTEST_SKIP() << "corpus not found at " << CORPUS_DIR;
    size_t attributes = 0;
    size_t presentation = 0;
    const auto visit = [&](const fs::path& path, const std::string& text) {
        SCOPED_TRACE(path.string());
        // One property set per document, so values taken from earlier attributes of the same file
        // stay set while later ones are offered.
        SVGStyleProperties properties(false);
        // Every value goes through every parser whatever its attribute name, so foreign syntax,
        // such as path data given to the colour parser, is exercised too.
        for (const ScannedAttribute& attribute : scanAttributes(text)) {
            ++attributes;
            const std::string& value = attribute.value;
            parseAll<int>(value);
            parseAll<float>(value);
            parseAll<SVGLength>(value);
            parseAll<SVGColor>(value);
            parseAll<SVGIRI>(value);
            parseAll<SVGPaint>(value);
            parseAll<tavix::gfx::Path::FillRule>(value);
            parseAll<tavix::gfx::Style::StrokeCap>(value);
            parseAll<tavix::gfx::Style::StrokeJoin>(value);
            parseAll<tavix::gfx::Gradient::WrapMode>(value);
            parseAll<SVGValueType>(value);
            parseAll<SVGAnimaRepeatMode>(value);
            parseAll<SVGAnimaOrder>(value);
            parseAll<std::vector<float>>(value);
            parseAll<std::vector<tavix::gfx::Point<float>>>(value);
            parseAll<std::vector<SVGAttribute>>(value);
            // Only the attributes that the presentation table accepts are counted.
            if (properties.fromPresentationAttribute(attribute.name.c_str(), value.c_str())) ++presentation;
        }
    };
    // Vector-drawable and animated-vector documents are stored as ".xml", while SVG documents use
    // ".svg".
    forEachDocument("svg", ".svg", visit);
    forEachDocument("vd", ".xml", visit);
    forEachDocument("avd", ".xml", visit);
    // The lower bounds keep the test from passing when the scan finds almost nothing, for example
    // because of a wrong folder layout.
    EXPECT_GT(attributes, 10000u);
    EXPECT_GT(presentation, 1000u);
}

// The root element's attributes of a document, up to the end of its start tag.
std::vector<ScannedAttribute> rootAttributes(const std::string& text) {
    const size_t start = text.find("<svg");
    // This looks for the first '>' after "<svg", so the text passed on ends just before the root
    // start tag closes and holds only the root's attributes.
    const size_t end = text.find('>', start);
    if (start == std::string::npos || end == std::string::npos) return {};
    return scanAttributes(text.substr(start, end - start));
}

TEST(AttributeCorpus, FeatherIconsAreRoundStrokesOfWidthTwo) {
    if (!fs::is_directory(fs::path(CORPUS_DIR) / "svg" / "feather-icons"))
        GTEST_SKIP() << "feather icons not in the corpus";
    size_t icons = 0;
    forEachDocument("svg/feather-icons", ".svg", [&](const fs::path& path, const std::string& text) {
        SCOPED_TRACE(path.string());
        ++icons;
        // A fresh root property set per icon, so one icon's attributes never leak into the next.
        SVGStyleProperties root(true);
        std::optional<std::vector<float>> viewBox;
        for (const ScannedAttribute& attribute : rootAttributes(text)) {
            if (attribute.name == "viewBox")
                viewBox = SVGAttributeParser(attribute.value.c_str()).parse<std::vector<float>>();
            // Every root attribute is offered to the table, including viewBox; the table's return
            // value is ignored here.
            root.fromPresentationAttribute(attribute.name.c_str(), attribute.value.c_str());
        }
        EXPECT_EQ(viewBox, (std::vector<float>{0, 0, 24, 24}));
        EXPECT_EQ(root.fill.value->kind, SVGPaint::None);
        // "currentColor" is not a colour keyword the parser knows, so it stays a reference of the
        // Other kind, as in the paint parser tests.
        EXPECT_EQ(root.stroke.value, (SVGPaint{SVGPaint::Reference, SVGIRI{SVGIRI::Other, "currentColor"}}));
        // A unitless "2" reads as a plain Number length, not as Px.
        EXPECT_EQ(root.strokeWidth.value, (SVGLength{2.0f, SVGLength::Number}));
        EXPECT_EQ(root.strokeLineCap.value, tavix::gfx::Style::StrokeCap::Round);
        EXPECT_EQ(root.strokeLineJoin.value, tavix::gfx::Style::StrokeJoin::Round);
    });
    // This is an exact count, so adding or removing icons in the corpus folder changes the
    // expectation.
    EXPECT_EQ(icons, 287u);
}

}  // namespace
