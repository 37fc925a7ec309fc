// Reading CSS text into style-sheet rules: comments, at-rules, rule blocks, selectors and their
// specificity, declarations and "!important".
#include "values/style_sheet.h"

#include <algorithm>

#include "values/svg_attribute_parser.h"
#include "values/svg_style_properties.h"

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

size_t skipSpace(std::string_view text, size_t at) {
    while (at < text.size() && isSpace(text[at]))
        ++at;
    return at;
}

std::string_view trim(std::string_view text) {
    const size_t begin = skipSpace(text, 0);
    size_t end = text.size();
    while (end > begin && isSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// CSS text without its comments; an unclosed comment runs to the end.
std::string withoutComments(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    char quote = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote == 0 && c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const size_t end = text.find("*/", i + 2);
            if (end == std::string_view::npos) break;
            i = end + 1;
            kept += ' ';  // a comment separates what it stands between
            continue;
        }
        if (quote != 0 && c == '\\' && i + 1 < text.size()) {
            kept += c;
            kept += text[++i];
            continue;
        }
        if (c == '"' || c == '\'') quote = quote == 0 ? c : (quote == c ? 0 : quote);
        kept += c;
    }
    return kept;
}

// The first of `stops` at or after `at` outside strings, parentheses, brackets and braces
// opened after `at`; the text's size when there is none. A "}" that closes nothing opened here
// counts as found when it is one of `stops`.
size_t findOutside(std::string_view text, size_t at, std::string_view stops) {
    int depth = 0;
    char quote = 0;
    for (size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == '\\') {
                ++i;
            } else if (c == quote) {
                quote = 0;
            }
        } else if (depth == 0 && stops.find(c) != std::string_view::npos) {
            return i;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            if (depth > 0) --depth;
        }
    }
    return text.size();
}

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// The CSS name at `at` (advanced past it); empty when none starts there. `identifier`: the name
// must not start with a digit or a hyphen and a digit (class and type names); ids take any.
std::string_view readName(std::string_view text, size_t& at, bool identifier) {
    const size_t begin = at;
    while (at < text.size() && isNameChar(text[at]))
        ++at;
    const std::string_view name = text.substr(begin, at - begin);
    if (identifier && !name.empty()) {
        const size_t first = name[0] == '-' && name.size() > 1 ? 1 : 0;
        if (name[first] >= '0' && name[first] <= '9') return {};
    }
    return name;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'A' && x <= 'Z' ? x - 'A' + 'a' : x) == y;
           });
}

// Takes a trailing "!important" off `value`; true when there was one.
bool takeImportant(std::string_view& value) {
    const size_t bang = value.rfind('!');
    if (bang == std::string_view::npos || !equalsIgnoringCase(trim(value.substr(bang + 1)), "important")) {
        return false;
    }
    value = trim(value.substr(0, bang));
    return true;
}

// Reads one compound at `at`; false when it holds nothing this reader can match.
bool readCompound(std::string_view text, size_t& at, StyleSheet::Compound& compound, uint32_t counts[3]) {
    bool named = false;
    if (at < text.size() && text[at] == '*') {
        ++at;
        named = true;
    } else {
        const std::string_view type = readName(text, at, true);
        if (!type.empty()) {
            compound.type = type;
            ++counts[2];
            named = true;
        }
    }
    while (at < text.size() && (text[at] == '.' || text[at] == '#')) {
        const bool isClass = text[at++] == '.';
        const std::string_view name = readName(text, at, isClass);
        if (name.empty()) return false;
        if (isClass) {
            compound.classes.emplace_back(name);
            ++counts[1];
        } else {
            // "#a#b" can match no element: an id is read only once.
            if (!compound.id.empty()) return false;
            compound.id = name;
            ++counts[0];
        }
        named = true;
    }
    return named;
}

uint32_t packSpecificity(const uint32_t counts[3]) {
    constexpr uint32_t kMax = 1023;
    return std::min(counts[0], kMax) << 20 | std::min(counts[1], kMax) << 10 | std::min(counts[2], kMax);
}

}  // namespace

void StyleSheet::clear() {
    rules_.clear();
    declarations_.clear();
}

void StyleSheet::read(std::string_view sheet, ConversionLosses& losses) {
    const std::string css = withoutComments(sheet);
    const std::string_view text(css);
    size_t at = 0;
    for (;;) {
        at = skipSpace(text, at);
        if (at >= text.size()) break;
        // The markers that hide a sheet from old HTML readers stand between rules.
        if (text.compare(at, 4, "<!--") == 0 || text.compare(at, 3, "-->") == 0) {
            at += text[at] == '<' ? 4 : 3;
            continue;
        }
        const size_t stop = findOutside(text, at, text[at] == '@' ? ";{" : "{");
        // A block runs to its "}", or to the end of the text when it is not closed.
        size_t end = stop;
        if (stop < text.size() && text[stop] == '{') end = findOutside(text, stop + 1, "}");
        if (text[at] == '@') {
            size_t nameAt = at + 1;
            if (readName(text, nameAt, false) != "charset") losses.add(kAtRule);
        } else if (stop < text.size()) {
            readRule(text.substr(at, stop - at), text.substr(stop + 1, end - stop - 1), losses);
        }
        at = end + 1;
    }
}

void StyleSheet::readRule(std::string_view selectors, std::string_view block, ConversionLosses& losses) {
    std::vector<Selector> kept;
    for (size_t at = 0; at <= selectors.size();) {
        const size_t comma = findOutside(selectors, at, ",");
        Selector selector;
        if (parseSelector(selectors.substr(at, comma - at), selector)) {
            kept.push_back(std::move(selector));
        } else {
            losses.add(kUnsupportedSelector);
        }
        at = comma + 1;
    }
    if (kept.empty()) return;
    const auto first = static_cast<uint32_t>(declarations_.size());
    const uint32_t count = readDeclarations(block);
    if (count == 0) return;
    for (Selector& selector : kept) {
        rules_.push_back({std::move(selector), first, count});
    }
}

uint32_t StyleSheet::readDeclarations(std::string_view block) {
    uint32_t count = 0;
    for (size_t at = 0; at < block.size();) {
        const size_t end = findOutside(block, at, ";");
        std::string_view name;
        std::string_view value;
        if (SVGAttributeParser::splitDeclaration(block.substr(at, end - at), name, value)) {
            std::string lowered(name);
            std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](char c) {
                return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            });
            const bool important = takeImportant(value);
            // "style" is an attribute, never a property.
            if (!value.empty() && lowered != "style" && SVGStyleProperties::isPresentationAttribute(lowered)) {
                declarations_.push_back({std::move(lowered), std::string(value), important});
                ++count;
            }
        }
        at = end + 1;
    }
    return count;
}

bool StyleSheet::parseSelector(std::string_view text, Selector& selector) {
    text = trim(text);
    if (text.empty()) return false;
    uint32_t counts[3] = {0, 0, 0};  // ids, classes, types
    size_t at = 0;
    for (;;) {
        Compound compound;
        if (!readCompound(text, at, compound, counts)) return false;
        selector.compounds.push_back(std::move(compound));
        const size_t next = skipSpace(text, at);
        if (next == text.size()) break;
        if (text[next] == '>') {
            selector.combinators.push_back(Combinator::Child);
            at = skipSpace(text, next + 1);
        } else if (next > at) {
            selector.combinators.push_back(Combinator::Descendant);
            at = next;
        } else {
            return false;  // an attribute selector, a pseudo-class, a sibling combinator...
        }
    }
    selector.specificity = packSpecificity(counts);
    return true;
}
