// The default XML node: a copy of its name or text, its attributes and its children.
#include "xml/xml_node_impl.h"

#include <cstring>

XMLNodeImpl::XMLNodeImpl(Type type, const char* text, size_t length) : type_(type), name_(text, length) {}

void XMLNodeImpl::onApplyAttributes(const Attribute* attributes, size_t count) {
    size_t total = 0;
    for (size_t i = 0; i < count; ++i) {
        total += strlen(attributes[i].name) + strlen(attributes[i].value) + 2;
    }
    // One block for all strings, sized up front so the pointers handed out stay valid.
    attributeText_.assign(total, '\0');
    attributes_.resize(count);
    char* out = attributeText_.data();
    auto copy = [&out](const char* text) {
        const size_t size = strlen(text) + 1;
        memcpy(out, text, size);
        const char* copied = out;
        out += size;
        return copied;
    };
    for (size_t i = 0; i < count; ++i) {
        attributes_[i].name = copy(attributes[i].name);
        attributes_[i].value = copy(attributes[i].value);
    }
}

void XMLNodeImpl::onAppendChild(std::shared_ptr<XMLNode> child) { children_.push_back(std::move(child)); }
