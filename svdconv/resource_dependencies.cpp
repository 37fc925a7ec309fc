// Scans documents for resource references and writes dependency files, for builds that run one
// conversion per file and re-run it when anything it read has changed.
#include "resource_dependencies.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "atomic_output.h"
#include "resource_reference.h"

namespace fs = std::filesystem;

namespace {

// The quoted attribute values of `text` that start with '@'.
std::vector<std::string> referenceValues(const std::string& text) {
    std::vector<std::string> values;
    for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + 1)) {
        const char quote = at > 0 ? text[at - 1] : '\0';
        if (quote != '"' && quote != '\'') continue;
        const size_t end = text.find(quote, at);
        if (end == std::string::npos) break;
        values.push_back(text.substr(at, end - at));
    }
    return values;
}

// Make and Ninja read '$' as "$$", and a space or '#' behind a backslash.
std::string escaped(const std::string& name) {
    std::string text;
    for (const char c : name) {
        if (c == '$') {
            text += '$';
        } else if (c == ' ' || c == '#') {
            text += '\\';
        }
        text += c;
    }
    return text;
}

}  // namespace

std::vector<std::string> referencedResourceFiles(const std::string& path) {
    // A document lies in <res>/<type>[-qualifiers]/; its references and theirs are looked up in <res>.
    std::error_code error;
    const fs::path res = fs::absolute(path, error).parent_path().parent_path();
    std::vector<std::string> files;
    std::vector<fs::path> toScan{path};
    while (!toScan.empty()) {
        std::ifstream stream(toScan.back(), std::ios::binary);
        toScan.pop_back();
        const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        for (const std::string& value : referenceValues(text)) {
            const ResourceReference reference = ResourceReference::parse(value);
            if (reference.kind != ResourceReference::Kind::File) continue;
            bool outside = false;
            const fs::path file = findResourceFile(res, reference, outside);
            if (file.empty() || std::find(files.begin(), files.end(), file.string()) != files.end()) continue;
            files.push_back(file.string());
            toScan.push_back(file);
        }
    }
    return files;
}

bool writeDependencyFile(const std::string& depfile,
                         const std::string& target,
                         const std::vector<std::string>& dependencies) {
    std::string text = escaped(target) + ":";
    for (const std::string& dependency : dependencies)
        text += " " + escaped(dependency);
    text += '\n';
    AtomicOutput output;
    return output.open(depfile) && output.write(text.data(), text.size()) == text.size() && output.commit();
}
