// StyleSheet: the rules of a document's CSS style sheets that the model can apply: their
// selectors (type, class, id, universal, compounds, descendant and child combinators), their
// specificity and order, and their presentation declarations.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "values/conversion_losses.h"

class StyleSheet {
public:
    // What a rule asks of one element: every part it names (an empty type or id asks nothing).
    struct Compound {
        std::string type;  // empty for "*" or when the compound names no type
        std::string id;
        std::vector<std::string> classes;
    };
    // How a compound relates to the compound on its right.
    enum class Combinator : uint8_t { Descendant, Child };
    struct Selector {
        std::vector<Compound> compounds;  // left to right; the last one is the element styled
        // combinators[i] joins compounds[i] and compounds[i + 1].
        std::vector<Combinator> combinators;
        // Ids, then classes, then types, each in its own 10 bits: larger means more specific.
        uint32_t specificity = 0;
    };
    struct Declaration {
        std::string name;   // lower case
        std::string value;  // without "!important"
        bool important = false;
    };
    // One selector of a rule with the rule's declarations; a selector list gives one Rule per
    // selector, all sharing the same declarations. Declarations are numbered in source order
    // over all sheets read, so that their numbers also rank them by order.
    struct Rule {
        Selector selector;
        uint32_t firstDeclaration = 0;
        uint32_t declarationCount = 0;
    };

    // Warning kinds a sheet can add to the document's losses.
    static constexpr std::string_view kUnsupportedSelector = "unsupported style-sheet selector";
    static constexpr std::string_view kAtRule = "style-sheet at-rule";

    // Appends the rules of one sheet's CSS text, after those of sheets read before. Selectors
    // this class cannot match and at-rules (but "@charset") are skipped, each counted in `losses`;
    // declarations of properties that are no presentation attribute are dropped silently, as in
    // a "style" attribute. A rule left with no selector or no declaration is not kept.
    void read(std::string_view text, ConversionLosses& losses);

    bool empty() const { return rules_.empty(); }
    void clear();
    const std::vector<Rule>& rules() const { return rules_; }
    const Declaration& declaration(uint32_t index) const { return declarations_[index]; }

    // Reads one selector; false when it uses anything this class cannot match (attribute
    // selectors, pseudo-classes, sibling combinators, namespaces, escapes) or is malformed.
    static bool parseSelector(std::string_view text, Selector& selector);

private:
    // Reads one rule's selector list and block; `losses` counts its skipped selectors.
    void readRule(std::string_view selectors, std::string_view block, ConversionLosses& losses);
    // Appends the block's presentation declarations; returns how many.
    uint32_t readDeclarations(std::string_view block);

    std::vector<Rule> rules_;
    std::vector<Declaration> declarations_;
};
