// SVGParser: builds documents from vector XML text, creating element objects directly as the
// reader meets their tags, and collects the ids the elements announce.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "gradient_references.h"
#include "loss_checks.h"
#include "package/svd_package.h"
#include "resource_reference_inliner.h"
#include "style_sheet_cascade.h"
#include "svg/svg_dom.h"
#include "svg/svg_element.h"
#include "svg/svg_element_id_receiver.h"
#include "svg/svg_id_index.h"
#include "svg_prefixes.h"
#include "values/conversion_losses.h"
#include "vector/xml_animator.h"
#include "xml/xml_dom_builder.h"

// One parser serves any number of documents in turn: each finished document takes over the
// root and the id map, leaving the parser empty for the next one.
//
// The id map only ever points at elements the finished document owns: announcements of
// elements outside the root's subtree (before the root, around it or after it) are not
// entered, and the ids of elements left out of the tree (children of shapes, non-stop children
// of gradients, drawn elements "display: none" hides, and what lies below them) are let go when
// they are dropped.
class SVDTreeBuilder;

class SVGParser : public XMLDOMBuilder, public ElementIDReceiver {
public:
    // Which elements onCreateXMLNode creates.
    enum Mode : uint8_t {
        kSVGElements = 0,
        kVectorElements = 1,
    };

    // The document of the SVG file at `path`; null when the file cannot be read. A document
    // without an "svg" element has an empty root. A path ending in ".svd" is read as a package
    // (createSVGDOMBySVD). The style sheets of "style" elements apply wherever they stand: in a
    // text holding "<style" they are read first.
    std::unique_ptr<SVGDOM> createSVGDOM(const std::string& path);
    // The same from text in memory.
    std::unique_ptr<SVGDOM> createSVGDOM(const char* data, size_t length);

    // The animated vector (or plain vector drawable) of the XML file at `path`: its first
    // "vector" element and every "set"; null when the file cannot be read. A document without
    // a "vector" element has an empty root. Drawings, animators and interpolators the document
    // names by reference ("@drawable/NAME", ...) are read from its resource folder as if they
    // stood inline; text in memory follows no reference. A path ending in ".asvd" is read as a package
    // (createXMLAnimatorBySVD).
    std::unique_ptr<XMLAnimator> createXMLAnimator(const std::string& path);
    // The same from text in memory.
    std::unique_ptr<XMLAnimator> createXMLAnimator(const char* data, size_t length);

    // The document of the ".svd" package at `path`; null when the package holds no element
    // record. The reader's cereal::Exception reaches the caller, and nothing is built then.
    std::unique_ptr<SVGDOM> createSVGDOMBySVD(const std::string& path);
    // The document of a package in memory (see SVDTreeBuilder); the package is not changed.
    // Without an "svg" record the root is empty.
    std::unique_ptr<SVGDOM> buildDOM(SVDPackage& package);
    // The animator of the ".asvd" package at `path`; null when the package holds no drawing
    // record. Reader errors reach the caller as above.
    std::unique_ptr<XMLAnimator> createXMLAnimatorBySVD(const std::string& path);
    // The animator of a package in memory; the drawing's path commands are moved out of it.
    std::unique_ptr<XMLAnimator> buildAnimator(SVDPackage& package);

    // What the last document lost on its way into the tree (and so into its package).
    const ConversionLosses& getLosses() const { return losses_; }

    // Whether the last document was refused (null) for nesting elements deeper than
    // XMLDOMBuilder::kMaxDepth, or a package for nesting records deeper than that.
    bool wasTooDeep() const { return tooDeep_; }

    // The name of the last document's first element; empty when it had none. Tells a vector
    // drawable from the other XML files of a resource folder.
    const std::string& getFirstElementName() const { return firstElement_; }

    // The first element to announce an id keeps it; a later duplicate keeps the id in its own
    // record only. Not last-wins: a reference in a document means the first element so named.
    void notifyID(const char* id, SVGElement* element) override;
    void forgetElement(SVGElement* element) override;

protected:
    std::shared_ptr<XMLNode> onCreateXMLNode(XMLNode::Type type, const char* name, size_t length) override;
    void onAppendXMLNode(XMLNode& parent, std::shared_ptr<XMLNode> child) override;
    bool onReadFile(char* text, size_t length) override;
    void onStartElement(const char* name) override;
    void onAddAttribute(const char* name, const char* value) override;
    void onContent(const char* text, size_t length) override;
    void onEndElement(const char* name) override;

private:
    void startElement(const char* name);
    // Starts the start tag SVGPrefixes held back, under the name its prefix resolves to.
    void releaseHeldTag();
    // `path`: the file a vector document is read from, whose references are followed.
    void beginDocument(Mode mode, const std::string& path = std::string());
    // Builds an SVG document from its text; one with "use" elements goes through node trees
    // first, to expand them (use_expansion.h).
    bool readSVGText(char* text, size_t length);
    // Empties what a document leaves in the parser and returns its root and id map.
    std::unique_ptr<SVGDOM> takeSVGDOM();
    std::unique_ptr<XMLAnimator> takeXMLAnimator();
    void clearDocument();
    // After a package was built: true (and the document cleared) when its records nested too
    // deep.
    bool refuseTooDeep(const SVDTreeBuilder& builder);
    // After a text was read (`read`: the reader's result): false when it could not be read or
    // nested elements too deep.
    bool readWithinDepth(bool read);
    // Appends an element of a vector document to its parent, giving an object animator that
    // no set holds a set of its own.
    void appendVectorElement(SVGElement& parent, std::shared_ptr<SVGElement> element);
    // Hands the last start tag the attributes the style sheets add to its own.
    void applyStyleSheets();

    uint8_t mode_ = kSVGElements;
    std::shared_ptr<SVGElement> root_;
    SVGIDIndex ids_;
    XMLAnimator::SetList sets_;  // every "set" of a vector document, in creation order
    std::string firstElement_;
    bool tooDeep_ = false;  // the last document or package nested deeper than kMaxDepth
    ConversionLosses losses_;
    GradientReferences gradients_;  // settled when the document is finished
    LossChecks checks_;
    SVGPrefixes prefixes_;
    ResourceReferenceInliner references_;
    StyleSheetCascade sheets_;

    // Where the reader stands, so that each new element is known to be inside the subtree the
    // document keeps (the root's) or not. Every end tag closes the innermost open element, as
    // in the builder.
    int depth_ = 0;      // open elements, refused ones included
    int keptDepth_ = 0;  // depth_ before the kept subtree started
    bool keptOpen_ = false;
    std::unordered_set<const SVGElement*> outside_;  // created outside the kept subtree
    // Wrappers ("aapt:attr") whose content is part of a set: an object animator there needs no
    // set of its own.
    std::unordered_set<const SVGElement*> wrappersInSets_;
};
