// Counting what a conversion lost, and the text of its warning.
#include "values/conversion_losses.h"

#include <algorithm>

// A linear search keeps kinds in first-met order; a new kind is appended with count 0, so the
// returned reference lasts only until the next append.
ConversionLosses::Entry& ConversionLosses::entry(std::string_view kind) {
    for (Entry& entry : entries_) {
        if (entry.kind == kind) {
            return entry;
        }
    }
    entries_.push_back({std::string(kind), 0, {}});
    return entries_.back();
}

bool ConversionLosses::has(std::string_view kind) const {
    return std::any_of(entries_.begin(), entries_.end(), [kind](const Entry& entry) { return entry.kind == kind; });
}

void ConversionLosses::add(std::string_view kind, size_t count) { entry(kind).count += count; }

void ConversionLosses::remark(std::string_view kind, std::string remark) { entry(kind).remark = std::move(remark); }

std::string ConversionLosses::summary() const {
    std::string text;
    for (const Entry& entry : entries_) {
        // The separator goes only between entries, so a single entry gets no leading comma.
        if (!text.empty()) {
            text += ", ";
        }
        text += entry.kind;
        // A kind only remarked on keeps count 0 and shows no " x0"; a count of 3 gives "<text>
        // x3".
        if (entry.count > 0) {
            text += " x" + std::to_string(entry.count);
        }
        if (!entry.remark.empty()) {
            text += " (" + entry.remark + ")";
        }
    }
    return text;
}
