// ConversionLosses: what a document lost on its way into a package, counted by kind, for the
// one warning line svdconv writes per input that lost something.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class ConversionLosses {
public:
    // One more (or `count` more) of `kind`: an element name written as "<text>", an attribute
    // name such as "stroke-dasharray", or a short description of a case that was only partly
    // kept.
    void add(std::string_view kind, size_t count = 1);
    // A remark printed after the kind's count, e.g. "4 shapes drawn with a solid colour
    // instead"; a later remark replaces an earlier one. Adds the kind with a count of 0 when it
    // is new.
    void remark(std::string_view kind, std::string remark);

    bool empty() const { return entries_.empty(); }
    // True once `kind` was added or remarked on.
    bool has(std::string_view kind) const;
    // The kinds in the order they were first met: "<text> x3, <radialGradient> x2 (4 shapes
    // drawn with a solid colour instead), stroke-dasharray x5". A kind with a count of 0 shows
    // its remark only.
    std::string summary() const;
    void clear() { entries_.clear(); }

private:
    struct Entry {
        std::string kind;
        size_t count = 0;
        std::string remark;
    };
    Entry& entry(std::string_view kind);

    std::vector<Entry> entries_;  // a document loses few kinds: a list beats a map
};
