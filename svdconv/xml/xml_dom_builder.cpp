// The builder's bookkeeping: pending attributes, the open-node stack and refused subtrees.
#include "xml/xml_dom_builder.h"

#include <cstring>
#include <utility>

#include "xml/xml_node_impl.h"

bool XMLDOMBuilder::parser(const std::string& path) {
    // Dropping the stack, the pending node and the kept trees first means nodes that an earlier
    // truncated document left open never receive this document's children.
    reset();
    return XMLParser::parser(path);
}

bool XMLDOMBuilder::parser(char* text, size_t length) {
    reset();
    return XMLParser::parser(text, length);
}

std::shared_ptr<XMLNode> XMLDOMBuilder::build(const std::string& path) {
    // Set before parsing, so that flushAttributes records top-level nodes. takeDocument clears it
    // again.
    building_ = true;
    return takeDocument(parser(path));
}

std::shared_ptr<XMLNode> XMLDOMBuilder::build(char* text, size_t length) {
    building_ = true;
    return takeDocument(parser(text, length));
}

std::vector<std::shared_ptr<XMLNode>> XMLDOMBuilder::buildAll(char* text, size_t length) {
    building_ = true;
    // The parse result is ignored: whatever top-level trees were placed are returned even when
    // tokenizing fails.
    parser(text, length);
    building_ = false;
    document_.reset();
    return std::move(topLevel_);
}

std::shared_ptr<XMLNode> XMLDOMBuilder::takeDocument(bool parsed) {
    building_ = false;
    std::shared_ptr<XMLNode> document = std::move(document_);
    // On failure the builder still lets go of the tree, so it holds no tree after returning.
    document_.reset();
    topLevel_.clear();
    return parsed ? document : nullptr;
}

void XMLDOMBuilder::replay(const std::vector<std::shared_ptr<XMLNode>>& trees) {
    reset();
    for (const std::shared_ptr<XMLNode>& tree : trees) {
        replayNode(*tree);
    }
}

void XMLDOMBuilder::replayNode(const XMLNode& node) {
    // Every replayed node must be an XMLNodeImpl. A text node keeps its text as its name.
    const auto& plain = static_cast<const XMLNodeImpl&>(node);
    const std::string& name = plain.getName();
    if (plain.getType() == XMLNode::Type::Text) {
        onContent(name.c_str(), name.size());
        return;
    }
    onStartElement(name.c_str());
    const XMLNode::Attribute* attributes = plain.getAttributes();
    for (size_t i = 0; i < plain.getAttributeCount(); ++i) {
        onAddAttribute(attributes[i].name, attributes[i].value);
    }
    for (const std::shared_ptr<XMLNode>& child : plain.getChildren()) {
        replayNode(*child);
    }
    onEndElement(name.c_str());
}

void XMLDOMBuilder::reset() {
    stack_.clear();
    root_.reset();
    pending_ = false;
    skipping_ = false;
    attributes_.clear();
    current_.reset();
    depth_ = 0;
    exceededDepth_ = false;
    document_.reset();
    topLevel_.clear();
}

void XMLDOMBuilder::onStartElement(const char* name) { startXMLNode(name, strlen(name), XMLNode::Type::Element); }

void XMLDOMBuilder::onAddAttribute(const char* name, const char* value) { pushAttribute(name, value); }

void XMLDOMBuilder::onContent(const char* text, size_t length) {
    startXMLNode(text, length, XMLNode::Type::Text);
    endXMLNode();
}

void XMLDOMBuilder::onEndElement(const char*) { endXMLNode(); }

std::shared_ptr<XMLNode> XMLDOMBuilder::onCreateXMLNode(XMLNode::Type type, const char* text, size_t length) {
    return std::make_shared<XMLNodeImpl>(type, text, length);
}

void XMLDOMBuilder::onAppendXMLNode(XMLNode& parent, std::shared_ptr<XMLNode> child) {
    parent.onAppendChild(std::move(child));
}

void XMLDOMBuilder::startXMLNode(const char* text, size_t length, XMLNode::Type type) {
    // A pending parent receives its attributes and its place in the tree before its first child is
    // created, so the child has an open node to be appended to.
    if (depth_ > 0 && pending_) {
        flushAttributes();
    }
    // Inside a refused subtree only the depth is counted, so the matching ends find their way back
    // out.
    if (skipping_) {
        ++depth_;
        return;
    }
    // Only elements count against the limit; text at that depth is still built. With kMaxDepth
    // 256, elements at depths 0 to 255 are built, and one starting at depth 256 is refused.
    if (type == XMLNode::Type::Element && depth_ >= kMaxDepth) {
        exceededDepth_ = true;
        pending_ = false;
        skipping_ = true;
        ++depth_;
        return;
    }
    std::shared_ptr<XMLNode> node = onCreateXMLNode(type, text, length);
    if (node) {
        current_ = std::move(node);
        currentType_ = type;
        pending_ = true;
        skipping_ = false;
    } else {
        pending_ = false;
        skipping_ = true;
    }
    ++depth_;
}

void XMLDOMBuilder::pushAttribute(const char* name, const char* value) {
    // Attributes of a refused node, or of one already flushed, are dropped.
    if (!pending_) {
        return;
    }
    attributes_.push_back({name, value});
}

void XMLDOMBuilder::flushAttributes() {
    current_->onApplyAttributes(attributes_.data(), attributes_.size());
    // An empty root_ means a top-level node. root_ is cleared whenever the depth returns to 0, so
    // each top-level node becomes the root in turn.
    if (!root_) {
        root_ = current_;
        if (building_) {
            topLevel_.push_back(current_);
            // Only the first element becomes the document. Top-level text only joins topLevel_.
            if (!document_ && currentType_ == XMLNode::Type::Element) {
                document_ = current_;
            }
        }
    } else if (!stack_.empty()) {
        onAppendXMLNode(*stack_.back(), current_);
    }
    // With a root but no open parent (only after unmatched end tags took the depth below 0)
    // the node has nowhere to go and stays out of the tree.
    stack_.push_back(std::move(current_));  // leaves current_ empty
    attributes_.clear();
}

void XMLDOMBuilder::endXMLNode() {
    if (!skipping_) {
        // A node without children receives its attributes and joins the tree at its own end.
        if (pending_) {
            flushAttributes();
        }
        pending_ = false;
        // After unmatched end tags the stack can already be empty.
        if (!stack_.empty()) {
            stack_.pop_back();
        }
    }
    --depth_;
    if (depth_ == 0) {
        root_.reset();
    }
    // Skipping ends once the refused node's end brings the depth back to the number of open built
    // nodes. With 3 on the stack, a refused element takes the depth to 4, and its end takes it
    // back to 3.
    if (depth_ >= 0 && stack_.size() == static_cast<size_t>(depth_)) {
        skipping_ = false;
    }
}
