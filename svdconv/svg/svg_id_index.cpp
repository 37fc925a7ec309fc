// The id index: announcements entered into the map on first use, and withdrawals.
#include "svg/svg_id_index.h"

void SVGIDIndex::withdraw(const SVGElement* element, size_t announcements) {
    size_t run = 0;  // the element's announcements at the end of the list
    while (run < announced_.size() && announced_[announced_.size() - 1 - run].second == element) {
        ++run;
    }
    if (run == announcements) {
        announced_.resize(announced_.size() - run);
        return;
    }
    map();
    for (auto entry = map_.begin(); entry != map_.end();) {
        entry = entry->second == element ? map_.erase(entry) : std::next(entry);
    }
}

SVGElement* SVGIDIndex::find(const char* id) const {
    const Map& ids = map();
    auto found = ids.find(id);
    return found == ids.end() ? nullptr : found->second;
}

const SVGIDIndex::Map& SVGIDIndex::map() const {
    for (auto& [id, element] : announced_) {
        map_.try_emplace(std::move(id), element);
    }
    announced_.clear();
    return map_;
}

void SVGIDIndex::clear() {
    announced_.clear();
    // Clearing a hash map wipes its whole bucket array, even when it holds nothing, as the map
    // of a document that was only dumped does.
    if (!map_.empty()) {
        map_.clear();
    }
}
