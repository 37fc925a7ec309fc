// XMLDOMBuilder: turns the tokenizer's events into a tree of XMLNode objects.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "xml/xml_node.h"
#include "xml/xml_parser.h"

// Nodes come from onCreateXMLNode, so a derived builder can create its own node classes;
// refusing a node (returning null) hides the node's whole subtree. A node receives its
// attributes before it is appended to its parent, and a parent receives its attributes
// (and joins the tree) when its first child starts, or at its own end when it has none.
// End tags are not compared with start tags: every end closes the innermost open node.
class XMLDOMBuilder : public XMLParser {
public:
    // Elements nested deeper than this are refused with their subtrees, and the document is
    // marked (exceededDepth): every walk over a tree recurses once per level, so a tree this
    // deep is the deepest any of them meets. Real documents nest a few dozen levels at most.
    static constexpr int kMaxDepth = 256;

    // Tokenize a document into a fresh tree, starting from a clean state (what an earlier,
    // truncated document left open is dropped first). Same results as XMLParser::parser.
    bool parser(const std::string& path);
    bool parser(char* text, size_t length);

    // The tree of the document's first top-level element, or null when the file cannot be
    // read or no element was built.
    std::shared_ptr<XMLNode> build(const std::string& path);
    std::shared_ptr<XMLNode> build(char* text, size_t length);
    // The trees of all top-level nodes, elements and text, in document order (all XMLNodeImpl
    // when the builder creates the default nodes).
    std::vector<std::shared_ptr<XMLNode>> buildAll(char* text, size_t length);

    // Reports trees of XMLNodeImpl nodes to the event handlers as the tokenizer reports the text
    // they were built from (a start tag, its attributes, its content, its end), starting from a
    // clean state as parser() does: a reader can rework a document's tree before building from it.
    void replay(const std::vector<std::shared_ptr<XMLNode>>& trees);

    // Whether the last document nested an element deeper than kMaxDepth.
    bool exceededDepth() const { return exceededDepth_; }

protected:
    void onStartElement(const char* name) override;
    void onAddAttribute(const char* name, const char* value) override;
    void onContent(const char* text, size_t length) override;
    void onEndElement(const char* name) override;

    // Creates the node for a start tag (element) or for text content; null refuses it.
    // The default creates an XMLNodeImpl.
    virtual std::shared_ptr<XMLNode> onCreateXMLNode(XMLNode::Type type, const char* text, size_t length);
    // Appends a completed child to its open parent. The default calls the parent's
    // onAppendChild; a builder that knows the classes of the nodes it creates may hand the
    // child on without asking.
    virtual void onAppendXMLNode(XMLNode& parent, std::shared_ptr<XMLNode> child);

private:
    void reset();
    void startXMLNode(const char* text, size_t length, XMLNode::Type type);
    void pushAttribute(const char* name, const char* value);
    void flushAttributes();
    void endXMLNode();
    std::shared_ptr<XMLNode> takeDocument(bool parsed);
    void replayNode(const XMLNode& node);

    // Created nodes whose end has not been seen, innermost last. The stack shares ownership so
    // that unmatched end tags, which can drop the root while nodes are still open, never
    // leave it pointing at a released node.
    std::vector<std::shared_ptr<XMLNode>> stack_;
    std::shared_ptr<XMLNode> root_;
    bool pending_ = false;   // current_ still waits for its attributes
    bool skipping_ = false;  // the innermost open node was refused; its subtree is ignored
    // The pending node's attributes, pointing into the text being tokenized rather than copied:
    // the tokenizer never rewrites a byte it has reported, and a pending node is flushed while
    // its text is still being tokenized (by its first child's start or by its own end; a nested
    // parse, as of an inlined reference, ends every element it starts). The attributes of a
    // node a text leaves open are never read again.
    std::vector<XMLNode::Attribute> attributes_;
    std::shared_ptr<XMLNode> current_;
    XMLNode::Type currentType_ = XMLNode::Type::Element;
    int depth_ = 0;  // open nodes, refused ones included; an unmatched end takes it below 0
    bool exceededDepth_ = false;

    bool building_ = false;                           // build() is running and keeps the document
    std::shared_ptr<XMLNode> document_;               // first top-level element placed by build()
    std::vector<std::shared_ptr<XMLNode>> topLevel_;  // every top-level node placed by build()
};
