// Path functions of resmerge (see path_util.h).
#include "path_util.h"

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

#include "log_interface.h"

namespace {
bool isSeparator(char c) { return c == '/' || c == '\\'; }

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Output path beside the input: the input cut at its last separator, or "." without one.
std::string directoryOf(const char* input) {
    // Copies at most 511 characters into a zero-filled buffer, so the copy is always terminated.
    char buffer[kPathBufferSize] = {};
    strncpy(buffer, input, kPathBufferSize - 1);
    // Checked before trimPath so that a bare name yields "." instead of itself.
    bool hasSeparator = strchr(buffer, '/') || strchr(buffer, '\\');
    if (!hasSeparator) return ".";
    // Example: "res/app.mox" gives "res", while "/app.mox" gives an empty string, so the patch
    // default becomes "/patch.mox".
    trimPath(buffer);
    return buffer;
}

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};
}  // namespace

void replacePathSplit(char* path) {
    for (; *path; ++path)
        if (*path == '\\') *path = '/';
}

void trimPaseInEnd(char* path) {
    size_t length = strlen(path);
    // The length > 1 condition keeps a lone "/" intact. Example: "a//" becomes "a".
    while (length > 1 && path[length - 1] == '/')
        path[--length] = '\0';
}

void replaceCygwinPath(char* path) {
    static const char kPrefix[] = "/cygdrive/";
    const size_t prefixLength = sizeof kPrefix - 1;
    if (strncmp(path, kPrefix, prefixLength) != 0) return;
    // Needs exactly one drive character followed by '/'. "/cygdrive/c/x" becomes "c:/x", while
    // "/cygdrive/c" and "/cygdrive/cd/x" stay unchanged.
    if (path[prefixLength] == '\0' || path[prefixLength + 1] != '/') return;
    char drive = path[prefixLength];
    const char* rest = path + prefixLength + 1;
    path[0] = drive;
    path[1] = ':';
    // memmove because the source and destination overlap; the terminator moves with the rest.
    memmove(path + 2, rest, strlen(rest) + 1);
}

void peekValidPath(const char* source, char* destination) {
    memset(destination, 0, kPathBufferSize);
    size_t out = 0;
    for (size_t in = 0; source[in] && out < kPathBufferSize - 1; ++in) {
        destination[out++] = source[in];
        // Example: "a//b//c" becomes "a/b/c".
        if (source[in] == '/' && source[in + 1] == '/') ++in;
    }
}

void processPath(const char* buffer, std::string& out) {
    if (!buffer || !buffer[0]) return;
    char text[kPathBufferSize] = {};
    strncpy(text, buffer, kPathBufferSize - 1);
    // Backslashes become slashes first, so every later step only needs to look for '/'.
    replacePathSplit(text);
    trimPaseInEnd(text);
    replaceCygwinPath(text);
    char valid[kPathBufferSize];
    peekValidPath(text, valid);
    trimPaseInEnd(valid);
    out = valid;
}

void trimPath(char* path) {
    char* last = nullptr;
    // Example: "a/b\\c" is cut at the backslash to give "a/b".
    for (char* p = path; *p; ++p)
        if (isSeparator(*p)) last = p;
    if (last) *last = '\0';
}

void generateExtraOutPath(const char* input, std::string& out) { out = directoryOf(input) + "/"; }

void generatePatchOutPath(const char* input, std::string& out) { out = directoryOf(input) + "/patch.mox"; }

void trimEnd(char* text) {
    size_t length = strlen(text);
    while (length > 0 && isSpace(text[length - 1]))
        --length;
    text[length] = '\0';
}

void splitWithRegex(const std::string& text, std::vector<std::string>& parts, char separator) {
    size_t added = 0;
    size_t start = 0;
    bool hasSeparator = text.find(separator) != std::string::npos;
    // start may equal the size, so a trailing separator yields one last empty piece, which is
    // dropped like the empty pieces between doubled separators.
    while (hasSeparator && start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        std::string piece = text.substr(start, end - start);
        size_t first = 0;
        while (first < piece.size() && isSpace(piece[first]))
            ++first;
        piece.erase(0, first);
        // trimEnd writes a NUL inside the string, so the next line shrinks the size to match.
        trimEnd(&piece[0]);
        piece.resize(strlen(piece.c_str()));
        if (!piece.empty()) {
            parts.push_back(piece);
            ++added;
        }
        start = end + 1;
    }
    // Without a separator, or with only blank pieces, the whole text is added untrimmed. Example:
    // "a, ,b" split on ',' gives "a" and "b".
    if (added == 0) parts.push_back(text);
}

void trimDotPath(std::string& path) {
    if (path.empty()) return;
    std::vector<std::string> parts;
    splitWithRegex(path, parts, '/');
    bool changed = false;
    size_t i = 0;
    while (i < parts.size()) {
        if (parts[i] == ".") {
            parts.erase(parts.begin() + static_cast<long>(i));
            changed = true;
        } else if (parts[i] == "..") {
            if (i == 0) {
                parts.erase(parts.begin());
                vlog_print(5, "ResMergerMain", "nothing can trim from upper folder");
            } else {
                // ".." removes itself and the part before it, then the scan restarts at 0.
                // Example: "a/b/../c" becomes "a/c".
                parts.erase(parts.begin() + static_cast<long>(i) - 1, parts.begin() + static_cast<long>(i) + 1);
                i = 0;
            }
            changed = true;
        } else {
            ++i;
        }
    }
    // An unchanged path keeps its original text, including any empty or blank components the split
    // dropped.
    if (!changed) return;
    std::string rebuilt;
    for (size_t n = 0; n < parts.size(); ++n)
        rebuilt += (n ? "/" : "") + parts[n];
    path = rebuilt;
}

bool peekDirectory(const std::string& path, std::vector<std::string>& directories) {
    std::unique_ptr<DIR, DirCloser> dir(opendir(path.c_str()));
    if (!dir) return false;
    std::vector<std::string> found;
    while (dirent* entry = readdir(dir.get())) {
        if (entry->d_type != DT_DIR || !strcmp(entry->d_name, ".") || !strcmp(entry->d_name, "..")) continue;
        found.push_back(path + "/" + entry->d_name);
    }
    // Sorted per call and appended after existing entries, so earlier calls' results stay first.
    std::sort(found.begin(), found.end());
    directories.insert(directories.end(), found.begin(), found.end());
    return true;
}

bool isContainedPath(const std::string& path) {
    if (path.empty() || path[0] == '/') return false;
    // Rejects a drive prefix such as "C:x" even without a following slash.
    if (path.size() >= 2 && path[1] == ':' && isalpha(static_cast<unsigned char>(path[0]))) return false;
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        // Only a component equal to ".." is rejected, so "..a" and "a.." pass and "a/../b" fails;
        // empty components from "a//b" pass too.
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}
