// Prefix bindings of the open elements, and the held start tag of a prefixed element.
#include "svg_prefixes.h"

#include <cstring>

void SVGPrefixes::clear() {
    held_ = nullptr;
    heldAttributes_.clear();
    replay_.clear();
    bindings_.clear();
}

// Any colon counts as a prefix. The name pointer is kept, not copied, and attributes held for an
// earlier tag are dropped.
bool SVGPrefixes::hold(const char* name) {
    if (!std::strchr(name, ':')) {
        return false;
    }
    held_ = name;
    heldAttributes_.clear();
    return true;
}

std::string_view SVGPrefixes::declaredPrefix(const char* attribute) {
    constexpr std::string_view kDeclaration = "xmlns:";
    return std::strncmp(attribute, kDeclaration.data(), kDeclaration.size()) == 0 ? attribute + kDeclaration.size()
                                                                                  : std::string_view();
}

const char* SVGPrefixes::release() {
    const char* name = held_;
    held_ = nullptr;
    // The held attributes move to `replay_` for heldAttributes(); `heldAttributes_` gets the old
    // replay list, which the next hold clears.
    replay_.swap(heldAttributes_);
    const char* colon = std::strchr(name, ':');
    const std::string_view prefix(name, static_cast<size_t>(colon - name));
    // The tag's own declaration comes first, then the innermost open one.
    bool svg = false;
    bool bound = false;
    for (const XMLNode::Attribute& attribute : replay_) {
        // No break: when the tag declares the prefix more than once, the last declaration decides.
        if (declaredPrefix(attribute.name) == prefix) {
            svg = attribute.value == kSVGNamespace;
            bound = true;
        }
    }
    // Innermost binding first, and only when the tag left the prefix unbound. An unbound prefix
    // leaves `svg` false, so the full name comes back: "svg:rect" under xmlns:svg bound to SVG
    // gives "rect", unbound gives "svg:rect".
    for (auto binding = bindings_.rbegin(); !bound && binding != bindings_.rend(); ++binding) {
        if (binding->prefix == prefix) {
            svg = binding->svg;
            bound = true;
        }
    }
    return svg ? colon + 1 : name;
}

void SVGPrefixes::onAttribute(const char* name, const char* value, int level) {
    if (name[0] != 'x') {
        return;  // settles nearly every attribute at once
    }
    const std::string_view prefix = declaredPrefix(name);
    if (!prefix.empty()) {
        bindings_.push_back({std::string(prefix), value == kSVGNamespace, level});
    }
}

void SVGPrefixes::onEndElement(int level) {
    // An element ending with 2 elements open pops the bindings it made at level 3.
    while (!bindings_.empty() && bindings_.back().level > level) {
        bindings_.pop_back();
    }
}
