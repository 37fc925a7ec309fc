// SVGPrefixes: the namespace prefixes bound to SVG, so that "<svg:path>" reads as "<path>"; a
// start tag with a prefix is held back until its own attributes, which may bind it, are known.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "xml/xml_node.h"

// Only elements are resolved: attribute names keep their prefixes (an SVG attribute has none).
// A prefix bound to any other namespace, or to none, stays foreign: its elements keep their full
// names, which no element of the tree has. Documents without prefixes pay one byte search per
// start tag and one comparison per attribute.
class SVGPrefixes {
public:
    static constexpr std::string_view kSVGNamespace = "http://www.w3.org/2000/svg";

    void clear();

    // Holds a start tag whose name has a prefix; false (nothing held) for any other name.
    bool hold(const char* name);
    bool held() const { return held_ != nullptr; }
    void holdAttribute(const char* name, const char* value) { heldAttributes_.push_back({name, value}); }
    // Ends the hold: the name to create the held element by (the local name when its prefix is
    // bound to SVG by the tag itself or an open ancestor, else the name as written), and the
    // attributes to replay after it. Both point into the text being read.
    const char* release();
    const std::vector<XMLNode::Attribute>& heldAttributes() const { return replay_; }

    // Every attribute of an element at `level` (open elements, the element included): "xmlns:"
    // declarations bind their prefix until the element ends.
    void onAttribute(const char* name, const char* value, int level);
    // An element ended, leaving `level` open elements.
    void onEndElement(int level);

private:
    struct Binding {
        std::string prefix;
        bool svg = false;
        int level = 0;
    };
    // The prefix of xmlns:PREFIX, or empty.
    static std::string_view declaredPrefix(const char* attribute);

    const char* held_ = nullptr;
    std::vector<XMLNode::Attribute> heldAttributes_;
    std::vector<XMLNode::Attribute> replay_;
    std::vector<Binding> bindings_;  // innermost last
};
