// Package records back to element trees: the stack of open parents, root and set ownership,
// and the order of restoring and attaching.
#include "svd_tree_builder.h"

#include "package/svd_package.h"
#include "svg/svg_element_factory.h"
#include "vector/xml_element_factory.h"
#include "xml/xml_dom_builder.h"

void SVDTreeBuilder::buildSVGTree(SVDPackage& package, std::shared_ptr<SVGElement>& root) {
    open_.clear();
    for (SVDElement& record : package.elements) {
        if (std::shared_ptr<SVGElement> element = SVGElementFactory::createSVGNode(record.type)) {
            addDrawingRecord(std::move(element), record, SVGElement::Type::SVG, root);
        }
    }
}

void SVDTreeBuilder::buildVectorTree(SVDPackage& package,
                                     std::shared_ptr<SVGElement>& root,
                                     XMLAnimator::SetList& sets) {
    open_.clear();
    for (SVDElement& record : package.elements) {
        if (std::shared_ptr<SVGElement> element = XMLElementFactory::createXMLNode(record.type)) {
            addDrawingRecord(std::move(element), record, SVGElement::Type::Vector, root);
        }
    }
    // The animation list starts with no parent open: drawing elements never hold animations,
    // and a drawing record that claims more children than follow must not swallow the sets.
    open_.clear();
    for (ASVDElement& record : package.animations) {
        if (std::shared_ptr<SVGElement> element = XMLElementFactory::createXMLNode(record.type)) {
            addAnimationRecord(std::move(element), record, sets);
        }
    }
}

void SVDTreeBuilder::addDrawingRecord(std::shared_ptr<SVGElement> element,
                                      SVDElement& record,
                                      SVGElement::Type rootType,
                                      std::shared_ptr<SVGElement>& root) {
    if (open_.empty() && !root && element->getType() == rootType) {
        root = element;
    }
    place(element, element == root, record.childCount, [&record](SVGElement& restored) {
        restored.restoreID(record.id);
        // "color" and "fill-rule" are not stored: they keep the values of a fresh record.
        restored.style = record.style;
        restored.onSerialize(record);
    });
}

void SVDTreeBuilder::addAnimationRecord(std::shared_ptr<SVGElement> element,
                                        ASVDElement& record,
                                        XMLAnimator::SetList& sets) {
    // Only sets outside any parent join the list: a nested set is stored twice, under its
    // parent and again on its own, and the animator must run it once.
    bool ownedAtTop = false;
    if (open_.empty() && element->getType() == SVGElement::Type::Set) {
        sets.push_back(std::static_pointer_cast<XMLAnimateSet>(element));
        ownedAtTop = true;
    }
    place(element, ownedAtTop, record.childCount, [&record](SVGElement& restored) { restored.onSerialize(record); });
}

template <class Restore>
void SVDTreeBuilder::place(const std::shared_ptr<SVGElement>& element,
                           bool ownedAtTop,
                           uint32_t childCount,
                           Restore restore) {
    // Trees are refused where documents are: the walks over them recurse once per level.
    const int depth = open_.empty() ? 1 : open_.back().depth + 1;
    if (depth > XMLDOMBuilder::kMaxDepth) {
        tooDeep_ = true;
    }
    const std::shared_ptr<SVGElement> parent = open_.empty() ? nullptr : open_.back().element;
    const bool kept = !tooDeep_ && (open_.empty() ? ownedAtTop : parent != nullptr);
    if (kept) {
        element->setIDReceiver(receiver_);
        restore(*element);
        if (parent) {
            parent->appendElement(element);
        }
    }
    if (!open_.empty() && --open_.back().expected == 0) {
        open_.pop_back();
    }
    if (childCount != 0) {
        open_.push_back({kept ? element : nullptr, childCount, depth});
    }
}
