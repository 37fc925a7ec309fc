// Path and text helpers shared by the programs.
#include "path_text.h"

std::string_view fileNameOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view extensionOf(std::string_view path) {
    const std::string_view name = fileNameOf(path);
    const std::size_t dot = name.rfind('.');
    // ".." needs its own test: its last dot is at index 1, so the dot == 0 check misses it.
    // ".hidden" gives dot 0 and so has no extension.
    if (dot == std::string_view::npos || dot == 0 || name == "..") return {};
    return name.substr(dot);
}

const std::string& withExtension(std::string_view path, std::string_view extension, std::string& into) {
    // Cuts the old extension's length off the end, then appends. For example, "a/b.txt" with
    // ".png" becomes "a/b.png".
    into.assign(path.substr(0, path.size() - extensionOf(path).size()));
    return into.append(extension);
}

std::string_view directoryOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return ".";
    // For "/x" the slash is at 0, and one character is kept so the result is "/" rather than
    // empty.
    return path.substr(0, slash == 0 ? 1 : slash);
}
