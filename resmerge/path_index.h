// Lookups of entries by path through hash maps, in place of scans of the entry lists. The
// indexes keep views of the list's paths: the list must not change while an index lives.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rpk_info.h"

// Position of the last entry with a given path.
class PathIndex {
public:
    explicit PathIndex(const RpkItemList& list);
    int last(const std::string& path) const;
    bool contains(const std::string& path) const { return last(path) >= 0; }

private:
    std::unordered_map<std::string_view, int> last_;
};

// Removal of entries by path, each time the first remaining entry with that path, as erasing
// the first match of a list scan would do.
class PathRemover {
public:
    explicit PathRemover(const RpkItemList& list);
    bool remove(const std::string& path);
    // Erases the removed positions from list (the indexed list or a copy of it).
    void applyTo(RpkItemList& list) const;

private:
    std::unordered_map<std::string_view, int> first_;  // first remaining position per path
    std::vector<int> nextSame_;                        // next position with the same path
    std::vector<bool> removed_;
};
