// SVDTreeBuilder: rebuilds element trees from the pre-order records of a package, finding each
// record's parent by the child counts of the records before it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "svg/svg_element.h"
#include "vector/xml_animator.h"

class ElementIDReceiver;
class SVDPackage;

// Rules shared by both record lists:
// - a record whose type code the factory does not know is skipped: it neither joins a parent
//   nor counts as one of its children, and its own child count is ignored;
// - an element restores its slots (and registers its id) before it joins its parent, and
//   before any of its children exist;
// - a record that has no owner (neither the root, nor a top-level set, nor a child of an open
//   parent) is dropped together with its whole subtree: it announces no id, and the records
//   counted as its descendants are skipped, so that nothing attaches to an element that is gone.
// Parents that expect more children than follow are left open; the tree is still complete. The
// animation list of a vector package is read with a fresh stack of its own.
class SVDTreeBuilder {
public:
    // `receiver` gets the ids of the elements kept.
    explicit SVDTreeBuilder(ElementIDReceiver* receiver) : receiver_(receiver) {}

    // The SVG drawing: the first top-level "svg" record becomes `root` (which must be empty).
    // The package is not changed.
    void buildSVGTree(SVDPackage& package, std::shared_ptr<SVGElement>& root);
    // The vector drawing and its animations: the first top-level "vector" record becomes `root`
    // (which must be empty), and every top-level "set" joins `sets`. The path commands of the
    // drawing records are moved out of the package.
    void buildVectorTree(SVDPackage& package, std::shared_ptr<SVGElement>& root, XMLAnimator::SetList& sets);

    // Whether records nested deeper than a document may (XMLDOMBuilder::kMaxDepth) were met;
    // from there on nothing was kept, and the tree must be refused.
    bool tooDeep() const { return tooDeep_; }

private:
    struct OpenParent {
        std::shared_ptr<SVGElement> element;  // null: a dropped subtree, whose records are skipped
        uint32_t expected;                    // children still to come
        int depth;                            // 1 for a top-level record
    };

    void addDrawingRecord(std::shared_ptr<SVGElement> element,
                          SVDElement& record,
                          SVGElement::Type rootType,
                          std::shared_ptr<SVGElement>& root);
    void addAnimationRecord(std::shared_ptr<SVGElement> element, ASVDElement& record, XMLAnimator::SetList& sets);
    // Restores the element through `restore` and attaches it to the open parent when it is kept
    // (`ownedAtTop` says whether a top-level element has an owner), then updates the stack.
    template <class Restore>
    void place(const std::shared_ptr<SVGElement>& element, bool ownedAtTop, uint32_t childCount, Restore restore);

    ElementIDReceiver* receiver_;
    // Shared ownership: a parent that drops an attached child (a shape, a gradient) must not
    // release it while its own children are still to come.
    std::vector<OpenParent> open_;
    bool tooDeep_ = false;
};
