// Path and text helpers shared by the programs: prefix and suffix tests, and the file name,
// extension and directory of a path written with '/' separators.
#pragma once

#include <string>
#include <string_view>

inline bool startsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

inline bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The last component: what follows the last '/', or the whole path without one ("a/" gives "").
std::string_view fileNameOf(std::string_view path);

// The extension of the last component, dot included, by std::filesystem's rules: from its last
// dot, except for a dot that starts the name (".", ".hidden") and for ".."; "" when there is none.
std::string_view extensionOf(std::string_view path);

// `path` with its extension replaced by `extension`, written into `into` (whose storage is
// reused, so that a loop over many paths allocates once).
const std::string& withExtension(std::string_view path, std::string_view extension, std::string& into);

// The directory the last component lies in, as a path to open: "." for a bare name, "/" for a
// name in the root, otherwise everything before the last '/'.
std::string_view directoryOf(std::string_view path);
