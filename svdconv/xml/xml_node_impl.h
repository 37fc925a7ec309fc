// XMLNodeImpl: the plain node the XML builder creates when no derived builder supplies its own.
#pragma once

#include <string>
#include <vector>

#include "xml/xml_node.h"

class XMLNodeImpl : public XMLNode {
public:
    // Keeps a copy of the first `length` bytes of `text`: the element name or the text content.
    XMLNodeImpl(Type type, const char* text, size_t length);

    void onApplyAttributes(const Attribute* attributes, size_t count) override;
    void onAppendChild(std::shared_ptr<XMLNode> child) override;

    Type getType() const { return type_; }
    const std::string& getName() const { return name_; }
    size_t getAttributeCount() const { return attributes_.size(); }
    // The node's own copies; valid as long as the node lives and no new attributes are applied.
    const Attribute* getAttributes() const { return attributes_.data(); }
    const std::vector<std::shared_ptr<XMLNode>>& getChildren() const { return children_; }

private:
    Type type_;
    std::string name_;
    // Every attribute string, NUL-terminated, back to back; attributes_ points into it.
    std::vector<char> attributeText_;
    std::vector<Attribute> attributes_;
    std::vector<std::shared_ptr<XMLNode>> children_;
};
