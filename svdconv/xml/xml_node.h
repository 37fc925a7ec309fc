// The node interface the XML builder hands its events to, and the attribute record it passes.
#pragma once

#include <cstddef>
#include <memory>

class XMLNode {
public:
    enum class Type : unsigned char {
        Element = 1,  // from a start tag
        Text = 2,     // text content between tags
    };

    // One attribute: both strings are NUL-terminated; the value is given without its quotes.
    struct Attribute {
        const char* name;
        const char* value;
    };

    virtual ~XMLNode() = default;

    // Receives all attributes of the node at once, in document order.
    virtual void onApplyAttributes(const Attribute* attributes, size_t count) = 0;
    // Receives a completed child.
    virtual void onAppendChild(std::shared_ptr<XMLNode> child) = 0;
};
