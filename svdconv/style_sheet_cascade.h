// StyleSheetCascade: the style sheets of a document applied while the document is read: which
// rules select each element, and the declarations that win, placed between the element's
// presentation attributes and its "style" attribute.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "values/conversion_losses.h"
#include "values/style_sheet.h"
#include "xml/xml_node.h"

// Elements are built as the reader meets them and inherit their parent's style when they are
// attached, so the sheets must be read before the elements they style: load() reads them from
// the whole text first. The reader's events then keep a stack of the open elements' names,
// ids and classes, against which each selector is matched when a start tag's attributes are
// all known.
class StyleSheetCascade {
public:
    // Reads the CSS of every "style" element of an XML document's text (comments left out,
    // CDATA sections taken as they stand, the five named character references decoded). What
    // cannot be applied is counted in `losses`.
    void load(std::string_view document, ConversionLosses& losses);
    // True when a rule of the sheets read can select an element.
    bool active() const { return !sheet_.empty(); }
    void clear();

    // The reader's events, while active.
    void onStartElement(const char* name);
    // Notes the open element's id and classes; true for an attribute the caller must not pass
    // on now: "class", which only the cascade reads, and "style", which finishTag hands back.
    bool onAddAttribute(const char* name, const char* value);
    // Once the last start tag's attributes are all known (the next event of the reader, of any
    // kind): the attributes the element takes on top of its own, in the order to apply them:
    // the winning normal declarations of the sheets, the element's "style" attribute, then the
    // winning "!important" declarations. Empty when no start tag waits. Valid until the next
    // event; the texts live in the sheets and in the document being read.
    const std::vector<XMLNode::Attribute>& finishTag();
    void onEndElement();

private:
    struct OpenElement {
        std::string name;
        std::string id;
        std::string classes;  // the "class" attribute as written
    };
    // The winning declaration of one property so far, with what ranks it.
    struct Winner {
        uint32_t declaration;  // its number, which also ranks equals by source order
        bool important;
        uint32_t specificity;
    };
    using RuleList = std::vector<uint32_t>;  // rule numbers, ascending

    // Files the rules by what their last compound asks first: an id, else a class, else a type.
    void indexRules();
    // Offers the rules filed under `key` in `index` to the innermost open element.
    void offerFiled(const std::unordered_map<std::string, RuleList>& index, const std::string& key);
    // Offers the rule's declarations when it selects the innermost open element.
    void offer(uint32_t rule);
    bool selects(const StyleSheet::Selector& selector);

    StyleSheet sheet_;
    // Each rule once, so that an element meets only the rules that can select it: a sheet of
    // thousands of class rules costs an element its few classes' lookups.
    std::unordered_map<std::string, RuleList> byId_;
    std::unordered_map<std::string, RuleList> byClass_;
    std::unordered_map<std::string, RuleList> byType_;
    RuleList anyElement_;
    std::string className_;          // finishTag(): one class of the element, as a key
    std::vector<OpenElement> open_;  // entries beyond depth_ keep their storage for reuse
    size_t depth_ = 0;
    bool tagWaiting_ = false;          // a start tag's attributes are still arriving
    const char* heldStyle_ = nullptr;  // the waiting element's "style" attribute
    std::vector<Winner> winners_;
    std::vector<XMLNode::Attribute> finished_;
    std::vector<char> reachable_;  // selects(): per open element, whether the compounds so far select it
    std::vector<char> nextReachable_;
};
