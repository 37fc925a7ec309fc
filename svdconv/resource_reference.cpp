// Reference values and their lookup in a resource folder, never leaving it.
#include "resource_reference.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <vector>

#include "path_text.h"

namespace fs = std::filesystem;

namespace {

// Only these TYPEs make a non-framework reference a File; "@color/x" or "@string/x" stays
// Malformed.
constexpr const char* kFileTypes[] = {"drawable", "animator", "anim", "interpolator"};

// Rejects an empty name and any name holding "/" or "..", so "@drawable/a/b" names no file and no
// name can climb out of its type folder.
bool isFileName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos;
}

// Whether `path` is `folder` or lies below it; both canonical.
bool liesIn(const fs::path& path, const fs::path& folder) {
    // Compares path components, not characters: with folder /r/res, /r/res/drawable/x.xml matches
    // every folder component, while /r/res2/x.xml differs at "res2" and lies outside.
    auto [inFolder, inPath] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return inFolder == folder.end();
}

}  // namespace

ResourceReference ResourceReference::parse(const std::string& value) {
    ResourceReference reference;
    if (value.empty() || value[0] != '@') {
        return reference;
    }
    reference.kind = Kind::Malformed;
    size_t typeStart = 1;
    // At most one prefix can match, since "@*android:" does not start with "@android:";
    // "@android:interpolator/linear" gives typeStart 9, type "interpolator" and name "linear".
    for (const char* framework : {"@android:", "@*android:"}) {
        if (startsWith(value, framework)) {
            reference.kind = Kind::Framework;
            typeStart = std::strlen(framework);
        }
    }
    const size_t slash = value.find('/', typeStart);
    if (slash == std::string::npos) {
        return reference;
    }
    reference.type = value.substr(typeStart, slash - typeStart);
    reference.name = value.substr(slash + 1);
    if (reference.kind == Kind::Framework) {
        return reference;
    }
    const bool known = std::find(std::begin(kFileTypes), std::end(kFileTypes), reference.type) != std::end(kFileTypes);
    if (known && isFileName(reference.name)) {
        reference.kind = Kind::File;
    }
    return reference;
}

fs::path findResourceFile(const fs::path& res, const ResourceReference& reference, bool& outside) {
    std::error_code error;
    const fs::path root = fs::canonical(res, error);
    if (error) {
        return {};
    }
    // The unqualified folder first, then the qualified ones in byte order.
    std::vector<std::string> folders;
    const std::string qualified = reference.type + "-";
    for (fs::directory_iterator entry(root, error), end; !error && entry != end; entry.increment(error)) {
        const std::string folder = entry->path().filename().string();
        if (startsWith(folder, qualified)) {
            folders.push_back(folder);
        }
    }
    std::sort(folders.begin(), folders.end());
    // Inserted after sorting so that it comes first; when that folder does not exist, canonical
    // fails below and it is skipped.
    folders.insert(folders.begin(), reference.type);

    const std::string file = reference.name + ".xml";
    for (const std::string& folder : folders) {
        // The canonical form follows links, so a link in a type folder that points elsewhere shows
        // up in liesIn.
        const fs::path found = fs::canonical(root / folder / file, error);
        if (error || !fs::is_regular_file(found, error)) {
            continue;
        }
        // The search goes on after such a candidate, and a later folder can still yield the file;
        // outside is only ever set here, never cleared.
        if (!liesIn(found, root)) {
            outside = true;
            continue;
        }
        return found;
    }
    return {};
}
