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

// The operations that reach the children (start, stop, end time, target, refresh, ...) pass
// over children that are not object animators: a nested set is a set of the animator's own
// list and is controlled and bound through it. An "aapt:attr" child counts as what it holds.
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

    // Together: every child's start hook; sequentially: nothing (a run time starts the
    // children one after another through nextAnimateStart).
    void start();
    void nextAnimateStart() {}
    // Both also put a sequential run back at the first child.
    void stop();
    void cancel();
    void pause();
    void resume();
    bool isRunning() const;
    bool isStarted() const;
    // The latest (start offset + duration) of the children, 0 without any; remembers the
    // first child that reaches it as the longest child.
    int getEndTime();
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
    // Calls `action` on every child that is an object animator, in order.
    void forEachAnimator(const std::function<void(XMLObjectAnimate&)>& action) const;
    bool anyAnimator(const std::function<bool(const XMLObjectAnimate&)>& test) const;

    SVGAnimaOrder ordering_ = SVGAnimaOrder::Together;
    std::string name_;
    SVGElementChildren children_;
    int longestChild_ = 0;
    int currentChild_ = 0;
};
