// SVGParser: element creation for the reader, root choice, the id map and document hand-over.
#include "svg_parser.h"

#include <cstring>

#include "path_text.h"
#include "svd_tree_builder.h"
#include "svg/svg_element_factory.h"
#include "use_expansion.h"
#include "vector/xml_element_factory.h"

std::unique_ptr<SVGDOM> SVGParser::createSVGDOM(const std::string& path) {
    if (endsWith(path, ".svd")) {
        return createSVGDOMBySVD(path);
    }
    beginDocument(kSVGElements);
    if (!readWithinDepth(parser(path))) {
        clearDocument();
        return nullptr;
    }
    return takeSVGDOM();
}

std::unique_ptr<SVGDOM> SVGParser::createSVGDOM(const char* data, size_t length) {
    // The reader works in place and stops at a NUL byte: give it a terminated copy.
    std::vector<char> text(data, data + length);
    text.push_back('\0');
    beginDocument(kSVGElements);
    if (!readWithinDepth(readSVGText(text.data(), length))) {
        clearDocument();
        return nullptr;
    }
    return takeSVGDOM();
}

std::unique_ptr<XMLAnimator> SVGParser::createXMLAnimator(const std::string& path) {
    if (endsWith(path, ".asvd")) {
        return createXMLAnimatorBySVD(path);
    }
    beginDocument(kVectorElements, path);
    if (!readWithinDepth(parser(path))) {
        clearDocument();
        return nullptr;
    }
    return takeXMLAnimator();
}

std::unique_ptr<XMLAnimator> SVGParser::createXMLAnimator(const char* data, size_t length) {
    std::vector<char> text(data, data + length);
    text.push_back('\0');
    beginDocument(kVectorElements);
    if (!readWithinDepth(parser(text.data(), length))) {
        clearDocument();
        return nullptr;
    }
    return takeXMLAnimator();
}

std::unique_ptr<SVGDOM> SVGParser::createSVGDOMBySVD(const std::string& path) {
    SVDPackage package;
    package.serializeFromFile(path);
    return package.elements.empty() ? nullptr : buildDOM(package);
}

std::unique_ptr<SVGDOM> SVGParser::buildDOM(SVDPackage& package) {
    clearDocument();
    SVDTreeBuilder builder(this);
    builder.buildSVGTree(package, root_);
    if (refuseTooDeep(builder)) {
        return nullptr;
    }
    return takeSVGDOM();
}

std::unique_ptr<XMLAnimator> SVGParser::createXMLAnimatorBySVD(const std::string& path) {
    SVDPackage package;
    package.serializeFromFile(path);
    return package.elements.empty() ? nullptr : buildAnimator(package);
}

std::unique_ptr<XMLAnimator> SVGParser::buildAnimator(SVDPackage& package) {
    clearDocument();
    SVDTreeBuilder builder(this);
    builder.buildVectorTree(package, root_, sets_);
    if (refuseTooDeep(builder)) {
        return nullptr;
    }
    return takeXMLAnimator();
}

bool SVGParser::refuseTooDeep(const SVDTreeBuilder& builder) {
    tooDeep_ = builder.tooDeep();
    if (tooDeep_) {
        clearDocument();
    }
    return tooDeep_;
}

bool SVGParser::readWithinDepth(bool read) {
    // The reader that expands uses keeps its own mark; the document's own reader resets its
    // mark when it replays the trees, which by then are within the depth.
    tooDeep_ = tooDeep_ || exceededDepth();
    return read && !tooDeep_;
}

void SVGParser::beginDocument(Mode mode, const std::string& path) {
    clearDocument();
    mode_ = mode;
    firstElement_.clear();
    losses_.clear();
    tooDeep_ = false;
    checks_.beginDocument(&losses_, mode == kSVGElements);
    references_.beginDocument(path, mode == kVectorElements);
}

bool SVGParser::onReadFile(char* text, size_t length) {
    return mode_ == kSVGElements ? readSVGText(text, length) : XMLDOMBuilder::onReadFile(text, length);
}

bool SVGParser::readSVGText(char* text, size_t length) {
    // One pass over the text finds what has to be read before the elements are built.
    const std::string_view document(text, strnlen(text, length));
    bool sheets = false;
    bool uses = false;
    for (size_t at = document.find('<'); at != std::string_view::npos; at = document.find('<', at + 1)) {
        const std::string_view tag = document.substr(at + 1, 5);
        sheets = sheets || tag == "style";
        uses = uses || tag.substr(0, 3) == "use";
    }
    // A sheet may style elements that come before it: its rules are read first.
    if (sheets) {
        sheets_.load(document, losses_);
    }
    // Uses are expanded in node trees; a document without one is built as it is read.
    if (!uses) {
        return parser(text, length);
    }
    replay(readExpandingUses(text, length, losses_, tooDeep_));
    return true;
}

void SVGParser::clearDocument() {
    root_.reset();
    ids_.clear();
    sets_.clear();
    depth_ = 0;
    keptDepth_ = 0;
    keptOpen_ = false;
    outside_.clear();
    wrappersInSets_.clear();
    sheets_.clear();
    gradients_.clear();
    checks_.clear();
    prefixes_.clear();
}

std::unique_ptr<SVGDOM> SVGParser::takeSVGDOM() {
    gradients_.finishDocument(root_.get(), ids_, losses_);
    // The last step: paints are final only after every other one.
    checks_.finishSVG(root_.get(), ids_);
    auto document = std::make_unique<SVGDOM>(std::move(root_), std::move(ids_));
    clearDocument();
    return document;
}

std::unique_ptr<XMLAnimator> SVGParser::takeXMLAnimator() {
    checks_.finishVector(references_.getUnfollowedCount());
    auto animator = std::make_unique<XMLAnimator>(root_, ids_, sets_);
    clearDocument();
    return animator;
}

std::shared_ptr<XMLNode> SVGParser::onCreateXMLNode(XMLNode::Type type, const char* name, size_t length) {
    if (type != XMLNode::Type::Element) {
        return nullptr;
    }
    std::shared_ptr<SVGElement> element;
    if (mode_ == kSVGElements) {
        element = SVGElementFactory::createSVGNode(name, length);
    } else if (mode_ == kVectorElements) {
        element = XMLElementFactory::createXMLNode(name, length);
    }
    checks_.onElement({name, length}, element.get(), depth_);
    if (!element) {
        return nullptr;
    }
    if (!root_ && startsWith({name, length}, mode_ == kSVGElements ? "svg" : "vector")) {
        root_ = element;
        keptOpen_ = true;
        keptDepth_ = depth_;
    } else if (mode_ == kVectorElements && startsWith({name, length}, "set")) {
        // Sets live outside the drawing; the list keeps them (nested ones too) for the animator.
        // A nested set is thus dumped twice, under its parent and on its own: stored packages
        // hold it so, and their readers make the copy on its own a set of its own.
        if (std::shared_ptr<XMLAnimateSet> set = std::dynamic_pointer_cast<XMLAnimateSet>(element)) {
            sets_.push_back(std::move(set));
        }
    }
    // An address may come back after an earlier element was released.
    if (keptOpen_) {
        outside_.erase(element.get());
    } else {
        outside_.insert(element.get());
    }
    element->setIDReceiver(this);
    references_.onCreateElement(*element);
    return element;
}

void SVGParser::onAppendXMLNode(XMLNode& parent, std::shared_ptr<XMLNode> child) {
    // Every node of this builder comes from onCreateXMLNode, which creates elements only: the
    // classes are known without a dynamic cast per child.
    std::shared_ptr<SVGElement> element = std::static_pointer_cast<SVGElement>(std::move(child));
    if (checks_.settle(true)) {
        element->dropFromTree();  // "display: none": out of the tree with its subtree and their ids
        return;
    }
    if (gradients_.onAppendElement(element)) {
        return;
    }
    if (mode_ == kVectorElements) {
        appendVectorElement(static_cast<SVGElement&>(parent), std::move(element));
        return;
    }
    static_cast<SVGElement&>(parent).appendElement(std::move(element));
}

void SVGParser::appendVectorElement(SVGElement& parent, std::shared_ptr<SVGElement> element) {
    const SVGElement::Type type = element->getType();
    const SVGElement::Type parentType = parent.getType();
    const bool parentInSet = parentType == SVGElement::Type::Set || wrappersInSets_.count(&parent) != 0;
    if (type == SVGElement::Type::Default && parentInSet) {
        wrappersInSets_.insert(element.get());
    } else if (type == SVGElement::Type::ObjectAnimator && parentType == SVGElement::Type::Default && !parentInSet) {
        // An object animator that is a target's whole animation runs as the only child of a set
        // without attributes, as it does when read from a file of its own: only sets are bound
        // to targets, run and written.
        auto set = std::make_shared<XMLAnimateSet>();
        sets_.push_back(set);
        parent.appendElement(set);
        set->appendElement(std::move(element));
        return;
    }
    parent.appendElement(std::move(element));
}

void SVGParser::onStartElement(const char* name) {
    releaseHeldTag();
    if (mode_ == kSVGElements && prefixes_.hold(name)) {
        return;  // its attributes may bind its prefix
    }
    startElement(name);
}

void SVGParser::releaseHeldTag() {
    if (!prefixes_.held()) {
        return;
    }
    startElement(prefixes_.release());
    for (const XMLNode::Attribute& attribute : prefixes_.heldAttributes()) {
        onAddAttribute(attribute.name, attribute.value);
    }
}

void SVGParser::startElement(const char* name) {
    if (firstElement_.empty()) {
        firstElement_ = name;
    }
    if (sheets_.active()) {
        applyStyleSheets();
        sheets_.onStartElement(name);
    }
    references_.onStartElement(name);
    XMLDOMBuilder::onStartElement(name);
    ++depth_;
}

void SVGParser::onAddAttribute(const char* name, const char* value) {
    if (prefixes_.held()) {
        prefixes_.holdAttribute(name, value);
        return;
    }
    if (sheets_.active() && sheets_.onAddAttribute(name, value)) {
        return;  // given back by applyStyleSheets, in cascade order
    }
    XMLDOMBuilder::onAddAttribute(name, value);
    references_.onAddAttribute(name, value);
    checks_.onAttribute(name, value);
    prefixes_.onAttribute(name, value, depth_);
}

void SVGParser::onContent(const char* text, size_t length) {
    releaseHeldTag();
    if (sheets_.active()) {
        applyStyleSheets();
    }
    XMLDOMBuilder::onContent(text, length);
}

void SVGParser::onEndElement(const char* name) {
    releaseHeldTag();
    if (sheets_.active()) {
        applyStyleSheets();
        sheets_.onEndElement();
    }
    // Content named by reference goes in as the element's last child, before it closes.
    references_.onEndElement(*this);
    XMLDOMBuilder::onEndElement(name);
    --depth_;
    if (keptOpen_ && depth_ <= keptDepth_) {
        keptOpen_ = false;
    }
    prefixes_.onEndElement(depth_);
}

void SVGParser::applyStyleSheets() {
    for (const XMLNode::Attribute& attribute : sheets_.finishTag()) {
        XMLDOMBuilder::onAddAttribute(attribute.name, attribute.value);
        checks_.onAttribute(attribute.name, attribute.value);
    }
}

void SVGParser::notifyID(const char* id, SVGElement* element) {
    if (outside_.count(element) == 0) {
        ids_.announce(id, element);
    }
}

void SVGParser::forgetElement(SVGElement* element) { ids_.withdraw(element, element->getAnnouncementCount()); }
