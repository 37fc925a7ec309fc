// Style sheets read out of a document's text, and their rules matched against the open elements
// and ranked as CSS ranks them.
#include "style_sheet_cascade.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace {

constexpr std::string_view kSpaces = " \t\n\r";

bool isSpace(char c) { return kSpaces.find(c) != std::string_view::npos; }

// The end of the tag whose "<" is at `at`: its ">" outside quoted values; npos when unclosed.
size_t findTagEnd(std::string_view document, size_t at) {
    // The quote that opened the current value, 0 outside values; a '"' inside a '...' value does
    // not close it, so in <a t='">'> the tag ends at the last '>'.
    char quote = 0;
    for (size_t i = at; i < document.size(); ++i) {
        const char c = document[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return std::string_view::npos;
}

// Appends the character a named reference at `at` (its "&") stands for and returns the position
// after it; any other reference is kept as written (the XML reader decodes none either).
size_t appendReference(std::string_view document, size_t at, std::string& text) {
    static constexpr struct {
        std::string_view name;
        char character;
    } kNamed[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
    for (const auto& named : kNamed) {
        // Decodes one level only: "&amp;lt;" gives "&" and leaves "lt;" as text, and a numeric
        // "&#60;" is copied as written.
        if (document.compare(at, named.name.size(), named.name) == 0) {
            text += named.character;
            return at + named.name.size();
        }
    }
    text += '&';
    return at + 1;
}

// The text of the element whose content starts at `at`, up to its end tag, which `at` is left
// on: CDATA sections as they stand, comments and nested tags left out, references decoded.
std::string readElementText(std::string_view document, size_t& at) {
    std::string text;
    while (at < document.size()) {
        const char c = document[at];
        if (c == '&') {
            at = appendReference(document, at, text);
        } else if (c != '<') {
            text += c;
            ++at;
        } else if (document.compare(at, 9, "<![CDATA[") == 0) {
            const size_t end = document.find("]]>", at + 9);
            // Unterminated, the section runs to the end of the text; otherwise "<![CDATA[a]]>" at
            // 0 has end 10 and gives the 1 character "a".
            text += document.substr(at + 9, end == std::string_view::npos ? end : end - at - 9);
            at = end == std::string_view::npos ? document.size() : end + 3;
        } else if (document.compare(at, 4, "<!--") == 0) {
            const size_t end = document.find("-->", at + 4);
            at = end == std::string_view::npos ? document.size() : end + 3;
        } else if (document.compare(at, 2, "</") == 0) {
            break;
        } else {
            // Any other markup is dropped up to its closing '>', and an unclosed one ends the
            // text.
            const size_t end = findTagEnd(document, at);
            at = end == std::string_view::npos ? document.size() : end + 1;
        }
    }
    return text;
}

// Whether the space-separated `list` holds `name`.
bool listHolds(std::string_view list, std::string_view name) {
    size_t at = 0;
    while (at < list.size()) {
        while (at < list.size() && isSpace(list[at]))
            ++at;
        size_t end = at;
        while (end < list.size() && !isSpace(list[end]))
            ++end;
        // Whole tokens only: "ab" is not held by "abc", while " a  b " holds "b".
        if (list.substr(at, end - at) == name) return true;
        at = end;
    }
    return false;
}

}  // namespace

void StyleSheetCascade::load(std::string_view document, ConversionLosses& losses) {
    // Comments and CDATA sections outside a sheet can hide a "<style" that is none.
    size_t at = 0;
    while ((at = document.find('<', at)) != std::string_view::npos) {
        if (document.compare(at, 4, "<!--") == 0 || document.compare(at, 9, "<![CDATA[") == 0) {
            // The third character tells them apart: "-" in "<!--", "[" in "<![CDATA[".
            const bool comment = document[at + 1] == '!' && document[at + 2] == '-';
            const size_t end = document.find(comment ? "-->" : "]]>", at);
            // An unclosed comment or section, like an unclosed tag below, ends the scan: nothing
            // after it is read.
            if (end == std::string_view::npos) break;
            at = end + 3;
            continue;
        }
        const size_t tagEnd = findTagEnd(document, at);
        if (tagEnd == std::string_view::npos) break;
        // The name must end after "style", so "<styles>" or "<style-x>" is no sheet, and the bound
        // check keeps the index in range; "</style>" never matches, its second character being
        // "/".
        const bool style = document.compare(at, 6, "<style") == 0 && at + 6 < document.size() &&
                           (isSpace(document[at + 6]) || document[at + 6] == '>' || document[at + 6] == '/');
        at = tagEnd + 1;
        // A self-closing "<style/>" holds no text. readElementText leaves at on the end tag, so
        // the CSS is never scanned for tags and a "<" in it misleads nothing.
        if (style && document[tagEnd - 1] != '/') {
            sheet_.read(readElementText(document, at), losses);
        }
    }
    // The rules of every sheet, read in document order into the one sheet_, are indexed once,
    // after all are read.
    indexRules();
}

void StyleSheetCascade::indexRules() {
    const std::vector<StyleSheet::Rule>& rules = sheet_.rules();
    for (uint32_t i = 0; i < rules.size(); ++i) {
        const StyleSheet::Compound& last = rules[i].selector.compounds.back();
        // One file per rule, under what its last compound asks first: "path#a.b" goes under id "a"
        // only, since an element without that id can never match it; a class rule goes under its
        // first class, which any element it selects holds.
        if (!last.id.empty()) {
            byId_[last.id].push_back(i);
        } else if (!last.classes.empty()) {
            byClass_[last.classes.front()].push_back(i);
        } else if (!last.type.empty()) {
            byType_[last.type].push_back(i);
        } else {
            // No id, class or type: offered to every element.
            anyElement_.push_back(i);
        }
    }
}

void StyleSheetCascade::clear() {
    // Every document clears the cascade; the events that fill it come only while it is active.
    if (!active()) return;
    sheet_.clear();
    byId_.clear();
    byClass_.clear();
    byType_.clear();
    anyElement_.clear();
    depth_ = 0;
    tagWaiting_ = false;
    heldStyle_ = nullptr;
}

void StyleSheetCascade::onStartElement(const char* name) {
    // The stack grows only past its deepest point so far; a reused entry gets its id and classes
    // cleared, else it would keep those of an earlier element.
    if (depth_ == open_.size()) open_.emplace_back();
    OpenElement& element = open_[depth_++];
    element.name = name;
    element.id.clear();
    element.classes.clear();
    tagWaiting_ = true;
    heldStyle_ = nullptr;
}

bool StyleSheetCascade::onAddAttribute(const char* name, const char* value) {
    // Outside a waiting start tag every attribute passes on.
    if (!tagWaiting_) return false;
    if (std::strcmp(name, "id") == 0) {
        // The id is noted but still passed on, unlike class and style.
        open_[depth_ - 1].id = value;
    } else if (std::strcmp(name, "class") == 0) {
        open_[depth_ - 1].classes = value;
        return true;
    } else if (std::strcmp(name, "style") == 0) {
        // Held as a pointer: the value's text must still be there when finishTag hands it back.
        heldStyle_ = value;
        return true;
    }
    return false;
}

const std::vector<XMLNode::Attribute>& StyleSheetCascade::finishTag() {
    finished_.clear();
    if (!tagWaiting_) return finished_;
    tagWaiting_ = false;
    winners_.clear();
    const OpenElement& element = open_[depth_ - 1];
    offerFiled(byId_, element.id);
    const std::string_view classes(element.classes);
    // Splits on white space, skipping empty pieces: "a  b" offers "a", then finds end equal to at
    // and skips, then offers "b".
    for (size_t at = 0; at < classes.size();) {
        const size_t end = std::min(classes.find_first_of(kSpaces, at), classes.size());
        if (end > at) offerFiled(byClass_, className_.assign(classes.substr(at, end - at)));
        at = end + 1;
    }
    offerFiled(byType_, element.name);
    for (uint32_t rule : anyElement_) {
        offer(rule);
    }
    const auto handOver = [this](bool important) {
        for (const Winner& winner : winners_) {
            if (winner.important == important) {
                const StyleSheet::Declaration& declaration = sheet_.declaration(winner.declaration);
                finished_.push_back({declaration.name.c_str(), declaration.value.c_str()});
            }
        }
    };
    // Two passes over winners_ with the style attribute between them, so that in the order of
    // application it overrides the normal declarations and the important ones override it.
    handOver(false);
    if (heldStyle_) finished_.push_back({"style", heldStyle_});
    handOver(true);
    heldStyle_ = nullptr;
    return finished_;
}

void StyleSheetCascade::onEndElement() {
    if (depth_ > 0) --depth_;
    tagWaiting_ = false;
}

void StyleSheetCascade::offerFiled(const std::unordered_map<std::string, RuleList>& index, const std::string& key) {
    // No rules filed, or an element without an id or class, needs no lookup.
    if (index.empty() || key.empty()) return;
    const auto filed = index.find(key);
    if (filed == index.end()) return;
    for (uint32_t rule : filed->second) {
        offer(rule);
    }
}

void StyleSheetCascade::offer(uint32_t index) {
    const StyleSheet::Rule& rule = sheet_.rules()[index];
    if (!selects(rule.selector)) return;
    // A rule's declarations are numbered consecutively from firstDeclaration.
    for (uint32_t number = rule.firstDeclaration; number < rule.firstDeclaration + rule.declarationCount; ++number) {
        const StyleSheet::Declaration& declaration = sheet_.declaration(number);
        const Winner candidate{number, declaration.important, rule.selector.specificity};
        // winners_ holds one entry per property name, found by a linear search.
        const auto held = std::find_if(winners_.begin(), winners_.end(), [&](const Winner& winner) {
            return sheet_.declaration(winner.declaration).name == declaration.name;
        });
        if (held == winners_.end()) {
            winners_.push_back(candidate);
        } else if (std::tie(candidate.important, candidate.specificity, candidate.declaration) >
                   std::tie(held->important, held->specificity, held->declaration)) {
            *held = candidate;
        }
    }
}

bool StyleSheetCascade::selects(const StyleSheet::Selector& selector) {
    const auto compoundSelects = [](const StyleSheet::Compound& compound, const OpenElement& element) {
        if (!compound.type.empty() && compound.type != element.name) return false;
        if (!compound.id.empty() && compound.id != element.id) return false;
        for (const std::string& name : compound.classes) {
            if (!listHolds(element.classes, name)) return false;
        }
        return true;
    };
    const size_t last = selector.compounds.size() - 1;
    // The last compound must select the innermost element itself, which rejects most selectors
    // before any pass over the ancestors.
    if (depth_ == 0 || !compoundSelects(selector.compounds[last], open_[depth_ - 1])) return false;
    if (last == 0) return true;
    // Root to element: reachable_[j] says whether compounds 0..k select open element j with
    // ancestors joined as their combinators ask. One pass per compound, so that no selector
    // costs more than its compounds times the depth.
    reachable_.assign(depth_, 0);
    for (size_t j = 0; j < depth_; ++j) {
        reachable_[j] = compoundSelects(selector.compounds[0], open_[j]);
    }
    for (size_t k = 1; k <= last; ++k) {
        const bool child = selector.combinators[k - 1] == StyleSheet::Combinator::Child;
        nextReachable_.assign(depth_, 0);
        bool before = false;  // reachable_ holds a match above j
        for (size_t j = 0; j < depth_; ++j) {
            // A child combinator needs compound k-1 on the direct parent j-1; a descendant one
            // needs it on any element above j, which before tracks, updated only after use so that
            // j itself does not count. With "g > path" and open [vector, g, path], the first pass
            // gives [0,1,0] and the second [0,0,1].
            const bool joined = child ? j > 0 && reachable_[j - 1] != 0 : before;
            nextReachable_[j] = joined && compoundSelects(selector.compounds[k], open_[j]);
            before = before || reachable_[j] != 0;
        }
        reachable_.swap(nextReachable_);
    }
    return reachable_[depth_ - 1] != 0;
}
