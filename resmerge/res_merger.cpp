// ResMerger instance, resource collection and the small path and directory helpers.
#include "res_merger.h"

#include <cjson/cJSON.h>
#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "log_interface.h"
#include "path_text.h"
#include "path_util.h"

namespace {
const char* const kTag = "ResMerger";

// The file-name rules of packing: existing union files never, plain images and SVG documents
// not with the filter (their converted forms are packed instead), everything else always.
// The bare names ".mox" and ".png" are packed but ".svg" is not, as in the unions made so far:
// a patch between two unions compares their entry lists, which must not differ by this rule.
bool isPackedName(const char* name, bool filter) {
    const std::string_view text = name;
    const size_t length = text.size();
    if (length > 4 && endsWith(text, ".mox")) return false;
    if (!filter) return true;
    if (length > 4 && endsWith(text, ".png") && !endsWith(text, ".9.png")) return false;
    if (length >= 4 && endsWith(text, ".svg")) return false;
    return true;
}

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

struct JsonDeleter {
    void operator()(cJSON* json) const { cJSON_Delete(json); }
};
}  // namespace

ResMerger* ResMerger::getInstance() {
    static ResMerger* instance = new ResMerger();
    return instance;
}

ResMerger::~ResMerger() { DataLinkBase::clean(&fileList_); }

bool ResMerger::searchFullFile(const char* root,
                               const char* /*other*/,
                               const char* startDir,
                               FileItem** list,
                               std::string& packageName,
                               bool filter) {
    const int rootLength = static_cast<int>(strlen(root));
    std::vector<std::unique_ptr<FileItem>> found;
    std::deque<std::string> queue{startDir};
    bool ok = true;
    while (ok && !queue.empty()) {
        const std::string directory = queue.front();
        queue.pop_front();
        std::unique_ptr<DIR, DirCloser> dir(opendir(directory.c_str()));
        if (!dir) continue;
        while (dirent* entry = readdir(dir.get())) {
            const char* name = entry->d_name;
            if (!strcmp(name, ".") || !strcmp(name, "..")) continue;
            std::string fullPath = directory + "/" + name;
            if (entry->d_type == DT_DIR) {
                queue.push_back(fullPath);
                continue;
            }
            if (!isPackedName(name, filter)) continue;
            if (!strcmp(name, "manifest.json")) pickPackageName(fullPath.c_str(), packageName);
            struct stat status;
            if (stat(fullPath.c_str(), &status) != 0) continue;
            auto item = std::make_unique<FileItem>();
            pickMainPath(root, rootLength, fullPath.c_str(), item->relativePath);
            if (item->relativePath.size() > kMaxPathLength) {
                vlog_print(5, kTag, "path is too long: %s", item->relativePath.c_str());
                ok = false;
                break;
            }
            item->fullPath = std::move(fullPath);
            item->relativePathLength = static_cast<int32_t>(item->relativePath.size());
            item->size = status.st_size;
            found.push_back(std::move(item));
        }
    }
    // Collected first and linked in one sorted pass: the list is the one that inserting every
    // file in ascending order would give.
    DataLinkBase::insertSortAll(list, found);
    return ok;
}

void ResMerger::pickPackageName(const char* path, std::string& packageName) {
    std::unique_ptr<char, decltype(&free)> text(FileUtil::loadFilecontext(path, nullptr), &free);
    if (!text) return;
    std::unique_ptr<cJSON, JsonDeleter> root(cJSON_Parse(text.get()));
    if (!root) return;
    for (cJSON* child = root->child; child; child = child->next) {
        if (!child->string || strcmp(child->string, "package") != 0) continue;
        // A value that is not a string names no package and leaves the name as it was.
        if (cJSON_IsString(child) && child->valuestring) packageName = child->valuestring;
        break;
    }
}

void ResMerger::pickMainPath(const char* root, int rootLength, const char* fullPath, std::string& destination) {
    (void)root;
    const char* rest = fullPath + rootLength;
    if (*rest == '/') ++rest;
    destination = rest;
}

void ResMerger::trimPath(char* path) { ::trimPath(path); }

void ResMerger::replacePathSplit(char* path) { ::replacePathSplit(path); }

short ResMerger::pickPath(const char* path, char* destination, int component) {
    int index = 0;
    size_t start = 0;
    for (size_t i = 0;; ++i) {
        char c = path[i];
        bool ends = c == '\0' || (i > 0 && (c == '/' || c == '\\'));
        if (!ends) continue;
        if (index == component) {
            if (i >= kPathBufferSize) return 1;  // the prefix would not fit the 512-byte buffer
            memcpy(destination, path, i);
            destination[i] = '\0';
            return i > start ? 0 : 1;
        }
        if (c == '\0') return 1;
        ++index;
        start = i + 1;
    }
}

void ResMerger::makeSureDirectory(const char* path) {
    if (!path || !path[0]) return;
    char prefix[kPathBufferSize];
    for (int n = 0;; ++n) {
        if (pickPath(path, prefix, n) != 0 || !prefix[0]) return;
        if (createDir(prefix) != 0) return;
    }
}

int ResMerger::createDir(const char* path) {
    struct stat status;
    if (stat(path, &status) == 0) return 0;
    if (mkdir(path, 0777) == 0) return 0;
    // Another run extracting into the same folder may have made it in the meantime.
    return errno == EEXIST && stat(path, &status) == 0 && S_ISDIR(status.st_mode) ? 0 : -1;
}

void ResMerger::dumpInfo(FileItem* list) {
    if (!list) return;
    vlog_print(5, kTag, "dump begin");
    for (FileItem* node = list; node; node = node->next)
        vlog_print(5, kTag, "file: %s, size: %lld", node->relativePath.c_str(), static_cast<long long>(node->size));
    vlog_print(5, kTag, "dump finish");
}
