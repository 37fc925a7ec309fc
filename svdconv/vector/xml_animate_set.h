// XMLAnimateSet ("set"): a group of object animators that animate one element of the drawing,
// named by the set's name.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "svg/svg_element.h"
#include "svg/svg_element_children.h"
#include "values/svg_value_types.h"

class XMLObjectAnimate;

// The operations that reach the children (start, stop, target, refresh, ...) reach the object
// animators among them and, through the nested sets, theirs: the run starts only the sets no
// other set holds. An "aapt:attr" child counts as what it holds. The end time, as packages
// describe it, counts only the set's own animators.
class XMLAnimateSet : public SVGElement {
public:
    XMLAnimateSet();

    using SVGElement::onSetAttribute;
    // The element's own attributes, then "android:ordering" and "name".
    bool onSetAttribute(const char* name, const char* value) override;
    // Appends the child.
    void onAddElement(std::shared_ptr<SVGElement> child) override;
    // The set's record into the package's animations, then each child's subtree.
    void onDump(SVDPackage* package) override;
    // Name and ordering (`enums` 0).
    void onSerialize(ASVDElement& record) override;

    // Starts every animator of the set and of its nested sets; when each begins is the
    // layout's business (layOut).
    void start();
    void nextAnimateStart() {}
    // Both also put a sequential run back at the first child.
    void stop();
    void cancel();
    void pause();
    void resume();
    bool isRunning() const;
    bool isStarted() const;
    bool isPaused() const;
    // The latest (start offset + duration) of the children, 0 without any; remembers the
    // first child that reaches it as the longest child.
    int getEndTime();
    // Lays the children out on the run's time line from `begin` (milliseconds): together, all
    // at `begin`; sequentially, each when the one before it ends (never, after one that repeats
    // forever). Nested sets are laid out inside in the same way. Returns when the set ends,
    // counting an endless animator with one cycle when `endlessOnce` is set (infinite
    // otherwise). With `animators`, also gives each animator its begin and appends it there,
    // in document order.
    double layOut(double begin, bool endlessOnce, std::vector<XMLObjectAnimate*>* animators) const;
    // The sets among the children.
    std::vector<XMLAnimateSet*> getNestedSets() const;
    // The target of every animator of the set, and of the nested sets that name no element of
    // their own (they animate what their parent animates).
    void setTarget(SVGElement* target);
    void setRefresh(const std::function<void()>& refresh);

    const std::string& getName() const { return name_; }
    SVGAnimaOrder getOrdering() const { return ordering_; }
    int getLongestChild() const { return longestChild_; }
    const std::vector<std::shared_ptr<SVGElement>>& getChildren() const { return children_.list(); }

private:
    // Which record slot holds which member, for onDump and onSerialize alike.
    static constexpr auto recordLayout();
    // The object animator child `index` stands for (a wrapper looked through); null otherwise.
    XMLObjectAnimate* animatorAt(size_t index) const;
    // The set child `index` stands for (a wrapper looked through); null otherwise.
    XMLAnimateSet* setAt(size_t index) const;
    // Calls `action` on every object animator of the set and of its nested sets, in document
    // order.
    void forEachAnimator(const std::function<void(XMLObjectAnimate&)>& action) const;
    bool anyAnimator(const std::function<bool(const XMLObjectAnimate&)>& test) const;

    SVGAnimaOrder ordering_ = SVGAnimaOrder::Together;
    std::string name_;
    SVGElementChildren children_;
    int longestChild_ = 0;
    int currentChild_ = 0;
};
