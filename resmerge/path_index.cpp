// Hash-map lookups and removals of entries by path.
#include "path_index.h"

PathIndex::PathIndex(const RpkItemList& list) {
    last_.reserve(list.size());
    // A later entry overwrites an earlier one with the same path, so each key ends at its last
    // position. Keys are views into the list's strings.
    for (size_t i = 0; i < list.size(); ++i)
        last_[list[i].path] = static_cast<int>(i);
}

int PathIndex::last(const std::string& path) const {
    auto found = last_.find(path);
    return found == last_.end() ? -1 : found->second;
}

PathRemover::PathRemover(const RpkItemList& list) : nextSame_(list.size(), -1), removed_(list.size(), false) {
    first_.reserve(list.size());
    // Walks backwards, so each repeated path's smaller index takes the map slot and chains the
    // larger one. Example: paths a,b,a give a→0, nextSame_[0]=2.
    for (size_t i = list.size(); i-- > 0;) {
        auto inserted = first_.emplace(list[i].path, static_cast<int>(i));
        if (!inserted.second) {
            nextSame_[i] = inserted.first->second;
            inserted.first->second = static_cast<int>(i);
        }
    }
}

bool PathRemover::remove(const std::string& path) {
    auto found = first_.find(path);
    // A slot of -1 means every entry with that path was already removed, because the chain ended.
    if (found == first_.end() || found->second < 0) return false;
    int position = found->second;
    removed_[static_cast<size_t>(position)] = true;
    found->second = nextSame_[static_cast<size_t>(position)];
    return true;
}

void PathRemover::applyTo(RpkItemList& list) const {
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (!removed_[i]) {
            // Survivors are moved down in their original order; removed positions are simply
            // overwritten.
            if (kept != i) list[kept] = std::move(list[i]);
            ++kept;
        }
    list.resize(kept);
}
