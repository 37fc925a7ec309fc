// LossChecks: follows the reader through a document and counts, into the document's
// ConversionLosses, what its package will not hold; it also finds the subtrees "display: none"
// leaves out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "svg/svg_element.h"
#include "svg/svg_id_index.h"
#include "values/conversion_losses.h"

// What counts:
// - every element the tree does not create, by name ("<text>"), except the metadata an exporter
//   writes that draws nothing: "title", "desc", "metadata" and names under a prefix the reader
//   did not resolve to the document's own elements (foreign namespaces: "sodipodi:namedview",
//   "rdf:RDF", "inkscape:..."). What lies inside an element not created goes with it uncounted;
// - in SVG documents, presentation properties the model accepts but ignores although they change
//   the picture, as attributes or "style" declarations, unless "none" (or, for dashes, lengths
//   that draw none): stroke-dasharray, clip-path, mask, filter, marker, marker-start,
//   marker-mid, marker-end;
// - in SVG documents, each fill and stroke of a shape that paints nothing (finishSVG): a
//   reference to no paint server of the document ("paint leading nowhere"), or text read as
//   neither colour nor reference ("unknown paint": a colour name the model does not know);
// - in vector drawables, colours that do not read, path data holding characters outside its
//   grammar, colours and path data named by a resource or theme reference (the package holds no
//   resources), and references to other resource files that could not be followed.
// Nothing inside a subtree left out by "display: none" counts: it draws nothing anyway.
class LossChecks {
public:
    void beginDocument(ConversionLosses* losses, bool svg);
    // Until the next document, counts nothing (a tree built from a package has lost nothing).
    void clear();

    // The reader's element for a start tag (null when the tree creates none) at `level` open
    // elements. The previous element's attributes are complete by then.
    void onElement(std::string_view name, const SVGElement* element, int level);
    void onAttribute(const char* name, const char* value);
    // Settles the latest element once its attributes are applied. With `canLeaveOut` (the
    // element is about to join its parent), true when "display: none" leaves it and its subtree
    // out of the tree; that never applies to an element that draws nothing itself (gradients
    // stay usable as paint servers). Later calls for the same element return false.
    bool settle(bool canLeaveOut);
    // The last step of an SVG document: paints that lead nowhere, counted over the finished tree.
    void finishSVG(const SVGElement* root, const SVGIDIndex& ids);
    // The last step of a vector document: `unfollowed` references to other resource files could
    // not be followed, or named a framework interpolator whose curve is not known.
    void finishVector(size_t unfollowed);

private:
    // Presentation properties accepted but ignored, one bit each in the order of kIgnored.
    using IgnoredSet = uint8_t;

    // An attribute or a "style" declaration.
    void checkSVGProperty(std::string_view name, std::string_view value);
    void checkVectorAttribute(const char* name, const char* value);
    // One more value of `kind` lost; the first one met (when shown) is the remark.
    void countValue(std::string_view kind, std::string_view value);

    ConversionLosses* losses_ = nullptr;
    bool svg_ = true;
    const SVGElement* pending_ = nullptr;  // created, its attributes not yet settled
    int pendingLevel_ = 0;
    IgnoredSet ignored_ = 0;  // of pending_
    bool displayNone_ = false;
    int hiddenLevel_ = -1;  // level of the open element "display: none" left out, or -1
};
