// SVGElementChildren: the child list of a container element, and what containers do with it.
#pragma once

#include <memory>
#include <vector>

#include "svg/svg_element.h"

class SVGElementChildren {
public:
    // The child takes over the parent's values for the properties it inherits, then joins
    // the list (shared ownership, document order).
    void add(const SVGStyleProperties& parentStyle, std::shared_ptr<SVGElement> child);
    // Joins the list as it is, for holders whose children keep their own style.
    void append(std::shared_ptr<SVGElement> child) {
        // Room for a few from the first: most containers have one to four children, which then
        // cost one allocation instead of up to three.
        if (list_.capacity() == 0) {
            list_.reserve(kFirstCapacity);
        }
        list_.push_back(std::move(child));
    }
    // Sets the attribute on every child, in list order; results are not looked at.
    void forwardAttribute(const char* name, const char* value) const;
    // Each child's records, in list order.
    void dump(SVDPackage* package) const;

    size_t size() const { return list_.size(); }
    const std::vector<std::shared_ptr<SVGElement>>& list() const { return list_; }

private:
    static constexpr size_t kFirstCapacity = 4;

    std::vector<std::shared_ptr<SVGElement>> list_;
};
