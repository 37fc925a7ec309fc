// Use expansion: the document read into node trees, rebuilt with each use replaced by a group
// holding a copy of what it names.
#include "use_expansion.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "svg/svg_draw_context.h"
#include "values/svg_attribute_parser.h"
#include "values/svg_length.h"
#include "values/svg_transform_list.h"
#include "xml/xml_dom_builder.h"
#include "xml/xml_node_impl.h"

namespace {

using Node = XMLNodeImpl;
using Attribute = XMLNode::Attribute;

// Loss kinds, one per reason a use is refused.
constexpr std::string_view kMissing = "<use> of a missing element";
constexpr std::string_view kCycle = "<use> cycle";
constexpr std::string_view kTooDeep = "<use> nested deeper than 8";
constexpr std::string_view kTooLarge = "<use> copies past 32 MiB";
constexpr std::string_view kTooDeepTree = "<use> below 1024 nested elements";

// How deeply elements may nest where uses are expanded (the stack holds a few hundred bytes per
// level, and real documents nest a few dozen deep).
constexpr size_t kMaxRebuildDepth = 1024;
static_assert(kMaxUseNesting == 8 && kMaxUseCopyBytes == size_t{32} << 20 && kMaxRebuildDepth == 1024,
              "the loss kinds name the limits");

// Attributes of a use that the group made of it does not carry: they place the copy. A use
// inside a copy leaves its id out as well.
using Names = std::vector<std::string_view>;
const Names kUsePlacement = {"x", "y", "width", "height", "href", "xlink:href", "transform"};
const Names kCopiedUsePlacement = {"x", "y", "width", "height", "href", "xlink:href", "transform", "id"};
// Attributes of a symbol that the group made of it does not carry: they map its view box.
const Names kSymbolViewport = {
    "id", "viewBox", "preserveAspectRatio", "x", "y", "width", "height", "refX", "refY", "transform"};
// What a copy of any other element leaves out; the document's own elements keep everything.
const Names kCopied = {"id"};
const Names kOriginal = {};

// What a copied node costs besides its attribute text; about the size of a node with its lists.
constexpr size_t kNodeCost = sizeof(Node) + 32;

// The nodes of a tree built by XMLDOMBuilder's default node factory are all XMLNodeImpl.
const Node& plain(const std::shared_ptr<XMLNode>& node) { return static_cast<const Node&>(*node); }

const char* attributeOf(const Node& node, std::string_view name) {
    const Attribute* attributes = node.getAttributes();
    for (size_t i = 0; i < node.getAttributeCount(); ++i) {
        if (name == attributes[i].name) {
            return attributes[i].value;
        }
    }
    return nullptr;
}

std::vector<Attribute> attributesWithout(const Node& node, const Names& dropped) {
    std::vector<Attribute> kept;
    const Attribute* attributes = node.getAttributes();
    for (size_t i = 0; i < node.getAttributeCount(); ++i) {
        if (std::find(dropped.begin(), dropped.end(), attributes[i].name) == dropped.end()) {
            kept.push_back(attributes[i]);
        }
    }
    return kept;
}

std::shared_ptr<Node> makeElement(std::string_view name, const std::vector<Attribute>& attributes) {
    auto node = std::make_shared<Node>(XMLNode::Type::Element, name.data(), name.size());
    node->onApplyAttributes(attributes.data(), attributes.size());
    return node;
}

// The shortest text that reads back as the same float, whatever the locale.
void appendNumber(std::string& text, float value) {
    char digits[32];
    text.append(digits, std::to_chars(digits, digits + sizeof(digits), value).ptr);
}

void appendMatrix(std::string& text, float a, float d, float e, float f) {
    text += "matrix(";
    for (float value : {a, 0.0f, 0.0f, d, e, f}) {
        appendNumber(text, value);
        text += ' ';
    }
    text.back() = ')';
}

// The size lengths in percentages refer to; 0 where it is not known (a document without view
// box and size).
struct Viewport {
    float width = 0.0f;
    float height = 0.0f;
};

// Lengths resolve as the draw context resolves them.
float userUnits(const SVGLength& length, SVGLengthMeasure::Type direction, Viewport viewport) {
    return SVGLengthMeasure{kPixelsPerInch, viewport.width, viewport.height, 0.0f}.getUserUnits(length, direction);
}

// A position ("x", "y"): 0 when absent.
float position(const char* text, SVGLengthMeasure::Type direction, Viewport viewport) {
    return text ? userUnits(*SVGAttributeParser(text).parse<SVGLength>(), direction, viewport) : 0.0f;
}

// A size ("width", "height"): 100% when absent or "auto"; none when it is a share of a viewport
// whose size is not known.
std::optional<float> extent(const char* text, SVGLengthMeasure::Type direction, Viewport viewport) {
    SVGLength length{100.0f, SVGLength::Percent};
    if (text && std::strcmp(text, "auto") != 0) {
        length = *SVGAttributeParser(text).parse<SVGLength>();
    }
    const float reference = direction == SVGLengthMeasure::Horizontal ? viewport.width : viewport.height;
    if (length.unit == SVGLength::Percent && reference <= 0.0f) {
        return std::nullopt;
    }
    return userUnits(length, direction, viewport);
}

std::optional<std::vector<float>> viewBoxOf(const Node& node) {
    const char* text = attributeOf(node, "viewBox");
    return text ? SVGAttributeParser(text).parse<std::vector<float>>() : std::nullopt;
}

// The viewport an "svg" element gives its content.
Viewport viewportOf(const Node& svg, Viewport outer) {
    if (std::optional<std::vector<float>> box = viewBoxOf(svg); box && (*box)[2] > 0.0f && (*box)[3] > 0.0f) {
        return {(*box)[2], (*box)[3]};
    }
    return {extent(attributeOf(svg, "width"), SVGLengthMeasure::Horizontal, outer).value_or(outer.width),
            extent(attributeOf(svg, "height"), SVGLengthMeasure::Vertical, outer).value_or(outer.height)};
}

// "preserveAspectRatio": where a view box goes in a viewport of another shape. Anything that
// does not read is the default, centred and whole.
struct AspectRatio {
    float alignX = 0.5f;  // share of the spare width left of the content
    float alignY = 0.5f;
    bool uniform = true;  // "none" stretches each direction on its own
    bool slice = false;   // uniform: fill the viewport (cut off) rather than fit inside it
};

std::optional<float> alignmentOf(std::string_view word) {
    if (word == "Min") return 0.0f;
    if (word == "Mid") return 0.5f;
    if (word == "Max") return 1.0f;
    return std::nullopt;
}

AspectRatio aspectRatioOf(const char* text) {
    std::vector<std::string_view> words;
    for (const char* p = text ? text : ""; *(p = SVGAttributeParser::skipWhiteSpace(p)) != '\0';) {
        const char* end = p;
        while (*end != '\0' && !SVGAttributeParser::isWhiteSpace(*end))
            ++end;
        words.emplace_back(p, static_cast<size_t>(end - p));
        p = end;
    }
    if (!words.empty() && words.front() == "defer") words.erase(words.begin());
    AspectRatio ratio;
    if (words.empty() || words.size() > 2 || (words.size() == 2 && words[1] != "meet" && words[1] != "slice")) {
        return ratio;
    }
    const std::string_view align = words[0];
    if (align == "none") {
        ratio.uniform = false;
    } else if (align.size() == 8 && align[0] == 'x' && align[4] == 'Y') {
        const std::optional<float> x = alignmentOf(align.substr(1, 3));
        const std::optional<float> y = alignmentOf(align.substr(5, 3));
        if (!x || !y) return ratio;
        ratio.alignX = *x;
        ratio.alignY = *y;
    } else {
        return ratio;
    }
    ratio.slice = words.size() == 2 && words[1] == "slice";
    return ratio;
}

// The matrix that maps `box` (x, y, width, height; both sizes positive) onto a viewport of
// `width` by `height` at the origin.
std::string viewBoxTransform(const std::vector<float>& box, float width, float height, AspectRatio ratio) {
    float sx = width / box[2];
    float sy = height / box[3];
    if (ratio.uniform) {
        sx = sy = ratio.slice ? std::max(sx, sy) : std::min(sx, sy);
    }
    const float tx = (width - box[2] * sx) * ratio.alignX - box[0] * sx;
    const float ty = (height - box[3] * sy) * ratio.alignY - box[1] * sy;
    std::string text;
    appendMatrix(text, sx, sy, tx, ty);
    return text;
}

// Rebuilds node trees with every use expanded (see readExpandingUses).
class UseExpander {
public:
    explicit UseExpander(ConversionLosses& losses) : losses_(losses) {}

    std::vector<std::shared_ptr<XMLNode>> expand(const std::vector<std::shared_ptr<XMLNode>>& trees) {
        for (const std::shared_ptr<XMLNode>& tree : trees) {
            if (plain(tree).getType() == XMLNode::Type::Element) {
                index(plain(tree));
            }
        }
        std::vector<std::shared_ptr<XMLNode>> expanded;
        for (const std::shared_ptr<XMLNode>& tree : trees) {
            if (changing_.count(&plain(tree)) == 0) {
                expanded.push_back(tree);
            } else if (std::shared_ptr<Node> copy = rebuild(plain(tree), true, 0, Viewport{})) {
                expanded.push_back(std::move(copy));
            }
        }
        return expanded;
    }

private:
    // The first element to carry an id is the one references name, as in the element tree.
    // True when the subtree holds a use or a symbol.
    bool index(const Node& node) {
        if (const char* id = attributeOf(node, "id")) {
            ids_.emplace(id, &node);
        }
        bool changing = node.getName() == "use" || node.getName() == "symbol";
        for (const std::shared_ptr<XMLNode>& child : node.getChildren()) {
            if (plain(child).getType() == XMLNode::Type::Element) {
                changing |= index(plain(child));
            }
        }
        if (changing) {
            changing_.insert(&node);
        }
        return changing;
    }

    // What copying the subtree of `node` adds, measured once per node.
    size_t costOf(const Node& node) {
        if (auto known = costs_.find(&node); known != costs_.end()) {
            return known->second;
        }
        size_t cost = kNodeCost + node.getName().size();
        const Attribute* attributes = node.getAttributes();
        for (size_t i = 0; i < node.getAttributeCount(); ++i) {
            cost += std::strlen(attributes[i].name) + std::strlen(attributes[i].value) + 2;
        }
        for (const std::shared_ptr<XMLNode>& child : node.getChildren()) {
            // Text nodes are shared, not copied.
            cost += plain(child).getType() == XMLNode::Type::Element ? costOf(plain(child)) : kNodeCost;
        }
        costs_.emplace(&node, cost);
        return cost;
    }

    // `node` as it goes into the expanded tree: the document's own elements keep their ids
    // (`original`), copies do not. `nesting`: uses expanded around it.
    std::shared_ptr<Node> rebuild(const Node& node, bool original, int nesting, Viewport viewport) {
        const std::string& name = node.getName();
        if (name == "use") {
            return instantiate(node, original, nesting, viewport);
        }
        if (name == "symbol") {
            return nullptr;
        }
        std::shared_ptr<Node> result = makeElement(name, attributesWithout(node, original ? kOriginal : kCopied));
        if (name == "svg") {
            viewport = viewportOf(node, viewport);
        }
        rebuildChildren(node, *result, original, nesting, viewport);
        return result;
    }

    void rebuildChildren(const Node& from, Node& to, bool original, int nesting, Viewport viewport) {
        // Rebuilding recurses once per level: far below this depth it is left, the document's
        // own elements as they are (their uses unexpanded), copies cut short.
        if (path_.size() >= kMaxRebuildDepth) {
            losses_.add(kTooDeepTree);
            if (original) {
                for (const std::shared_ptr<XMLNode>& child : from.getChildren()) {
                    to.onAppendChild(child);
                }
            }
            return;
        }
        path_.push_back(&from);
        for (const std::shared_ptr<XMLNode>& child : from.getChildren()) {
            // The document's own subtrees without uses or symbols go in as they are.
            if (plain(child).getType() != XMLNode::Type::Element || (original && changing_.count(&plain(child)) == 0)) {
                to.onAppendChild(child);
            } else if (std::shared_ptr<Node> copy = rebuild(plain(child), original, nesting, viewport)) {
                to.onAppendChild(std::move(copy));
            }
        }
        path_.pop_back();
    }

    // The group a use becomes, or null when it is refused.
    std::shared_ptr<Node> instantiate(const Node& use, bool original, int nesting, Viewport viewport) {
        const Node* target = targetOf(use);
        if (!target) {
            losses_.add(kMissing);
            return nullptr;
        }
        // The use lies inside what it names when that is the use itself or one of the elements
        // being copied around it.
        if (target == &use || std::find(path_.begin(), path_.end(), target) != path_.end()) {
            losses_.add(kCycle);
            return nullptr;
        }
        if (nesting >= kMaxUseNesting) {
            losses_.add(kTooDeep);
            return nullptr;
        }
        const size_t cost = costOf(*target);
        if (cost > kMaxUseCopyBytes - copied_) {
            losses_.add(kTooLarge);
            return nullptr;
        }
        copied_ += cost;

        std::vector<Attribute> attributes = attributesWithout(use, original ? kUsePlacement : kCopiedUsePlacement);
        const std::string transform = placement(use, viewport);
        if (!transform.empty()) {
            attributes.push_back({"transform", transform.c_str()});
        }
        std::shared_ptr<Node> group = makeElement("g", attributes);

        path_.push_back(&use);
        std::shared_ptr<Node> copy = target->getName() == "symbol"
                                         ? instantiateSymbol(*target, use, nesting + 1, viewport)
                                         : rebuild(*target, false, nesting + 1, viewport);
        path_.pop_back();
        if (copy) {
            group->onAppendChild(std::move(copy));
        }
        return group;
    }

    const Node* targetOf(const Node& use) const {
        const char* href = attributeOf(use, "href");
        if (!href) {
            href = attributeOf(use, "xlink:href");
        }
        std::optional<SVGIRI> iri = href ? SVGAttributeParser(href).parse<SVGIRI>() : std::nullopt;
        if (!iri || iri->kind != SVGIRI::Fragment) {
            return nullptr;
        }
        auto found = ids_.find(iri->text);
        return found == ids_.end() ? nullptr : found->second;
    }

    // The use's transform, then its (x, y) translation. A transform that does not read is
    // no transform, as on any element.
    static std::string placement(const Node& use, Viewport viewport) {
        std::string text;
        const char* transform = attributeOf(use, "transform");
        if (transform && SVGTransformList(transform).buildTransform()) {
            text = transform;
        }
        const float x = position(attributeOf(use, "x"), SVGLengthMeasure::Horizontal, viewport);
        const float y = position(attributeOf(use, "y"), SVGLengthMeasure::Vertical, viewport);
        if (x != 0.0f || y != 0.0f) {
            text += text.empty() ? "translate(" : " translate(";
            appendNumber(text, x);
            text += ' ';
            appendNumber(text, y);
            text += ')';
        }
        return text;
    }

    // A used symbol: a group mapping its view box into the use's width and height, holding
    // copies of its children. Null when it shows nothing (an empty view box or viewport).
    std::shared_ptr<Node> instantiateSymbol(const Node& symbol, const Node& use, int nesting, Viewport viewport) {
        std::vector<Attribute> attributes = attributesWithout(symbol, kSymbolViewport);
        std::string transform;
        Viewport inner = viewport;
        if (std::optional<std::vector<float>> box = viewBoxOf(symbol)) {
            const std::vector<float>& b = *box;
            if (b[2] <= 0.0f || b[3] <= 0.0f) {
                return nullptr;
            }
            // Percentages of an unknown viewport leave the view box at its own size.
            const float width =
                extent(attributeOf(use, "width"), SVGLengthMeasure::Horizontal, viewport).value_or(b[2]);
            const float height =
                extent(attributeOf(use, "height"), SVGLengthMeasure::Vertical, viewport).value_or(b[3]);
            if (width <= 0.0f || height <= 0.0f) {
                return nullptr;
            }
            transform = viewBoxTransform(b, width, height, aspectRatioOf(attributeOf(symbol, "preserveAspectRatio")));
            attributes.push_back({"transform", transform.c_str()});
            inner = {b[2], b[3]};
        }
        std::shared_ptr<Node> group = makeElement("g", attributes);
        rebuildChildren(symbol, *group, false, nesting, inner);
        return group;
    }

    ConversionLosses& losses_;
    std::unordered_map<std::string, const Node*> ids_;
    std::unordered_map<const Node*, size_t> costs_;
    std::unordered_set<const Node*> changing_;  // elements of the originals holding a use or symbol
    size_t copied_ = 0;
    // The elements of the original trees being rebuilt or copied, outermost first: the
    // ancestors of the node at hand, and the uses (with their targets) that brought it there.
    std::vector<const Node*> path_;
};

}  // namespace

// string_view::find skips to each "<" with memchr: on the corpus about a fifth of memmem's time,
// which would add some 5% to reading a document without a use.
std::vector<std::shared_ptr<XMLNode>> readExpandingUses(char* text,
                                                        size_t length,
                                                        ConversionLosses& losses,
                                                        bool& exceededDepth) {
    XMLDOMBuilder builder;
    std::vector<std::shared_ptr<XMLNode>> trees = builder.buildAll(text, length);
    exceededDepth = builder.exceededDepth();
    return UseExpander(losses).expand(std::move(trees));
}
