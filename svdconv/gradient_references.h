// GradientReferences: what a document's gradients take from the gradients their "href" names,
// and the solid colours that stand in for radial gradients, settled when the document is read.
#pragma once

#include <memory>
#include <vector>

#include "svg/svg_element.h"
#include "svg/svg_gradient.h"
#include "svg/svg_id_index.h"
#include "values/conversion_losses.h"

// References are followed once the whole document is read, so that a gradient may name one that
// comes later. Each gradient takes from the first gradient along its chain that gives an
// attribute, reading only what that gradient gave itself: the order in which gradients are
// settled never matters.
class GradientReferences {
public:
    // Called for each element as it joins its parent. Remembers gradients that name another, and
    // keeps radial gradients, which packages cannot hold, out of the tree: true when it took the
    // element and the caller must not append it.
    bool onAppendElement(const std::shared_ptr<SVGElement>& element);
    // Gradients take what they lack from the gradients they name (a chain that runs into a
    // cycle stops there and counts as a "gradient reference cycle"); then every paint of the tree
    // under `root` that names a radial gradient becomes its stops' average colour, and the radial
    // gradients counted as "<radialGradient>" leave the id map. `ids` is the document's map.
    void finishDocument(SVGElement* root, const SVGIDIndex& ids, ConversionLosses& losses);
    void clear();

private:
    void resolveReferences(const SVGIDIndex& ids, ConversionLosses& losses) const;
    void replaceRadialPaints(SVGElement* root, const SVGIDIndex& ids, ConversionLosses& losses);

    // Shared: a dropped gradient may be released by its parent before the document ends.
    std::vector<std::shared_ptr<SVGGradient>> referring_;
    std::vector<std::shared_ptr<SVGGradient>> radials_;  // owned here, outside the tree
};
