// SVGIDIndex: the ids a document's elements announced, looked up by id.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class SVGElement;

// Announcements are kept in order and entered into the map when a lookup first needs it: a
// document that is only dumped never pays for the map. Of equal ids the first announcement
// counts, as if every announcement had gone into the map at once.
class SVGIDIndex {
public:
    using Map = std::unordered_map<std::string, SVGElement*>;

    void announce(std::string id, SVGElement* element) { announced_.emplace_back(std::move(id), element); }
    // Removes every id that maps to `element`, which made `announcements` announcements in all.
    // An element is normally withdrawn right after its own announcements, which then end the
    // list and simply go; any other order enters the list into the map first.
    void withdraw(const SVGElement* element, size_t announcements);
    // Null for an id no element announced.
    SVGElement* find(const char* id) const;
    const Map& map() const;
    void clear();

private:
    mutable std::vector<std::pair<std::string, SVGElement*>> announced_;  // not yet in map_
    mutable Map map_;
};
