// Fuzz target: the XML tokenizer and node builder, with and without refused elements.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "xml/xml_dom_builder.h"

namespace {

// Refuses elements whose name starts with 'x', so refused subtrees are exercised too.
class RefusingBuilder : public XMLDOMBuilder {
protected:
    std::shared_ptr<XMLNode> onCreateXMLNode(XMLNode::Type type, const char* text, size_t length) override {
        if (length > 0 && text[0] == 'x') {
            return nullptr;
        }
        return XMLDOMBuilder::onCreateXMLNode(type, text, length);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The tokenizer writes into its buffer and must stay within `size` characters; no NUL is
    // added, so reading past the input is caught.
    std::vector<char> text(data, data + size);
    XMLDOMBuilder builder;
    builder.build(text.data(), text.size());

    text.assign(data, data + size);
    RefusingBuilder refusing;
    refusing.build(text.data(), text.size());
    // The same builder again: nothing the first document left behind may disturb the second.
    text.assign(data, data + size);
    refusing.build(text.data(), text.size());
    return 0;
}
